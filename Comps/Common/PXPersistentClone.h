// Copies of persistent objects.
#pragma once

#include "Platform/Rtl/Classes.h"

namespace px {

// A new object of class AClass (Source's own class when nil) made by the class's factory without a
// context (a component gets no owner, a collection item no collection), then assigned from Source.
// The caller owns the result. Raises EArgumentException for a nil Source, EInvalidCast when AClass
// is not a persistent class, the factory's EInvalidOperation for an abstract class, and whatever
// Assign raises; nothing is left behind on failure.
TPersistent* ClonePersistentClass(TPersistent* Source, TClass AClass = nullptr);

}  // namespace px
