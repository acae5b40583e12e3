// pxrender run as a program: hostile form files fail with a message that names the file and line,
// a non-zero exit, no file left behind, in bounded time and memory; good files render.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Platform/Rtl/Streams.h"
#include "Platform/Vcl/Picture.h"

namespace {

namespace fs = std::filesystem;
using namespace px;

// What one run left behind. Exit holds the program's own code, or 128 plus the signal number if a
// signal ended it.
struct TRun {
  int Exit = -1;
  String Out, Err;
  double Seconds = 0;
  long MaxRssKb = 0;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
String Slurp(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// Runs pxrender with Args in Dir; a run past the time limit is killed (and fails the test).
TRun RunRender(const std::vector<String>& Args, const fs::path& Dir, int LimitSeconds = 60) {
  // The output goes to files, so the child cannot block on a full pipe while the parent only
  // polls. They lie in Dir and are removed before returning, which keeps them out of later
  // listings. Dir should be absolute, because the child opens them after its chdir.
  fs::path OutFile = Dir / ".stdout", ErrFile = Dir / ".stderr";
  auto Start = std::chrono::steady_clock::now();
  pid_t Pid = fork();
  if (Pid == 0) {
    // The child leaves through _exit on failure, so that the test program's exit handlers and
    // buffered output are not run a second time. 126 means the setup failed, 127 that the program
    // could not be started.
    if (chdir(Dir.c_str()) != 0) _exit(126);
    FILE* O = std::freopen(OutFile.c_str(), "w", stdout);
    FILE* E = std::freopen(ErrFile.c_str(), "w", stderr);
    if (!O || !E) _exit(126);
    // Keeps the leak checker's list of suppressions out of the captured stderr.
    setenv("LSAN_OPTIONS", "print_suppressions=0", 1);
    // execv takes pointers to non-const char but does not write through them. The strings in Args
    // outlive the call, and the list has to end with a null pointer.
    std::vector<char*> Argv{const_cast<char*>(PX_RENDER)};
    for (const String& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
    Argv.push_back(nullptr);
    execv(PX_RENDER, Argv.data());
    _exit(127);
  }
  TRun R;
  int Status = 0;
  rusage Usage{};
  for (;;) {
    // WNOHANG returns 0 while the child runs, which lets the loop check the time every 5 ms. wait4
    // also reports this one child's resource use, where getrusage would give the maximum over all
    // children so far.
    pid_t Done = wait4(Pid, &Status, WNOHANG, &Usage);
    if (Done == Pid) break;
    if (std::chrono::steady_clock::now() - Start > std::chrono::seconds(LimitSeconds)) {
      kill(Pid, SIGKILL);
      // After the kill this wait blocks, so the child is reaped and Status and Usage are filled
      // before they are read below.
      wait4(Pid, &Status, 0, &Usage);
      ADD_FAILURE() << "pxrender took more than " << LimitSeconds << " s";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  R.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  // A crash therefore cannot pass for an ordinary failure: SIGKILL, for example, gives 128 + 9 =
  // 137.
  R.Exit = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
  // Linux reports the peak resident size in kilobytes.
  R.MaxRssKb = Usage.ru_maxrss;
  R.Out = Slurp(OutFile);
  R.Err = Slurp(ErrFile);
  fs::remove(OutFile);
  fs::remove(ErrFile);
  return R;
}

// A fresh, empty folder for one run.
fs::path FreshDir(const String& Name) {
  // The deletion below reaches only this run's own subfolder. Names must differ between tests, or
  // one would erase the files of another.
  fs::path D = fs::path(std::getenv("PX_TEST_OUTPUT") ? std::getenv("PX_TEST_OUTPUT") : "/tmp") / "pxrender" / Name;
  fs::remove_all(D);
  fs::create_directories(D);
  return D;
}

// Bare names of all entries at any depth, folders included. Sorted, because directory iteration
// has no defined order.
std::vector<String> FilesIn(const fs::path& D) {
  std::vector<String> R;
  for (const auto& E : fs::recursive_directory_iterator(D)) R.push_back(E.path().filename().string());
  std::sort(R.begin(), R.end());
  return R;
}

void Write(const fs::path& P, const String& Text) { std::ofstream(P, std::ios::binary) << Text; }

String Hex(const String& Bytes) {
  static const char* H = "0123456789ABCDEF";
  String S;
  // The bytes are taken as unsigned: a negative char would make c >> 4 a negative index.
  for (unsigned char c : Bytes) {
    S += H[c >> 4];
    S += H[c & 15];
  }
  return S;
}

// A 4 x 4 PNG with a text chunk after its header that declares 2 GB and holds 6 KB.
String PngWithHugeChunk() {
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->SetSize(4, 4);
  std::unique_ptr<TMemoryStream> S(TMemoryStream::Create());
  B->SaveToStream(S.get());
  String Png(reinterpret_cast<const char*>(S->Memory()), static_cast<size_t>(S->GetSize()));
  // The length 4 is passed explicitly because the literal ends in a zero byte, where the String
  // would otherwise stop. The chunk has no CRC and holds 7 + 1 + 6000 = 6008 bytes, far fewer than
  // the 0x7FFFFF00 declared.
  String Chunk = String("\x7F\xFF\xFF\x00", 4) + "tEXt" + "Comment" + String(1, '\0') + String(6000, 'x');
  // The first 33 bytes are the PNG signature (8) and the complete IHDR chunk (25), which must come
  // first.
  return Png.substr(0, 33) + Chunk + Png.substr(33);
}

const char* Form(const char* Body) {
  static String S;
  S = String("object F: TForm\n  Width = 200\n  Height = 100\n") + Body + "end\n";
  return S.c_str();
}

TEST(PxRender, HostileFormsFailClearlyAndLeaveNothing) {
  String Deep = "object F: TForm\n";
  for (int i = 0; i < 40; ++i) Deep += "object TPanel\n";
  String Garbage;
  // A fixed sequence, the same in each run. The factor is odd, so every stretch of 256 bytes
  // contains each byte value once.
  for (int i = 0; i < 4096; ++i) Garbage += static_cast<char>((i * 7919 + 13) % 256);
  const String Png = PngWithHugeChunk();
  // Picture data as a form file stores it: a length byte, the class name of that length, here 7
  // for TBitmap, then the image itself.
  const String Picture = String(1, 7) + "TBitmap" + Png;
  struct TCase {
    String Name;
    String Text;
    String Message;  // after "name.dfm"
  };
  // The cases fail at different stages: some in the text, such as an integer too large for any
  // type or one (2^32) too large only for 32 bits, some in a property's value, and the sizes only
  // after the form was read. Those last messages carry no line number, and they show a negative
  // size as 0.
  const std::vector<TCase> Cases = {
      {"nesting", Deep, ":33: nesting deeper than 32 levels"},
      {"integer", Form("  Left = 99999999999999999999\n"), ":4: integer overflow"},
      {"int32", Form("  Left = 4294967296\n"), ":4: property Left: integer 4294967296 out of range"},
      {"nan-axis",
       Form("  object P: TPXChartPanel\n    BottomAxis.Minimum = NAN\n    BottomAxis.Maximum = INF\n  end\n"),
       ":5: error reading BottomAxis.Minimum"},
      {"zero", "object F: TForm\n  Width = 0\n  Height = 0\nend\n", ": form size 0 x 0"},
      {"negative", "object F: TForm\n  Width = -20\n  Height = 10\nend\n", ": form size 0 x 10"},
      {"client-negative", "object F: TForm\n  ClientWidth = 10\n  ClientHeight = -10\nend\n", ": form size 10 x 0"},
      {"huge", "object F: TForm\n  ClientWidth = 30000\n  ClientHeight = 30000\nend\n",
       ": form size 30000 x 30000 is larger than an image may be"},
      {"too-wide", "object F: TForm\n  Width = 40000\n  Height = 1\nend\n", ": form size 40000 x 1 is larger"},
      {"unknown-class", Form("  object X: TNoSuchControl\n  end\n"), ":4: class TNoSuchControl not found"},
      {"unknown-property", Form("  Colour = clRed\n"), ":4: unknown property Colour of TForm"},
      {"not-a-form", "object P: TPanel\nend\n", ":1: the root object is a TPanel, not a form"},
      {"unterminated", Form("  Caption = 'never closed\n"), ":4: unterminated string"},
      {"garbage", Garbage, ":1: bad character"},
      {"empty", "", ":1: expected 'object' but found end of text"},
      {"huge-chunk",
       Form(("  object P: TPXChartPanel\n    Header.Image.Data = {" + Hex(Picture) + "}\n  end\n").c_str()),
       ":5: error reading Header.Image.Data: Malformed PNG image"},
      {"self-parent", Form("  object P: TPanel\n    inherited P: TPanel\n    end\n  end\n"),
       ":5: component P cannot be its own parent"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    fs::path Dir = FreshDir(C.Name);
    Write(Dir / (C.Name + ".dfm"), C.Text);
    TRun R = RunRender({"--out", "images", C.Name + ".dfm"}, Dir);
    EXPECT_EQ(R.Exit, 1) << R.Err;
    EXPECT_NE(R.Err.find(C.Name + ".dfm" + C.Message), String::npos) << R.Err;
    EXPECT_NE(R.Err.find("1 of 1 form files failed: " + C.Name + ".dfm"), String::npos) << R.Err;
    // Nothing written: only the input is there (and the empty image folder).
    std::vector<String> Expected{C.Name + ".dfm", "images"};
    // Sorted like the listing, since the case's name may come before or after "images".
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(FilesIn(Dir), Expected);
    // Far below what the image or the chunk would need (the sanitizers take their share).
    EXPECT_LT(R.MaxRssKb, 400 * 1024);
    // Well under the 60 seconds after which RunRender kills the program. As for memory, 30000 x
    // 30000 pixels of 4 bytes would take 3.6 GB against the 400 MB allowed above.
    EXPECT_LT(R.Seconds, 30);
  }
}

TEST(PxRender, ManyFilesRenderTheGoodOnesAndNameTheBadOnes) {
  fs::path Dir = FreshDir("many");
  Write(Dir / "good.dfm", "object F: TForm\n  Width = 64\n  Height = 48\n  Color = clRed\nend\n");
  Write(Dir / "bad.dfm", "object F: TForm\n  Width = x\nend\n");
  Write(Dir / "also-good.dfm", "object AppForm: TMainForm\n  ClientWidth = 30\n  ClientHeight = 20\nend\n");
  // missing.dfm is deliberately not created. The good file after the two bad ones shows that a
  // failure does not stop the rest.
  TRun R = RunRender({"--out", "out", "good.dfm", "bad.dfm", "missing.dfm", "also-good.dfm"}, Dir);
  // A single failed file is enough for a failing exit code, even though the other images are
  // written.
  EXPECT_EQ(R.Exit, 1);
  EXPECT_NE(R.Err.find("[1/4] good.dfm\n"), String::npos) << R.Err;
  EXPECT_NE(R.Err.find("[4/4] also-good.dfm\n"), String::npos) << R.Err;
  EXPECT_NE(R.Err.find("bad.dfm:2: property Width: expected an integer"), String::npos) << R.Err;
  EXPECT_NE(R.Err.find("missing.dfm: cannot open the file"), String::npos) << R.Err;
  EXPECT_NE(R.Err.find("also-good.dfm: note: class TMainForm is not known; reading it as a TForm"), String::npos)
      << R.Err;
  EXPECT_NE(R.Err.find("2 of 4 form files failed: bad.dfm missing.dfm\n"), String::npos) << R.Err;
  // No image may exist for a form that failed, not even an empty one.
  EXPECT_EQ(FilesIn(Dir / "out"), (std::vector<String>{"also-good.png", "good.png"}));
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->LoadFromFile((Dir / "out" / "good.png").string());
  EXPECT_EQ(B->GetWidth(), 64);
  EXPECT_EQ(B->GetCanvas()->GetPixel(10, 10), clRed);
  B->LoadFromFile((Dir / "out" / "also-good.png").string());
  EXPECT_EQ(B->GetWidth(), 30);
  EXPECT_EQ(B->GetHeight(), 20);
}

TEST(PxRender, OptionsSizeOutputHelpAndVersion) {
  fs::path Dir = FreshDir("options");
  Write(Dir / "form.dfm", "object F: TForm\n  Width = 64\n  Height = 48\nend\n");
  // --size takes precedence over the form's own 64 x 48.
  TRun R = RunRender({"--size", "120x90", "-o", "named.png", "form.dfm"}, Dir);
  EXPECT_EQ(R.Exit, 0) << R.Err;
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->LoadFromFile((Dir / "named.png").string());
  EXPECT_EQ(B->GetWidth(), 120);
  EXPECT_EQ(B->GetHeight(), 90);
  // The --name=value spelling. A size of 0 is well formed, so it gets past the command line and
  // fails as a form, with exit 1; -3x4 further down is refused as an argument, with exit 2.
  R = RunRender({"--output=again.png", "--size=0x5", "form.dfm"}, Dir);
  EXPECT_EQ(R.Exit, 1);
  EXPECT_NE(R.Err.find("form.dfm: form size 0 x 5"), String::npos) << R.Err;
  EXPECT_FALSE(fs::exists(Dir / "again.png"));

  R = RunRender({"--help"}, Dir);
  EXPECT_EQ(R.Exit, 0);
  for (const char* Option : {"--out DIR", "--output IMAGE", "--size WxH", "--help", "--version"})
    EXPECT_NE(R.Out.find(Option), String::npos) << Option << "\n" << R.Out;
  R = RunRender({"--version"}, Dir);
  EXPECT_EQ(R.Exit, 0);
  // rfind with start 0 can match only at the very beginning, so this tests for a prefix.
  EXPECT_EQ(R.Out.rfind("pxrender ", 0), 0u) << R.Out;

  // Bad command lines: exit 2 with the reason and the usage, nothing rendered.
  struct TBad {
    std::vector<String> Args;
    const char* Why;
  } Bad[] = {
      {{}, "no form file given"},
      {{"--size", "12", "form.dfm"}, "--size takes WIDTHxHEIGHT, not '12'"},
      {{"--size", "-3x4", "form.dfm"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "99999999999x4", "form.dfm"}, "--size takes WIDTHxHEIGHT"},
      {{"--frobnicate", "form.dfm"}, "unknown option --frobnicate"},
      {{"-o", "x.png", "form.dfm", "form.dfm"}, "--output takes one form file, not 2"},
      {{"form.dfm", "--out"}, "--out needs a value"},
  };
  for (const TBad& C : Bad) {
    TRun Run = RunRender(C.Args, Dir);
    EXPECT_EQ(Run.Exit, 2) << C.Why;
    EXPECT_NE(Run.Err.find(C.Why), String::npos) << Run.Err;
    EXPECT_NE(Run.Err.find("usage: pxrender"), String::npos) << Run.Err;
  }
  // named.png stems from the first run above; the refused command lines added nothing.
  EXPECT_EQ(FilesIn(Dir), (std::vector<String>{"form.dfm", "named.png"}));
}

TEST(PxRender, TheIdeExampleRendersWithANote) {
  fs::path Dir = FreshDir("ide");
  // The input lies outside Dir, so the output folder is given explicitly and the image takes the
  // input's base name.
  TRun R = RunRender({"--out", Dir.string(), String(PX_EXAMPLES) + "/ide-form.dfm"}, Dir);
  EXPECT_EQ(R.Exit, 0) << R.Err;
  EXPECT_NE(R.Err.find("ide-form.dfm: note: class TForm1 is not known; reading it as a TForm"), String::npos)
      << R.Err;
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->LoadFromFile((Dir / "ide-form.png").string());
  // The image has the form's client size, without any window frame.
  EXPECT_EQ(B->GetWidth(), 480);
  EXPECT_EQ(B->GetHeight(), 300);
}

}  // namespace
