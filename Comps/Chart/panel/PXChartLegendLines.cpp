/*
 * Counts how many lines hold each object and keeps the object linked to a free notification while
 * that count is above zero. The overrides that change lines feed Watch and Unwatch; the component
 * list and the item watch both lead a freed object to Forget, which blanks its lines. FLinesOf is
 * the state they share: an object without an entry there is ignored by Unwatch and Forget alike.
 */
#include "Comps/Chart/panel/PXChartLegendLines.h"

#include "Comps/Common/PXCollection.h"
#include "Platform/Rtl/Lists.h"

namespace px {

// An item outside any collection that links itself to the watched items, so that each of them
// tells it when it is freed.
class TLegendItemWatch : public TGCollectionItem {
  PX_CLASS(TLegendItemWatch, TGCollectionItem)
 public:
  void Notification(TGCollectionItem* Item) override {
    inherited::Notification(Item);
    if (FLines) FLines->Forget(Item);
  }
  // Not owned. Null outside the life of the lines object, which sets it in its constructor and
  // clears it in its destructor.
  TPXLegendLines* FLines = nullptr;

 protected:
  explicit TLegendItemWatch(TCollection* Collection = nullptr) : TGCollectionItem(Collection) {}
};

PX_IMPLEMENT_CLASS(TLegendItemWatch)
PX_IMPLEMENT_CLASS(TPXLegendLines)

TPXLegendLines::TPXLegendLines() : FComponents(TComponentList::Create()), FItems(TLegendItemWatch::Create()) {
  FItems->FLines = this;
  // A component freed elsewhere leaves the list as an extraction.
  FComponents->OnNotify = [this](TComponent* C, TListNotification Action) {
    if (Action == TListNotification::lnExtracted) Forget(C);
  };
}

TPXLegendLines::~TPXLegendLines() {
  // Unlink quietly: nothing is told, no line changes.
  FComponents->OnNotify = nullptr;
  FItems->FLines = nullptr;
  for (const auto& [Obj, Count] : FLinesOf)
    if (auto* Item = dynamic_cast<TGCollectionItem*>(Obj)) FItems->RemoveFreeNotification(Item);
}

void TPXLegendLines::Watch(TObject* Obj) {
  // Only the step from zero to one links the object; further lines just raise the count.
  if (!Obj || FLinesOf[Obj]++ > 0) return;
  if (auto* C = dynamic_cast<TComponent*>(Obj))
    FComponents->Add(C);
  else if (auto* Item = dynamic_cast<TGCollectionItem*>(Obj))
    FItems->FreeNotification(Item);
}

void TPXLegendLines::Unwatch(TObject* Obj) {
  auto It = Obj ? FLinesOf.find(Obj) : FLinesOf.end();
  if (It == FLinesOf.end() || --It->second > 0) return;
  // The entry goes before the link is undone, so a notification raised by the unlinking finds
  // nothing in Forget and leaves the lines alone.
  FLinesOf.erase(It);
  if (auto* C = dynamic_cast<TComponent*>(Obj))
    FComponents->Remove(C);
  else if (auto* Item = dynamic_cast<TGCollectionItem*>(Obj))
    FItems->RemoveFreeNotification(Item);
}

void TPXLegendLines::Forget(TObject* Obj) {
  // Obj may be half destroyed here, so it is only compared as a pointer and not used.
  if (FLinesOf.erase(Obj) == 0) return;
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  for (Integer I = 0; I < GetCount(); ++I)
    if (GetObject(I) == Obj) inherited::PutObject(I, nullptr);
}

void TPXLegendLines::PutObject(Integer Index, TObject* AObject) {
  TObject* Old = GetObject(Index);
  inherited::PutObject(Index, AObject);
  // Watching the new object before unwatching the old one matters when both are the same: the
  // count goes 1, 2, 1 and the link is kept.
  Watch(AObject);
  Unwatch(Old);
}

void TPXLegendLines::InsertObject(Integer Index, const String& S, TObject* AObject) {
  inherited::InsertObject(Index, S, AObject);
  Watch(AObject);
}

Integer TPXLegendLines::AddObject(const String& S, TObject* AObject) {
  // Counting a line that was not added would keep the object watched after its last real line
  // went.
  Integer Before = GetCount();
  Integer Result = inherited::AddObject(S, AObject);
  if (GetCount() > Before) Watch(AObject);  // a sorted list may ignore a duplicate
  return Result;
}

void TPXLegendLines::Delete(Integer Index) {
  // Read before the deletion, since the index then stands for another line or none.
  TObject* Old = GetObject(Index);
  inherited::Delete(Index);
  Unwatch(Old);
}

void TPXLegendLines::Clear() {
  inherited::Clear();
  FComponents->Clear();
  for (const auto& [Obj, Count] : FLinesOf)
    if (auto* Item = dynamic_cast<TGCollectionItem*>(Obj)) FItems->RemoveFreeNotification(Item);
  FLinesOf.clear();
}

}  // namespace px
