// pxrender: reads text form files and renders each form headless to a PNG image.
//
//   pxrender [--out DIR] FORM_FILE...
//
// Each FORM_FILE holds one `object Name: TForm ... end` tree; the image is written to
// DIR/<file name without extension>.png (DIR defaults to the current folder).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "Comps/Chart/package/PXCharting.h"
#include "Platform/Rtl/FormFile.h"
#include "Platform/Vcl/Forms.h"
#include "Platform/Vcl/Host.h"
#include "Platform/Vcl/VclClasses.h"

namespace fs = std::filesystem;
using namespace px;

namespace {

String ReadFile(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) throw Exception("cannot open " + Path.string());
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

void Render(const fs::path& Input, const fs::path& OutDir) {
  std::unique_ptr<TComponent> Root(CreateComponentFromText(ReadFile(Input), nullptr));
  auto* Form = dynamic_cast<TCustomForm*>(Root.get());
  if (!Form) throw Exception(Input.string() + ": the root object is not a form");
  THeadlessHost Host(Form);
  fs::path Output = OutDir / Input.stem().replace_extension(".png");
  Host.SavePNG(Output.string());
  std::cout << Input.string() << " -> " << Output.string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  fs::path OutDir = ".";
  std::vector<fs::path> Inputs;
  for (int i = 1; i < argc; ++i) {
    String A = argv[i];
    if (A == "--out" && i + 1 < argc)
      OutDir = argv[++i];
    else if (A == "-h" || A == "--help") {
      std::cout << "usage: pxrender [--out DIR] FORM_FILE...\n";
      return 0;
    } else
      Inputs.emplace_back(A);
  }
  if (Inputs.empty()) {
    std::cerr << "usage: pxrender [--out DIR] FORM_FILE...\n";
    return 2;
  }
  RegisterVclClasses();
  InitializePackage();
  int Failures = 0;
  fs::create_directories(OutDir);
  for (const fs::path& In : Inputs) {
    try {
      Render(In, OutDir);
    } catch (const std::exception& E) {
      std::cerr << "pxrender: " << E.what() << "\n";
      ++Failures;
    }
  }
  FinalizePackage();
  return Failures ? 1 : 0;
}
