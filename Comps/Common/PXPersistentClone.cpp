/*
 * Makes a new instance through the class's factory and fills it with Assign, after checking the
 * source and the class.
 */
#include "Comps/Common/PXPersistentClone.h"

#include <memory>

namespace px {

TPersistent* ClonePersistentClass(TPersistent* Source, TClass AClass) {
  if (!Source) throw EArgumentException("Cannot clone a nil object");
  if (!AClass) AClass = Source->ClassType();
  if (!AClass->InheritsFrom(TPersistent::StaticClass()))
    throw EInvalidCast("Cannot clone into " + AClass->ClassName() + ", which is not a persistent class");
  // Holds the object until Assign has succeeded, so a throw below frees it; release then passes it
  // on.
  std::unique_ptr<TObject> Copy(AClass->CreateInstance(nullptr));
  auto* Result = dynamic_cast<TPersistent*>(Copy.get());
  if (!Result) throw EInvalidCast("The factory of " + AClass->ClassName() + " made no persistent object");
  Result->Assign(Source);
  Copy.release();
  return Result;
}

}  // namespace px
