// pxrender: reads text form files and renders each form headless to a PNG image.
//
//   pxrender [--out DIR] [--size WxH] [-o IMAGE] FORM_FILE...
//
// Each FORM_FILE holds one `object Name: TForm ... end` tree (a root of a class this program
// does not know, such as an application's own TForm1, is read as a plain TForm). The image goes
// to DIR/<file name without extension>.png, or to IMAGE for a single file. Every error names the
// file and, where there is one, the line; the good files of a run are rendered all the same and
// the run exits with 1 when any file failed (2 for a bad command line).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "Comps/Chart/package/PXCharting.h"
#include "Platform/Rtl/FormFile.h"
#include "Platform/Vcl/Forms.h"
#include "Platform/Vcl/Host.h"
#include "Platform/Vcl/Picture.h"
#include "Platform/Vcl/VclClasses.h"

#ifndef PX_VERSION
#define PX_VERSION "0"
#endif

namespace fs = std::filesystem;
using namespace px;

namespace {

const char* Usage =
    "usage: pxrender [options] FORM_FILE...\n"
    "Renders each text form file to a PNG image of its form.\n"
    "\n"
    "  --out DIR       folder of the images, DIR/<form file name>.png (default: the current folder)\n"
    "  -o, --output IMAGE\n"
    "                  the image of the one FORM_FILE given\n"
    "  --size WxH      renders the form at this client size (for example --size 800x600)\n"
    "  -h, --help      shows this text\n"
    "  --version       shows the version\n"
    "\n"
    "Exit status: 0 when every file rendered, 1 when any failed, 2 for a bad command line.\n";

struct TOptions {
  fs::path OutDir = ".";
  fs::path Output;  // for a single input
  bool HaveSize = false;
  Integer Width = 0, Height = 0;
  std::vector<fs::path> Inputs;
};

// A failure of one file, with the line when the error has one.
struct TFileError {
  Integer Line = 0;
  String Message;
};

// "Line 12: message" (form reading) becomes line 12 and "message".
TFileError SplitLine(const String& Message) {
  TFileError E{0, Message};
  if (Message.rfind("Line ", 0) != 0) return E;
  size_t Colon = Message.find(": ");
  if (Colon == String::npos) return E;
  try {
    E.Line = std::stoi(Message.substr(5, Colon - 5));
    E.Message = Message.substr(Colon + 2);
  } catch (const std::exception&) {
    E.Line = 0;
  }
  return E;
}

String ReadFile(const fs::path& Path) {
  std::error_code Ec;
  if (!fs::is_regular_file(Path, Ec)) throw Exception("cannot open the file");
  auto Size = fs::file_size(Path, Ec);
  if (Ec) throw Exception("cannot open the file");
  if (Size > MaxFormTextSize)
    throw Exception("form file too large (" + std::to_string(Size) + " bytes, at most " +
                    std::to_string(MaxFormTextSize) + ")");
  std::ifstream In(Path, std::ios::binary);
  if (!In) throw Exception("cannot open the file");
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// The size of the image before any of it is made.
void CheckImageSize(Integer W, Integer H) {
  String Size = std::to_string(W) + " x " + std::to_string(H);
  if (W <= 0 || H <= 0) throw Exception("form size " + Size + ": nothing to render");
  if (W > MaxImageSide || H > MaxImageSide || Int64{W} * H > MaxImagePixels)
    throw Exception("form size " + Size + " is larger than an image may be (" + std::to_string(MaxImageSide) +
                    " pixels a side, " + std::to_string(MaxImagePixels) + " pixels in all)");
}

// Writes the form's image to a temporary file beside Output and renames it, so that Output is
// either the whole image or untouched.
void SaveImage(THeadlessHost& Host, const fs::path& Output) {
  fs::path Temp = Output;
  Temp += ".part-" + std::to_string(getpid());
  try {
    Host.SavePNG(Temp.string());
    fs::rename(Temp, Output);
  } catch (...) {
    std::error_code Ignored;
    fs::remove(Temp, Ignored);
    throw;
  }
}

void Render(const fs::path& Input, const fs::path& Output, const TOptions& Opt) {
  TFormObject Tree = ParseFormText(ReadFile(Input));
  if (!GetClass(Tree.ClassName)) {
    // An application's own form class: its ancestors are unknown here, so it is read as a form.
    std::cerr << Input.string() << ": note: class " << Tree.ClassName << " is not known; reading it as a TForm\n";
    Tree.ClassName = "TForm";
  }
  TClass Class = GetClass(Tree.ClassName);
  if (!Class->InheritsFrom(TCustomForm::StaticClass()))
    throw EReadError("Line " + std::to_string(Tree.Line) + ": the root object is a " + Tree.ClassName +
                     ", not a form");
  std::unique_ptr<TComponent> Root(CreateComponentFromTree(Tree, nullptr));
  auto* Form = static_cast<TCustomForm*>(Root.get());
  if (Opt.HaveSize) {
    Form->SetClientWidth(Opt.Width);
    Form->SetClientHeight(Opt.Height);
  }
  CheckImageSize(Form->GetClientWidth(), Form->GetClientHeight());
  THeadlessHost Host(Form);
  SaveImage(Host, Output);
  std::cout << Input.string() << " -> " << Output.string() << "\n";
}

bool ParseSize(const String& S, Integer& W, Integer& H) {
  size_t X = S.find_first_of("xX");
  if (X == String::npos || X == 0 || X + 1 >= S.size()) return false;
  auto Number = [](const String& T, Integer& V) {
    if (T.empty() || T.size() > 9 || T.find_first_not_of("0123456789") != String::npos) return false;
    V = std::stoi(T);
    return true;
  };
  return Number(S.substr(0, X), W) && Number(S.substr(X + 1), H);
}

[[noreturn]] void BadCommandLine(const String& Why) {
  std::cerr << "pxrender: " << Why << "\n" << Usage;
  std::exit(2);
}

TOptions ParseOptions(int argc, char** argv) {
  TOptions O;
  bool OnlyFiles = false;
  for (int i = 1; i < argc; ++i) {
    String A = argv[i];
    if (OnlyFiles || A.empty() || A[0] != '-' || A == "-") {
      O.Inputs.emplace_back(A);
      continue;
    }
    if (A == "--") {
      OnlyFiles = true;
      continue;
    }
    // --name=value or --name value.
    String Name = A, Value;
    bool Inline = false;
    if (size_t Eq = A.find('='); A.rfind("--", 0) == 0 && Eq != String::npos) {
      Name = A.substr(0, Eq);
      Value = A.substr(Eq + 1);
      Inline = true;
    }
    auto TakeValue = [&] {
      if (Inline) return Value;
      if (i + 1 >= argc) BadCommandLine(Name + " needs a value");
      return String(argv[++i]);
    };
    if (Name == "-h" || Name == "--help") {
      std::cout << Usage;
      std::exit(0);
    } else if (Name == "--version") {
      std::cout << "pxrender " PX_VERSION "\n";
      std::exit(0);
    } else if (Name == "--out") {
      O.OutDir = TakeValue();
    } else if (Name == "-o" || Name == "--output") {
      O.Output = TakeValue();
    } else if (Name == "--size") {
      String S = TakeValue();
      if (!ParseSize(S, O.Width, O.Height)) BadCommandLine("--size takes WIDTHxHEIGHT, not '" + S + "'");
      O.HaveSize = true;
    } else {
      BadCommandLine("unknown option " + Name);
    }
  }
  if (O.Inputs.empty()) BadCommandLine("no form file given");
  if (!O.Output.empty() && O.Inputs.size() > 1) BadCommandLine("--output takes one form file, not " + std::to_string(O.Inputs.size()));
  return O;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions Opt = ParseOptions(argc, argv);
  RegisterVclClasses();
  InitializePackage();
  std::vector<String> Failed;
  const size_t Count = Opt.Inputs.size();
  for (size_t i = 0; i < Count; ++i) {
    const fs::path& In = Opt.Inputs[i];
    if (Count > 1) std::cerr << "[" << i + 1 << "/" << Count << "] " << In.string() << "\n";
    try {
      fs::path Output = Opt.Output;
      if (Output.empty()) {
        fs::create_directories(Opt.OutDir);
        Output = Opt.OutDir / In.stem().replace_extension(".png");
      }
      Render(In, Output, Opt);
    } catch (const std::bad_alloc&) {
      std::cerr << In.string() << ": out of memory\n";
      Failed.push_back(In.string());
    } catch (const std::exception& E) {
      TFileError FE = SplitLine(E.what());
      std::cerr << In.string();
      if (FE.Line > 0) std::cerr << ":" << FE.Line;
      std::cerr << ": " << FE.Message << "\n";
      Failed.push_back(In.string());
    }
  }
  FinalizePackage();
  if (Failed.empty()) return 0;
  std::cerr << "pxrender: " << Failed.size() << " of " << Count << " form files failed:";
  for (const String& F : Failed) std::cerr << " " << F;
  std::cerr << "\n";
  return 1;
}
