// The package entry: loading the shared library initialises the chart units, unloading
// finalises them (see PXCharting.h for the order).
#include "Comps/Chart/package/PXCharting.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

__attribute__((constructor)) void LoadPackage() {
  try {
    px::InitializePackage();
  } catch (const std::exception& E) {
    std::fprintf(stderr, "PXCharting: the package could not be initialised: %s\n", E.what());
    std::abort();
  }
}

__attribute__((destructor)) void UnloadPackage() { px::FinalizePackage(); }

}  // namespace
