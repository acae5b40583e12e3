/*
 * Exercises memory, string and file streams through the position they read and write at. A plain
 * read at the end returns fewer bytes, while the buffer calls raise when data runs short. The last
 * test copies between streams, saves the result to a temporary file named after the process id,
 * reads it back and removes it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Platform/Rtl/Streams.h"

using namespace px;

TEST(Streams, MemoryStreamReadWriteSeek) {
  std::unique_ptr<TMemoryStream> M(TMemoryStream::Create());
  M->WriteBuffer("abcdef", 6);
  EXPECT_EQ(M->GetSize(), 6);
  EXPECT_EQ(M->GetPosition(), 6);
  EXPECT_EQ(M->Seek(-2, TSeekOrigin::soEnd), 4);
  char B[8] = {};
  EXPECT_EQ(M->Read(B, 8), 2) << "a short read returns what is there";
  EXPECT_STREQ(B, "ef");
  EXPECT_EQ(M->Read(B, 8), 0);
  // Writing past the end grows the stream; the gap reads as zeros.
  M->SetPosition(8);
  M->WriteBuffer("z", 1);
  EXPECT_EQ(M->GetSize(), 9);
  EXPECT_EQ(M->Memory()[7], 0);
  M->SetSize(3);
  // The position stood at 9 after the write and is pulled back to the new end. Seeking by -4 from
  // 3 would then land on -1, hence the exception below.
  EXPECT_EQ(M->GetPosition(), 3);
  EXPECT_THROW(M->Seek(-4, TSeekOrigin::soCurrent), EArgumentOutOfRangeException);
  EXPECT_THROW(M->SetSize(-1), EArgumentOutOfRangeException);
  M->Clear();
  EXPECT_EQ(M->GetSize(), 0);
}

TEST(Streams, BufferCallsRaiseOnShortData) {
  std::unique_ptr<TStringStream> S(TStringStream::Create(String("abc")));
  char B[4];
  EXPECT_THROW(S->ReadBuffer(B, 4), EReadError);
  S->SetPosition(0);
  S->ReadBuffer(B, 3);
  EXPECT_EQ(String(B, 3), "abc");
  EXPECT_THROW(S->ReadBuffer(B, -1), EReadError);
  EXPECT_THROW(S->WriteBuffer(B, -1), EWriteError);
  S->SetPosition(1);
  EXPECT_EQ(S->ReadString(10), "bc");
  // ReadString has taken the two bytes left and stopped at the end, so this write appends.
  S->WriteString("de");
  EXPECT_EQ(S->DataString(), "abcde");
}

TEST(Streams, CopyFromAndFiles) {
  std::unique_ptr<TStringStream> Src(TStringStream::Create(String(100000, 'q') + "end"));
  std::unique_ptr<TMemoryStream> Dst(TMemoryStream::Create());
  EXPECT_EQ(Dst->CopyFrom(Src.get(), 0), 100003) << "count 0 copies the whole source from its start";
  Src->SetPosition(100000);
  EXPECT_EQ(Dst->CopyFrom(Src.get(), 3), 3);
  EXPECT_EQ(Dst->GetSize(), 100006);
  Src->SetPosition(100001);
  // From 100001 only 2 of the 100003 bytes remain, fewer than the 5 asked for.
  EXPECT_THROW(Dst->CopyFrom(Src.get(), 5), EReadError);

  auto Path = (std::filesystem::temp_directory_path() / ("px_streams_" + std::to_string(::getpid()))).string();
  Dst->SaveToFile(Path);
  std::unique_ptr<TMemoryStream> Back(TMemoryStream::Create());
  Back->LoadFromFile(Path);
  EXPECT_EQ(Back->GetSize(), Dst->GetSize());
  EXPECT_EQ(std::memcmp(Back->Memory(), Dst->Memory(), static_cast<size_t>(Dst->GetSize())), 0);
  {
    std::unique_ptr<TFileStream> F(TFileStream::Create(Path, TFileMode::fmOpenRead));
    EXPECT_EQ(F->GetSize(), 100006);
    char B[3];
    F->Seek(-3, TSeekOrigin::soEnd);
    F->ReadBuffer(B, 3);
    EXPECT_EQ(String(B, 3), "end");
    // The position is now at the end of the file, so even one byte is too many.
    EXPECT_THROW(F->ReadBuffer(B, 1), EReadError);
  }
  std::remove(Path.c_str());
  EXPECT_THROW(Back->LoadFromFile(Path), EFilerError);
  EXPECT_THROW(TFileStream::Create("/nonexistent/dir/x", TFileMode::fmCreate), EFilerError);
}
