// Published properties: per-class ordered tables that the form reader and writer walk.
//
// A class publishes its properties in a static member `static void Publish(TPublisher<Class>& P)`:
//
//   void TPXChartValues::Publish(TPublisher<TPXChartValues>& P) {
//     P.Int("Limit", &TPXChartValues::GetLimit, &TPXChartValues::SetLimit).Default(0);
//     P.Enum("SortOrder", &TPXChartValues::GetSortOrder, &TPXChartValues::SetSortOrder,
//            SortOrderInfo()).Default(0);
//   }
//
// Getters and setters are anything std::invoke can call on the object: member functions or
// member data pointers. The metaclass collects the tables lazily, ancestors first.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "Platform/Rtl/Colors.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Object.h"
#include "Platform/Rtl/Set.h"


namespace px {

enum class TTypeKind {
  tkInteger,      // 32-bit integer
  tkInt64,        // 64-bit integer
  tkFloat,        // double (or single, see TPropInfo::IsSingle)
  tkString,       // UTF-8 string
  tkBoolean,      // False / True
  tkEnumeration,  // identifier of a TEnumInfo
  tkSet,          // [a, b] over a TEnumInfo
  tkColor,        // colour identifier or number
  tkClass,        // owned persistent read in place (also collections and string lists)
  tkComponent,    // reference to a component, resolved by name after reading
  tkEvent,        // handler name
};

// Identifiers of an enumeration, indexed by ordinal.
struct TEnumInfo {
  String TypeName;
  std::vector<String> Names;
  String NameOf(Int64 Ordinal) const;
  // -1 when the identifier is not a member.
  Int64 ValueOf(const String& Ident) const;
};

// Builds an identifier table; the names must cover every ordinal up to Last, which the compiler
// checks. Used through PX_ENUM_INFO.
template <auto Last, size_t N>
TEnumInfo MakeEnumInfo(const char* TypeName, const char* const (&Names)[N]) {
  static_assert(N == static_cast<size_t>(Last) + 1, "one name per ordinal");
  return TEnumInfo{TypeName, std::vector<String>(Names, Names + N)};
}

// Defines `const TEnumInfo& Function()`, the identifier table of the enumeration Type whose last
// member is Last, from one name per ordinal. Written right after the enumeration it describes:
//   enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
//   PX_ENUM_INFO(BevelCutInfo, TBevelCut, bvSpace, "bvNone", "bvLowered", "bvRaised", "bvSpace")
#define PX_ENUM_INFO(Function, Type, Last, ...)                                         \
  inline const TEnumInfo& Function() {                                                  \
    static const TEnumInfo Info = ::px::MakeEnumInfo<Type::Last>(#Type, {__VA_ARGS__}); \
    return Info;                                                                        \
  }

struct TPropInfo {
  String Name;
  TTypeKind Kind = TTypeKind::tkInteger;
  const TEnumInfo* EnumInfo = nullptr;  // tkEnumeration, tkSet
  const TIdentMap* Idents = nullptr;    // optional identifiers of tkInteger / tkColor
  TClass PropClass = nullptr;           // tkClass, tkComponent
  bool IsSingle = false;                // tkFloat stored as Single

  // Ordinal kinds: tkInteger, tkInt64, tkBoolean, tkEnumeration, tkSet (mask), tkColor.
  std::function<Int64(TObject*)> GetOrd;
  std::function<void(TObject*, Int64)> SetOrd;
  std::function<double(TObject*)> GetFloat;
  std::function<void(TObject*, double)> SetFloat;
  std::function<String(TObject*)> GetStr;
  std::function<void(TObject*, const String&)> SetStr;
  // tkClass: the owned object; tkComponent: the referenced component (SetObj stores it).
  std::function<TObject*(TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  // tkEvent: the handler's name, and binding of a handler by name. The handler is an std::any
  // holding the event's TEvent type or its std::function; SetEvent returns false on a type
  // mismatch.
  std::function<String(TObject*)> GetEventName;
  std::function<bool(TObject*, const String& Name, const std::any* Handler)> SetEvent;

  // Stored-ness (nullptr: always stored) and the default value.
  std::function<bool(TObject*)> Stored;
  bool HasDefault = false;
  Int64 OrdDefault = 0;
  double FloatDefault = 0;
  String StrDefault;

  bool IsStored(TObject* Instance) const { return !Stored || Stored(Instance); }
  // Whether the instance holds the default value (always false without a default).
  bool IsDefault(TObject* Instance) const;
};

// A default that replaces the declared one for one object (see TPersistent::FindPartDefault):
// Ord for the ordinal kinds, Float for tkFloat, Str for tkString.
struct TPropDefault {
  Int64 Ord = 0;
  double Float = 0;
  String Str;
};

// Fluent editing of the property just declared.
class TPropBuilder {
 public:
  explicit TPropBuilder(TPropInfo& Info) : FInfo(Info) {}
  TPropBuilder& Default(Int64 V) {
    FInfo.HasDefault = true;
    FInfo.OrdDefault = V;
    FInfo.FloatDefault = static_cast<double>(V);
    return *this;
  }
  TPropBuilder& Default(double V) {
    FInfo.HasDefault = true;
    FInfo.FloatDefault = V;
    return *this;
  }
  TPropBuilder& Default(int V) { return Default(static_cast<Int64>(V)); }
  TPropBuilder& Default(bool V) { return Default(static_cast<Int64>(V)); }
  TPropBuilder& Default(const char* V) {
    FInfo.HasDefault = true;
    FInfo.StrDefault = V;
    return *this;
  }
  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  TPropBuilder& Default(E V) {
    return Default(static_cast<Int64>(V));
  }
  template <class E>
  TPropBuilder& Default(TSet<E> V) {
    return Default(static_cast<Int64>(V.Mask()));
  }
  TPropBuilder& NoDefault() {
    FInfo.HasDefault = false;
    return *this;
  }
  TPropBuilder& Idents(const TIdentMap& Map) {
    FInfo.Idents = &Map;
    return *this;
  }
  template <class F>
  TPropBuilder& Stored(F Fn) {
    FInfo.Stored = [Fn](TObject* O) { return static_cast<bool>(Fn(O)); };
    return *this;
  }
  TPropBuilder& NotStored() {
    FInfo.Stored = [](TObject*) { return false; };
    return *this;
  }
  TPropInfo& Info() { return FInfo; }

 private:
  TPropInfo& FInfo;
};

// Binds a handler found by name to an event: the std::any holds the event type itself or its
// std::function; nil keeps only the name. False when the handler has another type.
template <class E>
bool BindEvent(E& Ev, const String& HandlerName, const std::any* Handler) {
  if (!Handler) {
    Ev = E();
  } else if (auto* Full = std::any_cast<E>(Handler)) {
    Ev = *Full;
  } else if (auto* Fn = std::any_cast<typename E::Function>(Handler)) {
    Ev.Code = *Fn;
  } else {
    return false;
  }
  Ev.Name = HandlerName;
  return true;
}

// A value read from form files and written back as it was read, for a property that has no
// effect here (the window position of a form, a tab order). It is written only when it was
// given, by a form file or in code, whatever its value, so that a file keeps what it said.
template <class V>
struct TKept {
  V Value{};
  bool Given = false;
  void Set(V X) {
    Value = X;
    Given = true;
  }
};

template <class T>
class TPublisher {
 public:
  explicit TPublisher(std::vector<TPropInfo>& List) : FList(List) {}

  // A kept value (see TKept) of type Boolean, Integer, String, an enumeration or a set (the
  // last two with their identifiers).
  template <class V>
  TPropBuilder Kept(const char* Name, TKept<V> T::*Field, const TEnumInfo* Info = nullptr) {
    auto Getter = [Field](T* O) { return (O->*Field).Value; };
    auto Setter = [Field](T* O, V X) { (O->*Field).Set(X); };
    TPropBuilder B = [&] {
      if constexpr (std::is_same_v<V, bool>)
        return Bool(Name, Getter, Setter);
      else if constexpr (std::is_same_v<V, String>)
        return Str(Name, Getter, Setter);
      else if constexpr (std::is_enum_v<V>)
        return Enum(Name, Getter, Setter, *Info);
      else if constexpr (requires { V::FromMask(0); })
        return Set(Name, Getter, Setter, *Info);
      else
        return Int(Name, Getter, Setter);
    }();
    return B.Stored([Field](TObject* O) { return (static_cast<T*>(O)->*Field).Given; });
  }

  template <class G, class S>
  TPropBuilder Int(const char* Name, G Get, S Set) {
    return Ordinal(Name, TTypeKind::tkInteger, Get, Set);
  }
  template <class G, class S>
  TPropBuilder Int64(const char* Name, G Get, S Set) {
    return Ordinal(Name, TTypeKind::tkInt64, Get, Set);
  }
  template <class G, class S>
  TPropBuilder Bool(const char* Name, G Get, S Set) {
    return Ordinal(Name, TTypeKind::tkBoolean, Get, Set);
  }
  template <class G, class S>
  TPropBuilder Color(const char* Name, G Get, S Set) {
    auto B = Ordinal(Name, TTypeKind::tkColor, Get, Set);
    B.Idents(ColorIdentMap());
    return B;
  }
  template <class G, class S>
  TPropBuilder Enum(const char* Name, G Get, S Set, const TEnumInfo& Info) {
    auto B = Ordinal(Name, TTypeKind::tkEnumeration, Get, Set);
    B.Info().EnumInfo = &Info;
    return B;
  }
  template <class G, class S>
  TPropBuilder Set(const char* Name, G Get, S Set, const TEnumInfo& Info) {
    TPropInfo& P = Add(Name, TTypeKind::tkSet);
    P.EnumInfo = &Info;
    P.GetOrd = [Get](TObject* O) { return static_cast<px::Int64>(std::invoke(Get, Self(O)).Mask()); };
    P.SetOrd = [Set](TObject* O, px::Int64 V) {
      using SetT = std::decay_t<decltype(std::invoke(std::declval<G>(), std::declval<T*>()))>;
      Put(Set, Self(O), SetT::FromMask(static_cast<typename SetT::MaskType>(V)));
    };
    return TPropBuilder(P);
  }
  template <class G, class S>
  TPropBuilder Float(const char* Name, G Get, S Set) {
    TPropInfo& P = Add(Name, TTypeKind::tkFloat);
    using V = std::decay_t<decltype(std::invoke(std::declval<G>(), std::declval<T*>()))>;
    P.IsSingle = std::is_same_v<V, float>;
    P.GetFloat = [Get](TObject* O) { return static_cast<double>(std::invoke(Get, Self(O))); };
    P.SetFloat = [Set](TObject* O, double X) { Put(Set, Self(O), static_cast<V>(X)); };
    return TPropBuilder(P);
  }
  template <class G, class S>
  TPropBuilder Str(const char* Name, G Get, S Set) {
    TPropInfo& P = Add(Name, TTypeKind::tkString);
    P.GetStr = [Get](TObject* O) { return String(std::invoke(Get, Self(O))); };
    P.SetStr = [Set](TObject* O, const String& X) { Put(Set, Self(O), X); };
    return TPropBuilder(P);
  }
  // An owned persistent (brush, font, axis, collection, string list) read and written in place.
  template <class G>
  TPropBuilder Object(const char* Name, G Get) {
    TPropInfo& P = Add(Name, TTypeKind::tkClass);
    using V = std::remove_pointer_t<std::decay_t<decltype(std::invoke(std::declval<G>(), std::declval<T*>()))>>;
    P.PropClass = V::StaticClass();
    P.GetObj = [Get](TObject* O) -> TObject* { return std::invoke(Get, Self(O)); };
    return TPropBuilder(P);
  }
  // A reference to a component of the form, resolved by name after reading.
  template <class G, class S>
  TPropBuilder Component(const char* Name, G Get, S Set) {
    TPropInfo& P = Add(Name, TTypeKind::tkComponent);
    using V = std::remove_pointer_t<std::decay_t<decltype(std::invoke(std::declval<G>(), std::declval<T*>()))>>;
    P.PropClass = V::StaticClass();
    P.GetObj = [Get](TObject* O) -> TObject* { return std::invoke(Get, Self(O)); };
    P.SetObj = [Set](TObject* O, TObject* C) {
      V* Typed = C ? dynamic_cast<V*>(C) : nullptr;
      if (C && !Typed) throw EInvalidCast("Invalid class typecast");
      Put(Set, Self(O), Typed);
    };
    return TPropBuilder(P);
  }
  // An event field (a TEvent member).
  template <class E>
  TPropBuilder Event(const char* Name, E T::*Field) {
    TPropInfo& P = Add(Name, TTypeKind::tkEvent);
    P.GetEventName = [Field](TObject* O) { return (Self(O)->*Field).Name; };
    P.SetEvent = [Field](TObject* O, const String& HName, const std::any* H) {
      return BindEvent(Self(O)->*Field, HName, H);
    };
    return TPropBuilder(P);
  }

 private:
  static T* Self(TObject* O) { return static_cast<T*>(O); }
  // A setter is a member function (called) or a member data pointer (assigned).
  template <class S, class V>
  static void Put(const S& Set, T* Obj, V&& Value) {
    if constexpr (std::is_member_object_pointer_v<S>)
      Obj->*Set = std::forward<V>(Value);
    else
      std::invoke(Set, Obj, std::forward<V>(Value));
  }
  TPropInfo& Add(const char* Name, TTypeKind Kind) {
    FList.emplace_back();
    FList.back().Name = Name;
    FList.back().Kind = Kind;
    return FList.back();
  }
  template <class G, class S>
  TPropBuilder Ordinal(const char* Name, TTypeKind Kind, G Get, S Set) {
    TPropInfo& P = Add(Name, Kind);
    using V = std::decay_t<decltype(std::invoke(std::declval<G>(), std::declval<T*>()))>;
    P.GetOrd = [Get](TObject* O) { return static_cast<px::Int64>(std::invoke(Get, Self(O))); };
    P.SetOrd = [Set](TObject* O, px::Int64 X) { Put(Set, Self(O), static_cast<V>(X)); };
    return TPropBuilder(P);
  }
  std::vector<TPropInfo>& FList;
};

// The metaclass of one class T. Its base is T's family metaclass (`T::TMetaType`), whose
// template constructor may read class-level functions of T.
template <class T>
class TMetaClassImpl final : public T::TMetaType {
 public:
  TMetaClassImpl(const char* Name, TClass Parent)
      : T::TMetaType(Name, Parent, Factory(), Publish(), std::type_identity<T>{}) {}

 private:
  static TMetaClass::TFactory Factory() {
    // Probed by a call, so that a deleted or constrained-away factory (PX_NO_FACTORY) counts as none.
    if constexpr (std::is_abstract_v<T> || !requires(TObject* C) { T::template MetaFactory<T>(C); })
      return nullptr;
    else
      return &T::template MetaFactory<T>;
  }
  static TMetaClass::TPublishFn Publish() {
    if constexpr (requires(TPublisher<T>& P) { T::Publish(P); })
      return [](std::vector<TPropInfo>& L) {
        TPublisher<T> P(L);
        T::Publish(P);
      };
    else
      return nullptr;
  }
};

// Family metaclasses derive from TMetaClass and give a constructor of this shape.
#define PX_METACLASS_CONSTRUCTOR(Meta, Base)                                               \
  template <class T>                                                                    \
  Meta(const char* Name, ::px::TClass Parent, TFactory F, TPublishFn P, std::type_identity<T> Id) \
      : Base(Name, Parent, F, P, Id)

// Defines the metaclass of a class declared with PX_CLASS.
#define PX_IMPLEMENT_CLASS(Class)                                                          \
  ::px::TClass Class::StaticClass() {                                                      \
    static const ::px::TMetaClassImpl<Class> Meta(#Class, Class::inherited::StaticClass()); \
    return &Meta;                                                                          \
  }

// A class that cannot be made by the form reader (it needs constructor arguments the reader
// does not have) says so with this in its body.
#define PX_NO_FACTORY \
 public:              \
  template <class>    \
  static ::px::TObject* MetaFactory(::px::TObject*) = delete; \
 private:

}  // namespace px
