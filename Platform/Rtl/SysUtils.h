// The exception hierarchy of the run-time layer.
#pragma once

#include <exception>

#include "Platform/Rtl/Types.h"

namespace px {

// The base stores the message, and the pointer from what() leads into it, so that pointer is good
// only as long as the exception object lives.
class Exception : public std::exception {
 public:
  // Taken by value and moved in, so a temporary message costs no copy.
  explicit Exception(String AMessage) : FMessage(std::move(AMessage)) {}
  const String& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  String FMessage;
};

// The inherited constructor gives a derived class the same message argument, so a new kind of
// error needs one line below and no body.
#define PX_EXCEPTION(Name, Base)  \
  class Name : public Base {      \
   public:                        \
    using Base::Base;             \
  };

PX_EXCEPTION(EConvertError, Exception)
PX_EXCEPTION(EListError, Exception)
PX_EXCEPTION(EInvalidCast, Exception)
PX_EXCEPTION(EInvalidOperation, Exception)
PX_EXCEPTION(EInvalidPointer, Exception)
PX_EXCEPTION(EArgumentException, Exception)
PX_EXCEPTION(EArgumentOutOfRangeException, EArgumentException)
PX_EXCEPTION(EFilerError, Exception)
PX_EXCEPTION(EReadError, EFilerError)
PX_EXCEPTION(EWriteError, EFilerError)
PX_EXCEPTION(EClassNotFound, EFilerError)
PX_EXCEPTION(EComponentError, Exception)
PX_EXCEPTION(EOutOfResources, Exception)

#undef PX_EXCEPTION

// Raises EListError for an index outside 0..Count-1.
[[noreturn]] void ListIndexError(Integer Index);

}  // namespace px
