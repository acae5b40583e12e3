// Components with a published property of every kind, a collection, custom and binary data,
// parents and references, shared by the form-file tests and the form-reader fuzzer. The classes
// TTestBox and TTestForm are registered for the reader.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Platform/Rtl/Collections.h"
#include "Platform/Rtl/Filer.h"
#include "Platform/Rtl/FormFile.h"
#include "Platform/Rtl/Streams.h"
#include "Platform/Rtl/StringList.h"

namespace pxtest {

using namespace px;

// What Loaded saw, one line per component (cleared by whoever reads it), and the boxes alive.
inline std::vector<String> LoadLog;
// Raised by the TTestBox constructor and lowered by its destructor, so it is back at its earlier
// value once every box made since then is destroyed.
inline int LiveBoxes = 0;

enum class TAlign { alNone, alTop, alClient };
enum class TOption { opBold, opItalic, opFrame };
// The names stand in enumerator order, so position 0 is alNone; keep the two lists in step when
// adding a value.
const TEnumInfo AlignInfo{"TAlign", {"alNone", "alTop", "alClient"}};
const TEnumInfo OptionInfo{"TOption", {"opBold", "opItalic", "opFrame"}};
using TOptions = TSet<TOption>;

class TTestFont : public TPersistent {
  PX_CLASS(TTestFont, TPersistent)
 public:
  Integer Size = 8;
  String Name = "Sans";
  TColor Color = clBlack;
  static void Publish(TPublisher<TTestFont>& P) {
    // These defaults repeat the field initialisers above and must change with them.
    P.Int("Size", &TTestFont::Size, &TTestFont::Size).Default(8);
    P.Str("Name", &TTestFont::Name, &TTestFont::Name).Default("Sans");
    P.Color("Color", &TTestFont::Color, &TTestFont::Color).Default(clBlack);
  }

 protected:
  TTestFont() = default;
};
inline PX_IMPLEMENT_CLASS(TTestFont)

class TTestBox;

// An item with a published reference, a single, and custom data like a graph link's target index.
class TTestItem : public TCollectionItem {
  PX_CLASS(TTestItem, TCollectionItem)
 public:
  double X = 0;
  Single Y = 0;
  String Caption;
  TTestBox* Target = nullptr;
  // -1 stands for no index: DefineProperties writes the value only from 0 up.
  Integer ValueIndex = -1;
  static void Publish(TPublisher<TTestItem>& P) {
    P.Float("X", &TTestItem::X, &TTestItem::X);
    P.Float("Y", &TTestItem::Y, &TTestItem::Y).Default(0.0);
    P.Str("Caption", &TTestItem::Caption, &TTestItem::Caption).Default("");
    P.Component("Target", &TTestItem::Target, &TTestItem::Target);
  }
  void DefineProperties(TFiler* Filer) override {
    inherited::DefineProperties(Filer);
    Filer->DefineProperty("ValueIndex", [this](TReader* R) { ValueIndex = R->ReadInteger(); },
                          [this](TWriter* W) { W->WriteInteger(ValueIndex); }, ValueIndex >= 0);
    // Legacy data: read and dropped, never written.
    Filer->DefineProperty("LoadFactor", [](TReader* R) { R->ReadFloat(); }, nullptr, false);
  }

 protected:
  using TCollectionItem::TCollectionItem;
};
inline PX_IMPLEMENT_CLASS(TTestItem)

class TTestValues : public TOwnedCollection {
  PX_CLASS(TTestValues, TOwnedCollection)
 public:
  Integer Limit = 0;
  bool Sorted = false;
  TAlign SortOrder = TAlign::alNone;
  Integer GetLimit() const { return Limit; }
  void SetLimit(Integer V) {
    // Negative input becomes 0, which means no limit. Lowering the limit trims from the end: with
    // five items, a new limit of 3 deletes index 4 and then index 3.
    Limit = V < 0 ? 0 : V;
    while (Limit > 0 && GetCount() > Limit) Delete(GetCount() - 1);
  }
  // The cast is unchecked; it holds because the constructor passes TTestItem as the item class.
  TTestItem* Item(Integer I) const { return static_cast<TTestItem*>(GetItem(I)); }
  static void Publish(TPublisher<TTestValues>& P) {
    P.Int("Limit", &TTestValues::GetLimit, &TTestValues::SetLimit).Default(0);
    P.Bool("Sorted", &TTestValues::Sorted, &TTestValues::Sorted).Default(false);
    P.Enum("SortOrder", &TTestValues::SortOrder, &TTestValues::SortOrder, AlignInfo).Default(0);
  }

 protected:
  explicit TTestValues(TPersistent* Owner) : TOwnedCollection(Owner, TTestItem::StaticClass()) {}
  void Added(TCollectionItem* Item) override {
    inherited::Added(Item);
    // Here the first item gives way, not the last as in SetLimit: with Limit 3, adding a fourth
    // item deletes index 0.
    if (Limit > 0 && GetCount() > Limit) Delete(0);
  }
};
inline PX_IMPLEMENT_CLASS(TTestValues)

// A component with a property of every kind. It creates its font with Size 10 where the font
// class declares 8, and says so through FindPartDefault.
class TTestBox : public TComponent {
  PX_CLASS(TTestBox, TComponent)
 public:
  Integer Count = 0;
  Int64 Big = 0;
  double Ratio = 0;
  Single Scale = 1.5f;
  String Title;
  bool Visible = true;
  TAlign Align = TAlign::alNone;
  TOptions Options;
  TColor Color = clWhite;
  Integer Cursor = 0;
  // Not owned. SetBuddy asks the buddy to announce its end, and Notification then clears the
  // pointer.
  TTestBox* Buddy = nullptr;
  TNotifyEvent OnChange;
  std::vector<Integer> Extra;
  String Blob;
  std::unique_ptr<TTestFont> Font{TTestFont::Create()};
  // This runs during member initialisation, before the later members and the constructor body, so
  // the collection may keep the owner pointer but must not use the box yet.
  std::unique_ptr<TTestValues> Values{TTestValues::Create(this)};
  std::unique_ptr<TStringList> Lines{TStringList::Create()};
  TComponent* Parent = nullptr;
  // Whether csLoading was already set while the constructor ran, which a check after loading could
  // no longer tell.
  bool CreatedLoading = false;

  TTestFont* GetFont() const { return Font.get(); }
  TTestValues* GetValues() const { return Values.get(); }
  TStringList* GetLines() const { return Lines.get(); }
  void SetBuddy(TTestBox* B) {
    // The old registration goes first. If the same box is set again, it is removed and then added
    // back; the reverse order could end with none. Null just clears the reference.
    if (Buddy) Buddy->RemoveFreeNotification(this);
    Buddy = B;
    if (B) B->FreeNotification(this);
  }
  static const TIdentMap& CursorIdents() {
    // The static map lives until the program ends, so the reference handed to Idents stays valid.
    static const TIdentMap M = {{0, "crDefault"}, {-2, "crArrow"}};
    return M;
  }
  static void Publish(TPublisher<TTestBox>& P) {
    P.Int("Count", &TTestBox::Count, &TTestBox::Count).Default(0);
    P.Int64("Big", &TTestBox::Big, &TTestBox::Big);
    P.Float("Ratio", &TTestBox::Ratio, &TTestBox::Ratio).Default(0.0);
    // 1.5 is exact in both Single and double, so the field's start value equals this default
    // without rounding trouble.
    P.Float("Scale", &TTestBox::Scale, &TTestBox::Scale).Default(1.5);
    P.Str("Title", &TTestBox::Title, &TTestBox::Title).Default("");
    P.Bool("Visible", &TTestBox::Visible, &TTestBox::Visible).Default(true);
    P.Enum("Align", &TTestBox::Align, &TTestBox::Align, AlignInfo).Default(TAlign::alNone);
    P.Set("Options", &TTestBox::Options, &TTestBox::Options, OptionInfo).Default(TOptions{});
    P.Color("Color", &TTestBox::Color, &TTestBox::Color).Default(clWhite);
    P.Int("Cursor", &TTestBox::Cursor, &TTestBox::Cursor).Default(0).Idents(CursorIdents());
    // These three have a getter and no setter: the box creates and owns the objects, and they
    // cannot be swapped through the property.
    P.Object("Font", &TTestBox::GetFont);
    P.Object("Values", &TTestBox::GetValues);
    P.Object("Lines", &TTestBox::GetLines);
    // Reading uses the field but writing goes through SetBuddy, because a plain assignment would
    // skip the free notification.
    P.Component("Buddy", &TTestBox::Buddy, &TTestBox::SetBuddy);
    P.Event("OnChange", &TTestBox::OnChange);
  }
  void DefineProperties(TFiler* Filer) override {
    inherited::DefineProperties(Filer);
    Filer->DefineProperty(
        "Extra",
        [this](TReader* R) {
          // Reading replaces the old content instead of appending to it. The calls must mirror the
          // writer below: list begin, the integers, list end.
          Extra.clear();
          R->ReadListBegin();
          while (!R->EndOfList()) Extra.push_back(R->ReadInteger());
          R->ReadListEnd();
        },
        [this](TWriter* W) {
          W->WriteListBegin();
          for (Integer I : Extra) W->WriteInteger(I);
          W->WriteListEnd();
        },
        !Extra.empty());
    Filer->DefineBinaryProperty(
        "Blob",
        [this](TStream* S) {
          // The whole stream is taken as the blob, so the stream must hold nothing else. The size
          // is set first because ReadBuffer fills existing memory.
          Blob.resize(static_cast<size_t>(S->GetSize()));
          S->ReadBuffer(Blob.data(), S->GetSize());
        },
        [this](TStream* S) { S->WriteBuffer(Blob.data(), static_cast<Int64>(Blob.size())); }, !Blob.empty());
  }
  bool FindPartDefault(const String& Path, TPropDefault& Default) override {
    // The path starts at the box, so it names the Size of its font. The 10 must equal what the
    // constructor assigns; for other paths Default is left untouched.
    if (Path != "Font.Size") return false;
    Default.Ord = 10;
    return true;
  }
  void Notification(TComponent* C, TOperation Op) override {
    inherited::Notification(C, Op);
    // Without this, a later SetBuddy would call RemoveFreeNotification on a destroyed box.
    if (Op == TOperation::opRemove && C == Buddy) Buddy = nullptr;
  }
  // True even while Parent is null; TTestForm::GetChildren picks up such boxes at the root.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return Parent; }
  void SetParentComponent(TComponent* P) override { Parent = P; }
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override {
    // The search covers what Root owns, not what this box owns, since nesting follows Parent and
    // not ownership.
    for (TComponent* C : Root->Components())
      if (C->GetParentComponent() == this) Proc(C);
  }
  void Loaded() override {
    inherited::Loaded();
    // A line may read "A reading buddy=B". The first suffix shows that csReading was still set,
    // the second that the reference was already in place.
    LoadLog.push_back(GetName() + (GetComponentState().Contains(TComponentStateItem::csReading) ? " reading" : "") +
                      (Buddy ? " buddy=" + Buddy->GetName() : ""));
  }
  ~TTestBox() override { --LiveBoxes; }

 protected:
  explicit TTestBox(TComponent* Owner) : TComponent(Owner) {
    ++LiveBoxes;
    CreatedLoading = GetComponentState().Contains(TComponentStateItem::csLoading);
    // The font already exists here, as member initialisers run before this body. FindPartDefault
    // reports the same 10.
    Font->Size = 10;
  }
};
inline PX_IMPLEMENT_CLASS(TTestBox)

// The root: writes the components it owns that have no parent, and names event handlers.
class TTestForm : public TComponent {
  PX_CLASS(TTestForm, TComponent)
 public:
  String Caption;
  TNotifyEvent OnShow;
  std::map<String, std::any> Handlers;
  int Clicks = 0;
  static void Publish(TPublisher<TTestForm>& P) {
    P.Str("Caption", &TTestForm::Caption, &TTestForm::Caption).Default("");
    P.Event("OnShow", &TTestForm::OnShow);
  }
  const std::any* FindEventHandler(const String& Name) override {
    // The result points into the map, so it is valid only while the entry exists; an unknown name
    // gives null.
    auto It = Handlers.find(Name);
    return It == Handlers.end() ? nullptr : &It->second;
  }
  // The components of the root whose parent is this one, and at the root also those without one.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override {
    // The test against Root keeps a form that is not the root from also claiming components
    // without a parent.
    for (TComponent* C : Root->Components())
      if (C->GetParentComponent() == this || (this == Root && !C->GetParentComponent())) Proc(C);
  }
  void Loaded() override {
    inherited::Loaded();
    LoadLog.push_back("form " + GetName());
  }

 protected:
  explicit TTestForm(TComponent* Owner) : TComponent(Owner) {
    // The handler captures the form, so copies of it must not be called after the form is gone.
    Handlers["ShowIt"] = TNotifyEvent::Function([this](TObject*) { ++Clicks; });
    // An int instead of an event: the name is found, but its content has the wrong type.
    Handlers["WrongType"] = std::any(42);
  }
};
inline PX_IMPLEMENT_CLASS(TTestForm)

inline const bool FormTestClassesRegistered = [] {
  // Runs during static initialisation, and once per program even if several sources include this
  // header, because the variable is inline. The font, values and items are not registered; the box
  // creates its font and collection itself.
  RegisterClasses({TTestBox::StaticClass(), TTestForm::StaticClass()});
  return true;
}();

}  // namespace pxtest
