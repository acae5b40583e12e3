/*
 * Runs the assign protocol of persistent objects, the ownership tree of components and a table
 * from names to classes. A component joins its owner in its constructor; when deleted it marks its
 * subtree as being destroyed, tells the components linked to it, frees what it owns and then
 * leaves its owner. Free-notification links are held on both sides, so whichever end goes first
 * can clear the other's pointer. The component lists take no lock, while the class table is
 * guarded by a mutex.
 */
#include "Platform/Rtl/Classes.h"

#include "Platform/Rtl/Format.h"
#include "Platform/Rtl/FormText.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace px {

PX_IMPLEMENT_CLASS(TPersistent)
PX_IMPLEMENT_CLASS(TComponent)

// ---- TPersistent ----

void TPersistent::Assign(TPersistent* Source) {
  if (Source)
    Source->AssignTo(this);
  else
    AssignError(nullptr);
}

// Reached when neither side knew how to copy. Raising the error on Dest makes this object the
// source in the message and Dest the target.
void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* Source) {
  String SourceName = Source ? Source->ClassName() : String("nil");
  throw EConvertError("Cannot assign a " + SourceName + " to a " + ClassName());
}

void TPersistent::DefineProperties(TFiler*) {}

String TPersistent::GetNamePath() {
  String Result = ClassName();
  // An owner whose path is empty, such as an unnamed component, adds nothing; otherwise an owner
  // path "Form1" and class TFont give "Form1.TFont".
  if (TPersistent* Owner = GetOwner()) {
    String OwnerPath = Owner->GetNamePath();
    if (!OwnerPath.empty()) Result = OwnerPath + "." + Result;
  }
  return Result;
}

// ---- TComponent ----

bool IsValidIdent(const String& Ident) {
  if (Ident.empty() || IdentLetterLength(Ident, 0) == 0) return false;
  for (size_t i = 0; i < Ident.size();) {
    size_t N = IdentLetterLength(Ident, i);
    // N may cover several bytes, so the loop steps by whole letters; a digit has N = 0 and
    // advances by 1. Digits pass here but not in first place: "A1" is accepted, "1A" is not.
    if (N == 0 && (Ident[i] < '0' || Ident[i] > '9')) return false;
    i += N ? N : 1;
  }
  return true;
}


thread_local bool TComponent::FCreateLoading = false;

TComponent::TComponent(TComponent* AOwner) {
  // The first component constructor to run after CreateLoading is that of the new object.
  if (FCreateLoading) {
    // Taken down before the owner is told and before derived constructors run, so that components
    // they create as parts do not start in the loading state too.
    FCreateLoading = false;
    FComponentState.Include(TComponentStateItem::csLoading).Include(TComponentStateItem::csReading);
  }
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent* TComponent::CreateLoading(TClass AClass, TComponent* AOwner) {
  if (!AClass || !AClass->InheritsFrom(TComponent::StaticClass()))
    throw EInvalidCast("CreateLoading needs a component class");
  FCreateLoading = true;
  // The flag is per thread, so loading on one thread does not mark components built on another.
  // The guard clears it when creation fails before a component constructor has taken it.
  auto Reset = Finally([] { FCreateLoading = false; });
  return static_cast<TComponent*>(AClass->CreateInstance(AOwner));
}

TComponent::~TComponent() {
  // BeforeDestruction has done the work; this only guards objects whose destruction was not
  // started through delete (a failed constructor).
  if (FOwner) FOwner->Remove(this);
}

void TComponent::BeforeDestruction() {
  Destroying();
  // Tell everybody who asked; each entry leaves both lists before it is told.
  while (!FFreeNotifies.empty()) {
    TComponent* C = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    // The link is mutual, so C still lists this object; dropping that entry keeps C from holding a
    // pointer to a freed component.
    C->RemoveNotification(this);
    C->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Publish(TPublisher<TComponent>& P) {
  P.Str("Name", &TComponent::GetName, &TComponent::SetNameFromStream).NotStored();
  P.Int64("Tag", &TComponent::GetTag, &TComponent::SetTag).Default(0);
}

TComponent* TComponent::GetComponent(Integer Index) const {
  if (Index < 0 || Index >= GetComponentCount()) ListIndexError(Index);
  return FComponents[static_cast<size_t>(Index)];
}

Integer TComponent::GetComponentIndex() const {
  if (!FOwner) return -1;
  auto& L = FOwner->FComponents;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<Integer>(It - L.begin());
}

void TComponent::SetComponentIndex(Integer Value) {
  if (!FOwner) return;
  Integer I = GetComponentIndex();
  if (I < 0) return;
  auto& L = FOwner->FComponents;
  // The limit is the last position before the erase, which is still a valid insert position after
  // it: with 4 components, 9 becomes 3, and inserting at 3 appends to the remaining three.
  Value = std::clamp<Integer>(Value, 0, static_cast<Integer>(L.size()) - 1);
  if (Value == I) return;
  L.erase(L.begin() + I);
  L.insert(L.begin() + Value, this);
}

void TComponent::SetName(const String& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  // The owner checks for duplicates because it knows the siblings. FName changes only after the
  // checks, so a refused name leaves the old one in place.
  if (FOwner)
    FOwner->ValidateRename(this, FName, NewName);
  else
    ValidateRename(nullptr, FName, NewName);
  FName = NewName;
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
  if (AComponent && !SameText(CurName, NewName) && !NewName.empty()) {
    TComponent* Existing = FindComponent(NewName);
    if (Existing && Existing != AComponent)
      throw EComponentError("A component named " + NewName + " already exists");
  }
}

void TComponent::ValidateContainer(TComponent* AComponent) { AComponent->ValidateInsert(this); }

String TComponent::GetNamePath() { return FName; }

TComponent* TComponent::FindComponent(const String& AName) const {
  // Unnamed components have an empty name, so an empty search would otherwise match the first of
  // them.
  if (AName.empty()) return nullptr;
  for (TComponent* C : FComponents)
    if (SameText(C->FName, AName)) return C;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  // Both validations come before any change, so a refusal leaves the component with its former
  // owner. opInsert is sent last, when the component is already in the list and hears of itself
  // too.
  AComponent->ValidateContainer(this);
  ValidateRename(AComponent, "", AComponent->FName);
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  Insert(AComponent);
  if (FComponentState.Contains(TComponentStateItem::csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent->FOwner != this) return;
  Notification(AComponent, TOperation::opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  auto It = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (It != FComponents.end()) FComponents.erase(It);
  AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  // From the last, each leaving the list before it is freed.
  while (!FComponents.empty()) {
    // Remove has cleared FOwner, so the component's own BeforeDestruction does not call
    // RemoveComponent and sends no opRemove through this owner.
    TComponent* C = FComponents.back();
    Remove(C);
    delete C;
  }
}

void TComponent::Destroying() {
  if (FComponentState.Contains(TComponentStateItem::csDestroying)) return;
  FComponentState.Include(TComponentStateItem::csDestroying);
  for (TComponent* C : FComponents) C->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
    // Sets the link the other way. The recursion ends when the call comes back here and finds
    // AComponent already listed.
    AComponent->FreeNotification(this);
  }
  FComponentState.Include(TComponentStateItem::csFreeNotification);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
  auto It = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
  if (It != FFreeNotifies.end()) FFreeNotifies.erase(It);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  RemoveNotification(AComponent);
  AComponent->RemoveNotification(this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == TOperation::opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Owned components hear about their siblings; the walk survives removals made meanwhile.
  Integer I = GetComponentCount() - 1;
  while (I >= 0) {
    FComponents[static_cast<size_t>(I)]->Notification(AComponent, Operation);
    --I;
    // If handlers shrank the list, the index is pulled back to its last entry: after I = 4, with 2
    // components left, 3 becomes 1.
    if (I >= GetComponentCount()) I = GetComponentCount() - 1;
  }
}

void TComponent::SetSubComponent(bool IsSubComponent) {
  if (IsSubComponent)
    FComponentStyle.Include(TComponentStyleItem::csSubComponent);
  else
    FComponentStyle.Exclude(TComponentStyleItem::csSubComponent);
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value)
    FComponentState.Include(TComponentStateItem::csDesigning);
  else
    FComponentState.Exclude(TComponentStateItem::csDesigning);
  if (SetChildren)
    for (TComponent* C : FComponents) C->SetDesigning(Value, true);
}

void TComponent::Loaded() { FComponentState.Exclude(TComponentStateItem::csLoading); }

void TComponent::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

// ---- class registry ----

namespace {
struct TClassRegistry {
  std::mutex Lock;
  std::map<String, TClass> Classes;  // keyed by lower-case name
  static String Key(const String& N) { return LowerCase(N); }
};
// Built on first use, so classes can be registered from static initialisers in other units
// whatever order those run in.
TClassRegistry& Registry() {
  static TClassRegistry R;
  return R;
}
}  // namespace

void RegisterClass(TClass AClass) {
  auto& R = Registry();
  std::lock_guard<std::mutex> G(R.Lock);
  R.Classes[TClassRegistry::Key(AClass->ClassName())] = AClass;
}

void RegisterClasses(std::initializer_list<TClass> Classes) {
  for (TClass C : Classes) RegisterClass(C);
}

void UnRegisterClass(TClass AClass) {
  auto& R = Registry();
  std::lock_guard<std::mutex> G(R.Lock);
  auto It = R.Classes.find(TClassRegistry::Key(AClass->ClassName()));
  // A class that has since replaced this one under the same name stays registered.
  if (It != R.Classes.end() && It->second == AClass) R.Classes.erase(It);
}

TClass GetClass(const String& AClassName) {
  auto& R = Registry();
  std::lock_guard<std::mutex> G(R.Lock);
  auto It = R.Classes.find(TClassRegistry::Key(AClassName));
  return It == R.Classes.end() ? nullptr : It->second;
}

TClass FindClass(const String& AClassName) {
  TClass C = GetClass(AClassName);
  if (!C) throw EClassNotFound("Class " + AClassName + " not found");
  return C;
}

}  // namespace px
