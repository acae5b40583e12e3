// Feeds arbitrary text to the form reader. Bad input must end in a library exception with nothing
// leaked; input that reads must write, read back and write again to the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tests/Platform/Rtl/FormTestClasses.h"

using namespace px;
using namespace pxtest;

namespace {

[[noreturn]] void Fault(const char* What, const String& Detail) {
  std::fprintf(stderr, "%s\n%s\n", What, Detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  String Text(reinterpret_cast<const char*>(Data), Size);
  LoadLog.clear();  // the test classes log every Loaded
  std::unique_ptr<TTestForm> First(TTestForm::Create(nullptr));
  try {
    ReadComponentFromText(Text, First.get());
  } catch (const Exception&) {
    if (First->GetComponentCount() != 0) Fault("a failed read left components behind", Text);
    return 0;
  }
  String Once;
  try {
    Once = WriteComponentToText(First.get());
  } catch (const Exception& E) {
    Fault("a tree that was read cannot be written", E.Message());
  }
  std::unique_ptr<TTestForm> Second(TTestForm::Create(nullptr));
  try {
    ReadComponentFromText(Once, Second.get());
  } catch (const Exception& E) {
    Fault("written text does not read back", E.Message() + "\n" + Once);
  }
  String Twice = WriteComponentToText(Second.get());
  if (Twice != Once) Fault("the round trip changed the text", Once + "----\n" + Twice);
  return 0;
}
