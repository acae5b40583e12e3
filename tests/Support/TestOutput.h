// Where tests write the PNG copies of what they drew, for a person to look at: the folder named
// by $PX_TEST_OUTPUT (the test runner sets it). Without it no copy is written.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pxtest {

// The path of file Name in the output folder, which is made first; empty when $PX_TEST_OUTPUT is
// not set.
inline std::string OutputPath(const std::string& Name) {
  const char* Dir = std::getenv("PX_TEST_OUTPUT");
  if (!Dir || !*Dir) return {};
  std::filesystem::create_directories(Dir);
  return (std::filesystem::path(Dir) / Name).string();
}

}  // namespace pxtest
