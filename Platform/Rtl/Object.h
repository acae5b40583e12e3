// TObject and its metaclasses.
//
// Every class declares itself with PX_CLASS(Class, Parent) in its body and PX_IMPLEMENT_CLASS(Class)
// in one source file (see TypInfo.h). Objects are made by the static `Class::Create(...)`, which
// constructs the object and then runs the virtual `AfterConstruction`, so that initialisation steps
// overridden by subclasses are live. `delete` (or `Free`) first runs the virtual
// `BeforeDestruction` on the whole object, then the destructors: components send their free
// notifications while every member still exists.
#pragma once

#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Rtl/SysUtils.h"
#include "Platform/Rtl/Types.h"

namespace px {

class TObject;
class TMetaClass;
class TComponent;
class TCollection;
class TCollectionItem;
struct TPropInfo;
using TClass = const TMetaClass*;
using TPropList = std::vector<const TPropInfo*>;

// The class-level data of one class: its name, its parent, its factory for form reading and its
// published properties. Families of classes that need class-level virtual functions derive their
// own metaclass type (see `TMetaType` below).
class TMetaClass {
 public:
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;
  virtual ~TMetaClass();

  const String& ClassName() const { return FName; }
  TClass ClassParent() const { return FParent; }
  bool InheritsFrom(TClass AClass) const;

  // Creates an instance for form reading. `Context` is the owner of a component, the collection
  // of a collection item, and ignored otherwise. Raises EInvalidOperation for abstract classes.
  TObject* CreateInstance(TObject* Context) const;
  bool CanCreate() const { return FFactory != nullptr; }

  // Published properties declared by this class alone, and by the class and its ancestors
  // (ancestors first).
  const std::vector<TPropInfo>& OwnProperties() const;
  const TPropList& Properties() const;
  const TPropInfo* FindProperty(const String& Name) const;

 protected:
  using TFactory = TObject* (*)(TObject* Context);
  using TPublishFn = void (*)(std::vector<TPropInfo>& List);
  TMetaClass(const char* AName, TClass AParent, TFactory AFactory, TPublishFn APublish)
      : FName(AName), FParent(AParent), FFactory(AFactory), FPublish(APublish) {}
  template <class T>
  TMetaClass(const char* AName, TClass AParent, TFactory AFactory, TPublishFn APublish, std::type_identity<T>)
      : TMetaClass(AName, AParent, AFactory, APublish) {}

 private:
  String FName;
  TClass FParent = nullptr;
  TFactory FFactory = nullptr;
  TPublishFn FPublish = nullptr;
  mutable std::once_flag FOnce;
  mutable std::unique_ptr<std::vector<TPropInfo>> FOwn;
  mutable TPropList FAll;
  void BuildProperties() const;
};

// The root of every class.
class TObject {
 public:
  using inherited = void;
  using TMetaType = TMetaClass;

  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }
  const String& ClassName() const { return ClassType()->ClassName(); }
  bool InheritsFrom(TClass AClass) const { return ClassType()->InheritsFrom(AClass); }

  template <class T>
  bool Is() const {
    return dynamic_cast<const T*>(this) != nullptr;
  }
  // Checked cast: raises EInvalidCast when the object is not a T.
  template <class T>
  T* As() {
    T* p = dynamic_cast<T*>(this);
    if (!p) InvalidCast(ClassName());
    return p;
  }
  template <class T>
  const T* As() const {
    return const_cast<TObject*>(this)->As<T>();
  }

  // Same as delete; safe on nil through the free function FreeAndNil.
  void Free() { delete this; }

  virtual ~TObject() = default;

  static void* operator new(std::size_t Size) { return ::operator new(Size); }
  static void operator delete(void* P) { ::operator delete(P); }
  // Runs BeforeDestruction on the complete object before any destructor.
  static void operator delete(TObject* P, std::destroying_delete_t);

  // Default factory used by metaclasses: parameterless creation.
  template <class T>
  static TObject* MetaFactory(TObject*) {
    return T::Create();
  }

 protected:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  // Second phase of creation, on the complete object: overrides call inherited first.
  virtual void AfterConstruction() {}
  // First phase of destruction, on the complete object.
  virtual void BeforeDestruction() {}

  template <class T>
  friend T* ConstructObject(T* P);

 private:
  [[noreturn]] static void InvalidCast(const String& From);
};

// Runs the second construction phase; frees the object when it fails.
template <class T>
T* ConstructObject(T* P) {
  try {
    static_cast<TObject*>(P)->AfterConstruction();
  } catch (...) {
    delete P;
    throw;
  }
  return P;
}

template <class T>
void FreeAndNil(T*& P) {
  T* Tmp = P;
  P = nullptr;
  delete Tmp;
}

// Declares the class-level part of a class: its metaclass, `inherited`, and `Create`.
#define PX_CLASS(Class, Parent)                                           \
 public:                                                                  \
  using inherited = Parent;                                               \
  static ::px::TClass StaticClass();                                      \
  ::px::TClass ClassType() const override { return StaticClass(); }      \
  template <class... A>                                                   \
  static Class* Create(A&&... Args) {                                     \
    /* the type depends on A so that abstract classes compile until used */ \
    using Made = std::enable_if_t<(sizeof...(A) >= 0), Class>;            \
    return ::px::ConstructObject(new Made(std::forward<A>(Args)...));     \
  }                                                                       \
                                                                          \
 private:

}  // namespace px
