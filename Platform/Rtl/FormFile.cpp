/*
 * Loads a parsed form tree into live components, and builds such a tree from them. Reading applies
 * each object's properties in file order and then its children, but puts off references to other
 * components until the whole tree has been read. It then clears the reading state and calls Loaded
 * on each component involved; a failure on the way deletes the components it created. Writing
 * walks the same structure, leaving out properties that are not stored or equal their default, and
 * adds the data objects define through DefineProperties. The functions at the end join both to the
 * text parser and printer.
 */
#include "Platform/Rtl/FormFile.h"

#include "Platform/Rtl/Format.h"

#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "Platform/Rtl/Collections.h"
#include "Platform/Rtl/Filer.h"
#include "Platform/Rtl/StringList.h"

namespace px {

namespace {



// The result has at least one part, so callers may use the first and last without a check:
// "Font.Name" gives two parts, an empty text gives one empty part.
std::vector<String> SplitDots(const String& S) {
  std::vector<String> R;
  size_t Start = 0;
  for (;;) {
    size_t Dot = S.find('.', Start);
    R.push_back(S.substr(Start, Dot == String::npos ? String::npos : Dot - Start));
    if (Dot == String::npos) return R;
    Start = Dot + 1;
  }
}

// Whether Class or one of its ancestors has the name.
bool ClassIsNamed(TClass Class, const String& Name) {
  // Going up the ancestors lets a file written for a base class be applied to an object of a
  // derived one.
  for (TClass C = Class; C; C = C->ClassParent())
    if (SameText(C->ClassName(), Name)) return true;
  return false;
}

[[noreturn]] void Fail(Integer Line, const String& Msg) {
  throw EReadError("Line " + std::to_string(Line) + ": " + Msg);
}


// Runs F; any exception other than a read error (or running out of memory) becomes a read error
// that names the line and the property.
template <class F>
void Guarded(Integer Line, const String& What, F&& Fn) {
  // The order of the handlers matters. Read errors pass unchanged, so nested calls keep the
  // innermost line and property instead of wrapping the message again. bad_alloc derives from
  // std::exception and must be caught before it.
  try {
    Fn();
  } catch (const EReadError&) {
    throw;
  } catch (const Exception& E) {
    Fail(Line, "error reading " + What + ": " + E.Message());
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& E) {
    Fail(Line, "error reading " + What + ": " + E.what());
  }
}

// ---- reading ----

class TFormReader {
 public:
  // One filer serves all properties of the read.
  explicit TFormReader(TComponent* Root) : FRoot(Root), FFiler(TReader::Create(Root)) {}

  // Runs the phases in a fixed order: mark the root as loading, read the tree, set the references,
  // end the reading state, call Loaded. An exception from any of them, Loaded included, undoes the
  // creation of components; values already set on components that existed before stay.
  void Read(const TFormObject& Tree) {
    try {
      BeginLoading(FRoot);
      // The comparison is exact, so a name that differs in case alone is still set.
      if (!Tree.Name.empty() && Tree.Name != FRoot->GetName())
        Guarded(Tree.Line, "the name of the root", [&] { FRoot->SetName(Tree.Name); });
      ReadBody(FRoot, Tree);
      ResolveFixups();
      // A loop of its own, so that no component is still in the reading state when the first
      // Loaded runs. csLoading goes one by one, after each component's own Loaded.
      for (TComponent* C : FLoaded) C->ExcludeState(TComponentStateItem::csReading);
      for (TComponent* C : FLoaded) {
        C->Loaded();
        C->ExcludeState(TComponentStateItem::csLoading);
      }
    } catch (...) {
      // Must come before the deletions below, since this list also holds the created components.
      for (TComponent* C : FLoaded) {
        C->ExcludeState(TComponentStateItem::csReading);
        C->ExcludeState(TComponentStateItem::csLoading);
      }
      FLoaded.clear();
      // Last created first, so children go before the parents they were read under. Components
      // that were only found, and the root, are not in this list.
      while (!FCreated.empty()) {
        TComponent* C = FCreated.back();
        FCreated.pop_back();
        delete C;
      }
      throw;
    }
  }

 private:
  // A step from a component to the object that holds a referring property: a class property by
  // name, or a collection item by ID (so that freed or moved items are noticed).
  using TStep = std::variant<String, Integer>;
  // A component reference to be set after the tree is read. The holder is kept as steps from its
  // component instead of a pointer, because a later property may free it; Navigate follows the
  // steps again.
  struct TFixup {
    TComponent* Component;
    std::vector<TStep> Steps;
    const TPropInfo* Prop;
    String Path;  // the component path as written
    String PropName;
    Integer Line;
  };
  // Where the property being read sits.
  struct TPlace {
    TComponent* Component;
    std::vector<TStep> Steps;
  };

  TComponent* FRoot;
  std::unique_ptr<TReader> FFiler;
  std::vector<TComponent*> FLoaded;  // in reading order
  std::unordered_set<TComponent*> FLoadedSet;
  // Created by this reader with FRoot as owner, and deleted if the read fails.
  std::vector<TComponent*> FCreated;
  std::vector<TFixup> FFixups;

  void BeginLoading(TComponent* C) {
    // A component can be met many times, for example once for each dotted property of a part. The
    // set keeps it to a single entry and so to a single Loaded call.
    if (!FLoadedSet.insert(C).second) return;
    C->IncludeState(TComponentStateItem::csLoading);
    C->IncludeState(TComponentStateItem::csReading);
    FLoaded.push_back(C);
  }

  void ReadBody(TComponent* C, const TFormObject& Obj) {
    TPlace Place{C, {}};
    // The parent's own properties are in place before its first child is read.
    for (const TFormProperty& P : Obj.Properties) ReadProperty(C, Place, P);
    for (const TFormObject& Child : Obj.Children) ReadChild(C, Child);
  }

  void ReadChild(TComponent* Parent, const TFormObject& Obj) {
    TComponent* C = nullptr;
    // A plain object is always created. The other kinds first look for a component of that name in
    // the root, and are created like a plain one if there is none.
    if (Obj.Kind != TFormObjectKind::okObject && !Obj.Name.empty()) {
      C = FRoot->FindComponent(Obj.Name);
      if (C && !ClassIsNamed(C->ClassType(), Obj.ClassName))
        Fail(Obj.Line, "component " + Obj.Name + " is a " + C->ClassName() + ", not a " + Obj.ClassName);
    }
    if (C) {
      // `inherited X` inside X (or inside one of X's children) would make X its own parent.
      for (TComponent* P = Parent; P; P = P->GetParentComponent())
        if (P == C)
          Fail(Obj.Line, "component " + Obj.Name + (P == Parent ? " cannot be its own parent"
                                                                : " cannot be a parent of one of its parents"));
      BeginLoading(C);
    } else {
      TClass Class = GetClass(Obj.ClassName);
      if (!Class) Fail(Obj.Line, "class " + Obj.ClassName + " not found");
      if (!Class->InheritsFrom(TComponent::StaticClass())) Fail(Obj.Line, "class " + Obj.ClassName + " is not a component");
      if (!Class->CanCreate()) Fail(Obj.Line, "class " + Obj.ClassName + " cannot be created");
      Guarded(Obj.Line, "a " + Obj.ClassName, [&] { C = TComponent::CreateLoading(Class, FRoot); });
      // Recorded before anything else can raise, so that a refused name or parent still leads to
      // its deletion.
      FCreated.push_back(C);
      BeginLoading(C);
      if (!Obj.Name.empty()) Guarded(Obj.Line, Obj.Name + ".Name", [&] { C->SetName(Obj.Name); });
    }
    // Done for found components too, which may move them to another parent. It precedes ReadBody,
    // so the properties are applied to a component that already has its parent.
    Guarded(Obj.Line, (Obj.Name.empty() ? Obj.ClassName : Obj.Name) + ".Parent", [&] { C->SetParentComponent(Parent); });
    ReadBody(C, Obj);
  }

  // Sets one property line on Instance, following the dotted name through nested objects.
  void ReadProperty(TPersistent* Instance, const TPlace& Place, const TFormProperty& P) {
    // For "Font.Name" the loop below steps into Font, and Name is left as the last part, to be set
    // on that object.
    std::vector<String> Parts = SplitDots(P.Name);
    TPersistent* Obj = Instance;
    TPlace Here = Place;
    for (size_t i = 0; i + 1 < Parts.size(); ++i) {
      const TPropInfo* PI = Obj->ClassType()->FindProperty(Parts[i]);
      if (!PI) Fail(P.Line, "unknown property " + Parts[i] + " of " + Obj->ClassName());
      if (PI->Kind != TTypeKind::tkClass) Fail(P.Line, "property " + Parts[i] + " of " + Obj->ClassName() + " has no parts");
      TObject* Sub = nullptr;
      Guarded(P.Line, P.Name, [&] { Sub = PI->GetObj(Obj); });
      auto* Next = dynamic_cast<TPersistent*>(Sub);
      if (!Next) Fail(P.Line, "property " + Parts[i] + " of " + Obj->ClassName() + " is nil");
      // A component reached as a part of another gets the loading states and its Loaded call as
      // well, but is not deleted on failure, since it was not created here.
      if (auto* SubComponent = dynamic_cast<TComponent*>(Next)) BeginLoading(SubComponent);
      Obj = Next;
      // Recorded step by step, so that a reference found at the end of the path can be traced from
      // the component again.
      Here.Steps.emplace_back(PI->Name);
    }
    const String& Last = Parts.back();
    // Tried in this order: the lines of a string list, then a published property, then a
    // definition from DefineProperties. A published property therefore hides a defined one of the
    // same name.
    if (auto* Strings = dynamic_cast<TStrings*>(Obj); Strings && SameText(Last, "Strings"))
      return ReadStrings(Strings, P);
    if (const TPropInfo* PI = Obj->ClassType()->FindProperty(Last)) return SetValue(Obj, Here, *PI, P);
    bool Found = false;
    Guarded(P.Line, P.Name, [&] { Found = FFiler->ReadDefinedProperty(Obj, Last, P.Value); });
    if (!Found) Fail(P.Line, "unknown property " + Last + " of " + Obj->ClassName());
  }

  [[noreturn]] void WrongValue(const TFormProperty& P, const char* Expected) {
    Fail(P.Value.Line, "property " + P.Name + ": expected " + Expected + " but found " + FormValueKindName(P.Value.Kind));
  }

  // Wide is for 64-bit properties and skips the range check. Otherwise hex values up to FFFFFFFF
  // are taken as 32-bit patterns: hex 80000005 becomes -2147483643, where the same number in
  // decimal is refused.
  Int64 IntValue(const TFormProperty& P, bool Wide) {
    const TFormValue& V = P.Value;
    if (V.Kind != TFormValueKind::fvInteger) WrongValue(P, "an integer");
    if (Wide) return V.Int;
    if (V.IsHex && static_cast<UInt64>(V.Int) <= 0xFFFFFFFFu) return static_cast<Integer>(static_cast<uint32_t>(V.Int));
    if (V.Int < std::numeric_limits<Integer>::min() || V.Int > std::numeric_limits<Integer>::max())
      Fail(V.Line, "property " + P.Name + ": integer " + std::to_string(V.Int) + " out of range");
    return V.Int;
  }

  // AllowOrdinal is set for set members, which may be given as numbers; a plain enumeration
  // property takes names only. The caller must check the range of a number.
  Int64 EnumValue(const TFormProperty& P, const TFormValue& V, const TEnumInfo* Info, bool AllowOrdinal) {
    if (V.Kind == TFormValueKind::fvIdent && Info) {
      Int64 R = Info->ValueOf(V.Str);
      if (R < 0) Fail(V.Line, "property " + P.Name + ": '" + V.Str + "' is not a value of " + Info->TypeName);
      return R;
    }
    if (AllowOrdinal && V.Kind == TFormValueKind::fvInteger) return V.Int;
    Fail(V.Line, "property " + P.Name + ": expected an identifier but found " + FormValueKindName(V.Kind));
  }

  // Each case checks and converts the value first and calls the setter last, so a value of the
  // wrong kind never reaches the object.
  void SetValue(TPersistent* Obj, const TPlace& Here, const TPropInfo& PI, const TFormProperty& P) {
    const TFormValue& V = P.Value;
    // Errors raised by the property's own code are reported with the line of the property.
    auto Set = [&](auto&& Fn) { Guarded(P.Line, P.Name, Fn); };
    switch (PI.Kind) {
      case TTypeKind::tkInteger:
      case TTypeKind::tkColor: {
        Int64 X = 0;
        // An identifier for a property without a name table falls through to IntValue, which
        // refuses it.
        if (V.Kind == TFormValueKind::fvIdent && PI.Idents) {
          Integer I = 0;
          if (!IdentToInt(V.Str, I, *PI.Idents)) Fail(V.Line, "property " + P.Name + ": unknown identifier '" + V.Str + "'");
          X = I;
        } else {
          X = IntValue(P, false);
        }
        return Set([&] { PI.SetOrd(Obj, X); });
      }
      case TTypeKind::tkInt64: {
        Int64 X = IntValue(P, true);
        return Set([&] { PI.SetOrd(Obj, X); });
      }
      case TTypeKind::tkBoolean: {
        if (V.Kind != TFormValueKind::fvIdent || (!SameText(V.Str, "True") && !SameText(V.Str, "False")))
          Fail(V.Line, "property " + P.Name + ": expected True or False");
        Int64 X = SameText(V.Str, "True") ? 1 : 0;
        return Set([&] { PI.SetOrd(Obj, X); });
      }
      case TTypeKind::tkEnumeration: {
        Int64 X = EnumValue(P, V, PI.EnumInfo, false);
        return Set([&] { PI.SetOrd(Obj, X); });
      }
      case TTypeKind::tkSet: {
        if (V.Kind != TFormValueKind::fvSet) WrongValue(P, "a set");
        UInt64 Mask = 0;
        for (const TFormValue& M : V.Items) {
          Int64 Bit = EnumValue(P, M, PI.EnumInfo, true);
          // Checked before the shift, as shifting a 64-bit value by 64 or more is undefined. With
          // named members the limit is the number of names.
          if (Bit < 0 || Bit > 63 || (PI.EnumInfo && Bit >= static_cast<Int64>(PI.EnumInfo->Names.size())))
            Fail(M.Line, "property " + P.Name + ": set member " + std::to_string(Bit) + " out of range");
          // Members 0 and 3 give 1 + 8 = 9; naming a member twice changes nothing.
          Mask |= UInt64{1} << Bit;
        }
        return Set([&] { PI.SetOrd(Obj, static_cast<Int64>(Mask)); });
      }
      case TTypeKind::tkFloat: {
        double X = 0;
        if (V.Kind == TFormValueKind::fvFloat)
          X = V.Float;
        else if (V.Kind == TFormValueKind::fvInteger)
          X = static_cast<double>(V.Int);
        else if (V.Kind == TFormValueKind::fvIdent && SameText(V.Str, "NAN"))
          X = std::numeric_limits<double>::quiet_NaN();
        else if (V.Kind == TFormValueKind::fvIdent && SameText(V.Str, "INF"))
          X = std::numeric_limits<double>::infinity();
        else if (V.Kind == TFormValueKind::fvIdent && SameText(V.Str, "-INF"))
          X = -std::numeric_limits<double>::infinity();
        else
          WrongValue(P, "a floating-point number");
        // NaN and the infinities go through this check like any other number.
        if (PI.IsSingle && !FitSingle(X)) Fail(V.Line, "property " + P.Name + ": number out of range for Single");
        return Set([&] { PI.SetFloat(Obj, X); });
      }
      case TTypeKind::tkString:
        if (V.Kind != TFormValueKind::fvString) WrongValue(P, "a string");
        return Set([&] { PI.SetStr(Obj, V.Str); });
      case TTypeKind::tkClass: {
        TObject* Sub = nullptr;
        Set([&] { Sub = PI.GetObj(Obj); });
        // Only a collection is read as one value. Other objects, and a nil one, end in the error
        // below; their parts come in through dotted names.
        if (auto* Coll = dynamic_cast<TCollection*>(Sub)) {
          if (V.Kind != TFormValueKind::fvCollection) WrongValue(P, "a collection");
          TPlace Inner = Here;
          Inner.Steps.emplace_back(PI.Name);
          return ReadCollection(Coll, Inner, P);
        }
        Fail(P.Line, "property " + P.Name + " is an object; give its parts as " + P.Name + ".Name = value");
      }
      case TTypeKind::tkComponent:
        // The minus sign is tested because -INF also arrives as an identifier.
        if (V.Kind != TFormValueKind::fvIdent || V.Str[0] == '-') WrongValue(P, "a component name");
        if (SameText(V.Str, "nil")) return Set([&] { PI.SetObj(Obj, nullptr); });
        // The component may stand further down in the file, so the reference is kept for
        // ResolveFixups. nil needs no lookup and was set at once.
        FFixups.push_back(TFixup{Here.Component, Here.Steps, &PI, V.Str, P.Name, P.Line});
        return;
      case TTypeKind::tkEvent: {
        if (V.Kind != TFormValueKind::fvIdent || V.Str[0] == '-' || V.Str.find('.') != String::npos)
          WrongValue(P, "a handler name");
        if (SameText(V.Str, "nil")) return Set([&] { PI.SetEvent(Obj, "", nullptr); });
        const std::any* Handler = FRoot->FindEventHandler(V.Str);
        bool Ok = true;
        // SetEvent reports a handler that does not fit by returning false, and that becomes a read
        // error after the guarded call.
        Set([&] { Ok = PI.SetEvent(Obj, V.Str, Handler); });
        if (!Ok) Fail(V.Line, "property " + P.Name + ": handler " + V.Str + " does not fit the event");
        return;
      }
    }
  }

  void ReadCollection(TCollection* Coll, const TPlace& Here, const TFormProperty& P) {
    Coll->BeginUpdate();
    try {
      // Items already present, such as ones added by a constructor, are replaced and not added to.
      Guarded(P.Line, P.Name, [&] { Coll->Clear(); });
      for (const TFormItem& Item : P.Value.CollItems) {
        TCollectionItem* It = nullptr;
        Guarded(Item.Line, P.Name, [&] { It = Coll->AddItem(); });
        TPlace Inner = Here;
        // The ID, unlike the index, still finds the item after others have been moved or deleted.
        Inner.Steps.emplace_back(It->GetID());
        for (const TFormProperty& IP : Item.Properties) ReadProperty(It, Inner, IP);
      }
    } catch (...) {
      // Balances BeginUpdate, then passes on the first error.
      Coll->EndUpdate();
      throw;
    }
    // Ending the update may notify code that raises, so on the normal path it is guarded like a
    // setter.
    Guarded(P.Line, P.Name, [&] { Coll->EndUpdate(); });
  }

  void ReadStrings(TStrings* Strings, const TFormProperty& P) {
    if (P.Value.Kind != TFormValueKind::fvList) WrongValue(P, "a list of strings");
    // All entries are checked before Clear, so an entry of the wrong kind leaves the old strings
    // in place.
    for (const TFormValue& S : P.Value.Items)
      if (S.Kind != TFormValueKind::fvString) Fail(S.Line, "property " + P.Name + ": expected a string but found " + FormValueKindName(S.Kind));
    Guarded(P.Line, P.Name, [&] {
      Strings->BeginUpdate();
      // Ends the update even if Clear or Add raises.
      auto End = Finally([&] { Strings->EndUpdate(); });
      Strings->Clear();
      for (const TFormValue& S : P.Value.Items) Strings->Add(S.Str);
    });
  }

  // The component a reference names: a component of the root, the root itself, or a dotted path
  // through owned components (Owner.Name).
  // RootNames maps the lower-case names of the root's components to the first of each name, as
  // FindComponent would find them, so that many references cost no more than a few.
  TComponent* FindReference(const String& Path, const std::unordered_map<String, TComponent*>& RootNames) const {
    std::vector<String> Parts = SplitDots(Path);
    TComponent* C = nullptr;
    // With several parts, the root's own name in front means the root: "Form1.Edit1" looks up
    // Edit1 in it. With a single part, a component of that name comes before the root itself.
    if (Parts.size() > 1 && SameText(Parts[0], FRoot->GetName())) {
      C = FRoot;
    } else {
      auto It = RootNames.find(LowerCase(Parts[0]));
      C = It != RootNames.end() ? It->second : SameText(Parts[0], FRoot->GetName()) ? FRoot : nullptr;
    }
    // Each further part is looked up among the components of the one before; the loop stops with
    // nullptr at the first that is missing.
    for (size_t i = 1; C && i < Parts.size(); ++i) C = C->FindComponent(Parts[i]);
    return C;
  }

  // Follows the steps from the component to the object holding the property. The steps "Columns"
  // and 2 fetch the Columns property and then its item with ID 2. nullptr means that an object on
  // the way is gone.
  TPersistent* Navigate(const TFixup& F) const {
    TPersistent* Obj = F.Component;
    for (const TStep& S : F.Steps) {
      if (!Obj) return nullptr;
      if (const String* Name = std::get_if<String>(&S)) {
        const TPropInfo* PI = Obj->ClassType()->FindProperty(*Name);
        Obj = PI && PI->Kind == TTypeKind::tkClass ? dynamic_cast<TPersistent*>(PI->GetObj(Obj)) : nullptr;
      } else {
        auto* Coll = dynamic_cast<TCollection*>(Obj);
        Obj = Coll ? Coll->FindItemID(std::get<Integer>(S)) : nullptr;
      }
    }
    return Obj;
  }

  void ResolveFixups() {
    // Everything is looked up before anything is set, so that a bad reference leaves none set.
    if (FFixups.empty()) return;
    std::unordered_map<String, TComponent*> RootNames;
    for (TComponent* C : FRoot->Components())
      if (!C->GetName().empty()) RootNames.emplace(LowerCase(C->GetName()), C);
    std::vector<std::pair<TPersistent*, TComponent*>> Targets;
    for (const TFixup& F : FFixups) {
      TComponent* C = FindReference(F.Path, RootNames);
      if (!C) Fail(F.Line, "property " + F.PropName + ": component " + F.Path + " not found");
      // Tested here because SetObj is handed a plain component, whose class must suit the
      // property.
      if (!C->InheritsFrom(F.Prop->PropClass))
        Fail(F.Line, "property " + F.PropName + ": " + F.Path + " is a " + C->ClassName() + ", not a " +
                         F.Prop->PropClass->ClassName());
      TPersistent* Obj = Navigate(F);
      if (!Obj) Fail(F.Line, "property " + F.PropName + ": the object holding it was freed while reading");
      Targets.emplace_back(Obj, C);
    }
    // Targets has one entry for each fixup in the same order, so the index pairs them. The setters
    // run in the order of the file.
    for (size_t i = 0; i < FFixups.size(); ++i)
      Guarded(FFixups[i].Line, FFixups[i].PropName, [&] { FFixups[i].Prop->SetObj(Targets[i].first, Targets[i].second); });
  }
};

// ---- writing ----

class TFormWriter {
 public:
  explicit TFormWriter(TComponent* Root) : FRoot(Root), FFiler(TWriter::Create(Root)) {}

  // Builds the object for C and, through GetChildren, those of its children, one level deeper each
  // time. The component itself decides which children it hands to the callback.
  TFormObject WriteComponent(TComponent* C, int Depth) {
    if (Depth > MaxFormNesting) throw EWriteError("Components nested deeper than " + std::to_string(MaxFormNesting) + " levels");
    C->IncludeState(TComponentStateItem::csWriting);
    // Clears the state after the whole subtree is written, or when writing it raises.
    auto Done = Finally([C] { C->ExcludeState(TComponentStateItem::csWriting); });
    TFormObject Obj;
    Obj.Name = C->GetName();
    Obj.ClassName = C->ClassName();
    // Each component starts a new chain, so the components above it are not asked for its
    // defaults.
    TChain Chain{{C, 0}};
    WriteProperties(C, "", Chain, Obj.Properties, Depth);
    C->GetChildren([&](TComponent* Child) { Obj.Children.push_back(WriteComponent(Child, Depth + 1)); }, FRoot);
    return Obj;
  }

 private:
  // The objects above the one being written, outermost first, each with the length of the
  // dotted prefix at which it stands: they are asked for part defaults.
  using TChain = std::vector<std::pair<TPersistent*, size_t>>;

  TComponent* FRoot;
  std::unique_ptr<TWriter> FFiler;

  // Tells whether a property can be left out. The holders in the chain are asked first, from the
  // outside in, and the first answer replaces the default declared with the property.
  static bool IsDefault(TObject* Obj, const TPropInfo& PI, const String& FullName, const TChain& Chain) {
    TPropDefault D;
    bool Have = false;
    for (const auto& [Holder, Offset] : Chain)
      if (Holder->FindPartDefault(FullName.substr(Offset), D)) {
        Have = true;
        break;
      }
    if (!Have) {
      // With no default from either source the property is always written.
      if (!PI.HasDefault) return false;
      D.Ord = PI.OrdDefault;
      D.Float = PI.FloatDefault;
      D.Str = PI.StrDefault;
    }
    switch (PI.Kind) {
      case TTypeKind::tkFloat: {
        double V = PI.GetFloat(Obj);
        // Compared at the precision the property has: 0.1 as a double differs from 0.1 as a float
        // widened to double, but both are equal as floats. NaN equals nothing, so it is always
        // written.
        if (PI.IsSingle) return static_cast<float>(V) == static_cast<float>(D.Float);
        return V == D.Float;
      }
      case TTypeKind::tkString:
        return PI.GetStr(Obj) == D.Str;
      default:
        return PI.GetOrd(Obj) == D.Ord;
    }
  }

  String ComponentPath(TComponent* C) const {
    if (C == FRoot) return C->GetName();
    String Path = C->GetName();
    // Puts the owners' names in front until the root is reached, which is itself left out. A
    // component owned by the root is just "Edit1"; one inside Frame1 is "Frame1.Edit1".
    for (TComponent* O = C->Owner(); O && O != FRoot; O = O->Owner()) Path = O->GetName() + "." + Path;
    return Path;
  }

  void WriteProperties(TPersistent* Obj, const String& Prefix, const TChain& Chain, std::vector<TFormProperty>& Out,
                       int Depth) {
    // Depth also grows through parts and collection items, hence the larger limit. It turns a part
    // that leads back to itself into an error instead of endless recursion.
    if (Depth > 2 * MaxFormNesting) throw EWriteError("Parts nested too deeply at " + Prefix);
    for (const TPropInfo* PI : Obj->ClassType()->Properties()) {
      if (!PI->IsStored(Obj)) continue;
      String Name = Prefix + PI->Name;
      switch (PI->Kind) {
        case TTypeKind::tkClass:
          // Objects have no default of their own; the test is made for each of their properties.
          WritePart(dynamic_cast<TPersistent*>(PI->GetObj(Obj)), Name, Chain, Out, Depth);
          continue;
        case TTypeKind::tkComponent: {
          auto* C = dynamic_cast<TComponent*>(PI->GetObj(Obj));
          if (!C) continue;
          String Path = ComponentPath(C);
          // A missing name anywhere in the path shows as an empty part: an unnamed owner of Edit1
          // gives ".Edit1", which could not be looked up when reading.
          if (C->GetName().empty() || Path.find("..") != String::npos || Path[0] == '.')
            throw EWriteError("Property " + Name + " refers to an unnamed component");
          Out.push_back(TFormProperty{Name, TFormValue::Ident(Path), 0});
          continue;
        }
        case TTypeKind::tkEvent: {
          String H = PI->GetEventName(Obj);
          if (H.empty()) continue;
          if (!IsValidIdent(H)) throw EWriteError("Property " + Name + ": '" + H + "' is not a handler name");
          Out.push_back(TFormProperty{Name, TFormValue::Ident(H), 0});
          continue;
        }
        default:
          break;
      }
      // Only plain values get here; the cases above have gone on to the next property.
      if (IsDefault(Obj, *PI, Name, Chain)) continue;
      Out.push_back(TFormProperty{Name, ScalarValue(Obj, *PI, Name), 0});
    }
    // Runs after the parts have been written, since they use the same filer and its output and
    // prefix hold for one object at a time.
    FFiler->WriteDefinedProperties(Obj, Prefix, Out);
  }

  TFormValue ScalarValue(TObject* Obj, const TPropInfo& PI, const String& Name) {
    switch (PI.Kind) {
      case TTypeKind::tkFloat:
        return TFormValue::FloatValue(PI.GetFloat(Obj), PI.IsSingle);
      case TTypeKind::tkString:
        return TFormValue::StringValue(PI.GetStr(Obj));
      case TTypeKind::tkBoolean:
        return TFormValue::Ident(PI.GetOrd(Obj) ? "True" : "False");
      case TTypeKind::tkEnumeration: {
        Int64 V = PI.GetOrd(Obj);
        if (!PI.EnumInfo || V < 0 || V >= static_cast<Int64>(PI.EnumInfo->Names.size()))
          throw EWriteError("Property " + Name + ": " + std::to_string(V) + " is not a value of its type");
        return TFormValue::Ident(PI.EnumInfo->Names[static_cast<size_t>(V)]);
      }
      case TTypeKind::tkSet: {
        TFormValue S = TFormValue::OfKind(TFormValueKind::fvSet);
        UInt64 Mask = static_cast<UInt64>(PI.GetOrd(Obj));
        // Turns the mask back into members: 9 gives those of bits 0 and 3. A bit beyond the known
        // names is an error, but a set without any names is written as numbers, which the reader
        // accepts.
        for (unsigned Bit = 0; Bit < 64; ++Bit) {
          if (!(Mask & (UInt64{1} << Bit))) continue;
          if (PI.EnumInfo && Bit < PI.EnumInfo->Names.size())
            S.Items.push_back(TFormValue::Ident(PI.EnumInfo->Names[Bit]));
          else if (PI.EnumInfo)
            throw EWriteError("Property " + Name + ": set member " + std::to_string(Bit) + " has no name");
          else
            S.Items.push_back(TFormValue::Integer64(Bit));
        }
        return S;
      }
      case TTypeKind::tkInteger:
      case TTypeKind::tkColor: {
        Int64 V = PI.GetOrd(Obj);
        String Ident;
        // A name from the table is preferred to the number.
        if (PI.Idents && IntToIdent(static_cast<Integer>(V), Ident, *PI.Idents)) return TFormValue::Ident(Ident);
        TFormValue R = TFormValue::Integer64(V);
        if (PI.Kind == TTypeKind::tkColor) {
          // Colours are written as unsigned 32-bit hex: -16777211 becomes hex FF000005, and
          // IntValue turns it back into the same negative number.
          R.Int = static_cast<Int64>(static_cast<uint32_t>(V));
          R.IsHex = true;
        }
        return R;
      }
      default:
        // Int64 properties end here; objects, references and events were dealt with in
        // WriteProperties.
        return TFormValue::Integer64(PI.GetOrd(Obj));
    }
  }

  void WritePart(TPersistent* Part, const String& Name, const TChain& Chain, std::vector<TFormProperty>& Out, int Depth) {
    if (!Part) return;
    TChain Inner = Chain;
    // The offset skips the part's name and the dot. For the part "Panel.Font" it is 11, so for
    // "Panel.Font.Size" the part is asked about "Size" and the holders above it about longer
    // names.
    Inner.emplace_back(Part, Name.size() + 1);
    if (auto* Coll = dynamic_cast<TCollection*>(Part)) {
      WriteProperties(Coll, Name + ".", Inner, Out, Depth + 1);
      TFormValue V = TFormValue::OfKind(TFormValueKind::fvCollection);
      for (Integer i = 0; i < Coll->GetCount(); ++i) {
        TCollectionItem* It = Coll->GetItem(i);
        TFormItem Item;
        // Items have their own property lists, so names start again without a prefix and the chain
        // begins with the item.
        WriteProperties(It, "", TChain{{It, 0}}, Item.Properties, Depth + 2);
        V.CollItems.push_back(std::move(Item));
      }
      // Written even when there are no items, so that reading it clears a collection that a
      // constructor has filled.
      Out.push_back(TFormProperty{Name, std::move(V), 0});
      return;
    }
    if (auto* Strings = dynamic_cast<TStrings*>(Part)) {
      WriteProperties(Strings, Name + ".", Inner, Out, Depth + 1);
      // Unlike a collection, an empty string list produces no line.
      if (Strings->GetCount() == 0) return;
      TFormValue V = TFormValue::OfKind(TFormValueKind::fvList);
      for (Integer i = 0; i < Strings->GetCount(); ++i) V.Items.push_back(TFormValue::StringValue(Strings->Get(i)));
      Out.push_back(TFormProperty{Name + ".Strings", std::move(V), 0});
      return;
    }
    WriteProperties(Part, Name + ".", Inner, Out, Depth + 1);
  }
};

}  // namespace

void ReadComponentFromTree(const TFormObject& Tree, TComponent* Root) {
  if (!Root) throw EReadError("No root component to read into");
  // The root may be of a class derived from the one in the tree.
  if (!ClassIsNamed(Root->ClassType(), Tree.ClassName))
    Fail(Tree.Line, "expected an object of class " + Root->ClassName() + " but found " + Tree.ClassName);
  TFormReader(Root).Read(Tree);
}

void ReadComponentFromText(const String& Text, TComponent* Root) { ReadComponentFromTree(ParseFormText(Text), Root); }

TComponent* CreateComponentFromText(const String& Text, TComponent* Owner) {
  return CreateComponentFromTree(ParseFormText(Text), Owner);
}

TComponent* CreateComponentFromTree(const TFormObject& Tree, TComponent* Owner) {
  TClass Class = GetClass(Tree.ClassName);
  if (!Class) Fail(Tree.Line, "class " + Tree.ClassName + " not found");
  if (!Class->InheritsFrom(TComponent::StaticClass()) || !Class->CanCreate())
    Fail(Tree.Line, "class " + Tree.ClassName + " is not a component that can be created");
  TComponent* Root = nullptr;
  Guarded(Tree.Line, "a " + Tree.ClassName, [&] { Root = TComponent::CreateLoading(Class, Owner); });
  try {
    // On failure the reader deletes the components it created but not its root, which was made
    // here and is deleted below.
    TFormReader(Root).Read(Tree);
  } catch (...) {
    delete Root;
    throw;
  }
  return Root;
}

TFormObject WriteComponentToTree(TComponent* Root) {
  if (!Root) throw EWriteError("No component to write");
  // The root is both the component written first and the point from which reference paths are
  // given.
  return TFormWriter(Root).WriteComponent(Root, 0);
}

String WriteComponentToText(TComponent* Root) { return PrintFormText(WriteComponentToTree(Root)); }

}  // namespace px
