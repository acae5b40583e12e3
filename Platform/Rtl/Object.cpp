/*
 * Implements the run-time class data behind TObject: walking the parent chain, creating instances
 * through a factory and building the published property lists. Property lists are built on first
 * request, once per metaclass, starting from the parent's finished list, and later lookups share
 * them. The enumeration and property helpers at the end translate between names and ordinals and
 * test values against declared defaults.
 */
#include "Platform/Rtl/Object.h"

#include <algorithm>
#include <cctype>

#include "Platform/Rtl/Format.h"
#include "Platform/Rtl/TypInfo.h"

namespace px {

void ListIndexError(Integer Index) {
  throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// Defined here because the header only forward-declares TPropInfo, and destroying FOwn needs the
// complete type.
TMetaClass::~TMetaClass() = default;

bool TMetaClass::InheritsFrom(TClass AClass) const {
  for (TClass C = this; C; C = C->FParent)
    if (C == AClass) return true;
  return false;
}

TObject* TMetaClass::CreateInstance(TObject* Context) const {
  if (!FFactory) throw EInvalidOperation("Cannot create an instance of the class " + FName);
  return FFactory(Context);
}

void TMetaClass::BuildProperties() const {
  // FAll holds pointers into FOwn and into the ancestors' vectors, so none of them may grow or be
  // rebuilt once this block has finished.
  std::call_once(FOnce, [this] {
    FOwn = std::make_unique<std::vector<TPropInfo>>();
    if (FPublish) FPublish(*FOwn);
    if (FParent) FAll = FParent->Properties();
    for (const TPropInfo& P : *FOwn) {
      // A redeclared property replaces the ancestor's in place.
      bool Replaced = false;
      for (const TPropInfo*& Old : FAll)
        if (Old->Name == P.Name) {
          Old = &P;
          Replaced = true;
        }
      if (!Replaced) FAll.push_back(&P);
    }
  });
}

const std::vector<TPropInfo>& TMetaClass::OwnProperties() const {
  BuildProperties();
  return *FOwn;
}

const TPropList& TMetaClass::Properties() const {
  BuildProperties();
  return FAll;
}

const TPropInfo* TMetaClass::FindProperty(const String& Name) const {
  for (const TPropInfo* P : Properties())
    if (SameText(P->Name, Name))
      return P;
  return nullptr;
}

namespace {
class TRootMetaClass final : public TMetaClass {
 public:
  TRootMetaClass() : TMetaClass("TObject", nullptr, nullptr, nullptr) {}
};
}  // namespace

TClass TObject::StaticClass() {
  static const TRootMetaClass Meta;
  return &Meta;
}

void TObject::operator delete(TObject* P, std::destroying_delete_t) {
  P->BeforeDestruction();
  // The address of the complete object is taken before the destructor runs, since dynamic_cast
  // needs a live object.
  void* Memory = dynamic_cast<void*>(P);
  P->~TObject();
  ::operator delete(Memory);
}

void TObject::InvalidCast(const String& From) {
  throw EInvalidCast("Invalid class typecast from " + From);
}

String TEnumInfo::NameOf(Int64 Ordinal) const {
  if (Ordinal < 0 || Ordinal >= static_cast<Int64>(Names.size())) return std::to_string(Ordinal);
  return Names[static_cast<size_t>(Ordinal)];
}

Int64 TEnumInfo::ValueOf(const String& Ident) const {
  for (size_t i = 0; i < Names.size(); ++i)
    if (SameText(Names[i], Ident))
      return static_cast<Int64>(i);
  // Digits are not parsed: with three names, NameOf(7) gives "7", but ValueOf("7") gives -1 unless
  // a name matches.
  return -1;
}

bool TPropInfo::IsDefault(TObject* Instance) const {
  if (!HasDefault) return false;
  switch (Kind) {
    case TTypeKind::tkFloat:
      return GetFloat(Instance) == FloatDefault;
    case TTypeKind::tkString:
      return GetStr(Instance) == StrDefault;
    case TTypeKind::tkClass:
    case TTypeKind::tkComponent:
      return GetObj(Instance) == nullptr;
    case TTypeKind::tkEvent:
      return GetEventName(Instance).empty();
    default:
      return GetOrd(Instance) == OrdDefault;
  }
}

}  // namespace px
