// TPersistent and TComponent: assignable objects, and owned components with names and free
// notification. Also the class registry the form reader creates classes from.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Object.h"
#include "Platform/Rtl/Set.h"
#include "Platform/Rtl/TypInfo.h"

namespace px {

class TFiler;

class TPersistent : public TObject {
  PX_CLASS(TPersistent, TObject)
 public:
  // Copies Source into this object. The default hands the work to Source->AssignTo(this), which
  // raises EConvertError "Cannot assign a <source> to a <dest>" when nobody knows how.
  virtual void Assign(TPersistent* Source);
  virtual String GetNamePath();
  // The object that owns this one for streaming and naming (nil by default).
  virtual TPersistent* GetOwner() { return nullptr; }
  // Custom data streamed beside the published properties (see Filer.h).
  virtual void DefineProperties(TFiler* Filer);
  // The form writer writes a property only when it differs from its default. An object that
  // creates a part with values other than the part class's declared defaults answers here for
  // the property at the dotted Path below it ("Shadow.Size", "LeftAxis.Title.Angle"; a plain name
  // is one of its own properties): fill Default and return true. The outermost object that
  // answers wins; without an answer the declared default holds.
  virtual bool FindPartDefault(const String& Path, TPropDefault& Default) {
    (void)Path;
    (void)Default;
    return false;
  }

 protected:
  TPersistent() = default;
  virtual void AssignTo(TPersistent* Dest);
  [[noreturn]] void AssignError(TPersistent* Source);
};

enum class TComponentStateItem {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance,
};
using TComponentState = TSet<TComponentStateItem>;

enum class TComponentStyleItem { csInheritable, csCheckPropAvail, csSubComponent, csTransient };
using TComponentStyle = TSet<TComponentStyleItem>;

enum class TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
  PX_CLASS(TComponent, TPersistent)
 public:
  template <class T>
  static TObject* MetaFactory(TObject* Context) {
    return T::Create(static_cast<TComponent*>(Context));
  }

  TComponent* GetOwner() override { return FOwner; }
  TComponent* Owner() const { return FOwner; }
  Integer GetComponentCount() const { return static_cast<Integer>(FComponents.size()); }
  TComponent* GetComponent(Integer Index) const;
  Integer GetComponentIndex() const;
  void SetComponentIndex(Integer Value);
  const std::vector<TComponent*>& Components() const { return FComponents; }

  const String& GetName() const { return FName; }
  virtual void SetName(const String& NewName);
  NativeInt GetTag() const { return FTag; }
  void SetTag(NativeInt Value) { FTag = Value; }
  TComponentState GetComponentState() const { return FComponentState; }
  TComponentStyle GetComponentStyle() const { return FComponentStyle; }
  String GetNamePath() override;

  TComponent* FindComponent(const String& AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();
  void Destroying();

  // Asks AComponent to tell this component (Notification with opRemove) when it goes away, and
  // the other way round.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);
  virtual void Notification(TComponent* AComponent, TOperation Operation);

  void SetSubComponent(bool IsSubComponent);
  void SetDesigning(bool Value, bool SetChildren = true);

  // Streaming hooks.
  virtual void Loaded();
  // The handler a form file names for an event of a component of this root: an std::any holding
  // the event's TEvent type or its std::function, or nil when this root has no handler of that
  // name (the event then keeps only the name).
  virtual const std::any* FindEventHandler(const String& Name) {
    (void)Name;
    return nullptr;
  }
  // The form reader creates components through this: the new component is in csLoading and
  // csReading from its first constructor on, so that constructors can tell that it is being read.
  static TComponent* CreateLoading(TClass AClass, TComponent* AOwner);
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent*) {}
  // The components written as children of this one (a form writes the components it owns).
  virtual void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root);
  // The form reader and writer mark the states they run in.
  void IncludeState(TComponentStateItem Item) { FComponentState.Include(Item); }
  void ExcludeState(TComponentStateItem Item) { FComponentState.Exclude(Item); }

  static void Publish(TPublisher<TComponent>& P);
  ~TComponent() override;

 protected:
  explicit TComponent(TComponent* AOwner);
  void BeforeDestruction() override;
  virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
  virtual void ValidateInsert(TComponent*) {}
  virtual void ValidateContainer(TComponent* AComponent);
  virtual void SetChildOrder(TComponent*, Integer) {}

  TComponentState FComponentState;
  TComponentStyle FComponentStyle{TComponentStyleItem::csInheritable};

 private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void RemoveNotification(TComponent* AComponent);
  void SetNameFromStream(const String& NewName) { SetName(NewName); }

  static thread_local bool FCreateLoading;
  TComponent* FOwner = nullptr;
  String FName;
  NativeInt FTag = 0;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
};

bool IsValidIdent(const String& Ident);

// The classes the form reader may create by name.
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
void UnRegisterClass(TClass AClass);
TClass GetClass(const String& AClassName);            // nil when not registered
TClass FindClass(const String& AClassName);           // raises EClassNotFound

}  // namespace px
