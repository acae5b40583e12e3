/*
 * Moves bytes between callers, memory and files. The base class builds sizing, exact transfers and
 * stream-to-stream copying on the virtual Read, Write and Seek, so a new stream must supply only
 * those three. The memory stream keeps a byte vector and a position that may lie beyond its end,
 * while the file stream leaves the position to the C library.
 */
#include "Platform/Rtl/Streams.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace px {

PX_IMPLEMENT_CLASS(TStream)
PX_IMPLEMENT_CLASS(TMemoryStream)
PX_IMPLEMENT_CLASS(TStringStream)
PX_IMPLEMENT_CLASS(TFileStream)

// ---- TStream ----

Int64 TStream::GetSize() {
  Int64 Pos = Seek(0, TSeekOrigin::soCurrent);
  Int64 Result = Seek(0, TSeekOrigin::soEnd);
  Seek(Pos, TSeekOrigin::soBeginning);
  return Result;
}

void TStream::SetSize(Int64) { throw EInvalidOperation("The size of a " + ClassName() + " cannot be changed"); }

void TStream::ReadBuffer(void* Buffer, Int64 Count) {
  if (Count < 0) throw EReadError("Stream read error: negative count");
  // A short read has already advanced the stream: with 4 bytes left and 10 requested, a memory
  // stream copies 4, moves to its end, and then the exception is raised.
  if (Count > 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, Int64 Count) {
  if (Count < 0) throw EWriteError("Stream write error: negative count");
  if (Count > 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

Int64 TStream::CopyFrom(TStream* Source, Int64 Count) {
  if (!Source) throw EArgumentException("CopyFrom: no source stream");
  if (Count == 0) {
    Source->SetPosition(0);
    Count = Source->GetSize();
  }
  if (Count < 0) throw EReadError("Stream read error: negative count");
  constexpr Int64 Chunk = 64 * 1024;
  // The buffer never exceeds 64 KiB; 150000 bytes go as 65536, 65536 and 18928. When a chunk
  // fails, the earlier ones stay written.
  std::vector<Byte> Buffer(static_cast<size_t>(std::min(Count, Chunk)));
  Int64 Left = Count;
  while (Left > 0) {
    Int64 N = std::min(Left, Chunk);
    Source->ReadBuffer(Buffer.data(), N);
    WriteBuffer(Buffer.data(), N);
    Left -= N;
  }
  return Count;
}

// ---- TMemoryStream ----

Int64 TMemoryStream::Read(void* Buffer, Int64 Count) {
  Int64 Size = GetSize();
  if (Count <= 0 || FPosition >= Size) return 0;
  Int64 N = std::min(Count, Size - FPosition);
  std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(N));
  FPosition += N;
  return N;
}

Int64 TMemoryStream::Write(const void* Buffer, Int64 Count) {
  if (Count <= 0) return 0;
  // Compared by subtraction because FPosition + Count could overflow before the test.
  if (Count > std::numeric_limits<Int64>::max() - FPosition) throw EWriteError("Stream write error: too large");
  Int64 End = FPosition + Count;
  // Writing past the end fills the gap with zeros: size 4, position 10 and 2 bytes give size 12,
  // with bytes 4 to 9 zero.
  if (End > GetSize()) FData.resize(static_cast<size_t>(End));
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = End;
  return Count;
}

Int64 TMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  Int64 Base = Origin == TSeekOrigin::soBeginning ? 0 : Origin == TSeekOrigin::soCurrent ? FPosition : GetSize();
  // Both tests avoid signed overflow. A position beyond the end is accepted: Read then returns 0
  // and Write extends the data.
  if ((Offset < 0 && Base + Offset < 0) || (Offset > 0 && Offset > std::numeric_limits<Int64>::max() - Base))
    throw EArgumentOutOfRangeException("Seek outside the stream");
  FPosition = Base + Offset;
  return FPosition;
}

void TMemoryStream::SetSize(Int64 NewSize) {
  if (NewSize < 0) throw EArgumentOutOfRangeException("Negative stream size");
  FData.resize(static_cast<size_t>(NewSize));
  if (FPosition > NewSize) FPosition = NewSize;
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
  Stream->SetPosition(0);
  Int64 Size = Stream->GetSize();
  std::vector<Byte> Data(static_cast<size_t>(Size));
  Stream->ReadBuffer(Data.data(), Size);
  // Replaced only after the whole read has succeeded, so a failed load keeps the old data.
  FData = std::move(Data);
  FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream* Stream) { Stream->WriteBuffer(FData.data(), GetSize()); }

void TMemoryStream::LoadFromFile(const String& FileName) {
  std::unique_ptr<TFileStream> F(TFileStream::Create(FileName, TFileMode::fmOpenRead));
  LoadFromStream(F.get());
}

void TMemoryStream::SaveToFile(const String& FileName) {
  std::unique_ptr<TFileStream> F(TFileStream::Create(FileName, TFileMode::fmCreate));
  SaveToStream(F.get());
}

// ---- TStringStream ----

TStringStream::TStringStream(const String& S) { FData.assign(S.begin(), S.end()); }

String TStringStream::ReadString(Int64 Count) {
  // With 5 bytes, position 3 and Count 10 this gives 2; a negative Count or a position past the
  // end gives 0.
  Int64 N = std::clamp<Int64>(Count, 0, GetSize() - std::min(FPosition, GetSize()));
  String Result(reinterpret_cast<const char*>(FData.data()) + std::min(FPosition, GetSize()), static_cast<size_t>(N));
  FPosition += N;
  return Result;
}

// ---- TFileStream ----

TFileStream::TFileStream(const String& FileName, TFileMode Mode) : FFileName(FileName) {
  // Only fmCreate makes a missing file, and it empties an existing one; both write modes share
  // r+b, which requires the file to exist.
  const char* M = Mode == TFileMode::fmCreate ? "w+b" : Mode == TFileMode::fmOpenRead ? "rb" : "r+b";
  FFile = std::fopen(FileName.c_str(), M);
  if (!FFile) throw EFilerError("Cannot open file \"" + FileName + "\"");
}

TFileStream::~TFileStream() {
  if (FFile) std::fclose(FFile);
}

Int64 TFileStream::Read(void* Buffer, Int64 Count) {
  // A negative count would become a huge size_t in the cast below.
  if (Count <= 0) return 0;
  return static_cast<Int64>(std::fread(Buffer, 1, static_cast<size_t>(Count), FFile));
}

Int64 TFileStream::Write(const void* Buffer, Int64 Count) {
  if (Count <= 0) return 0;
  return static_cast<Int64>(std::fwrite(Buffer, 1, static_cast<size_t>(Count), FFile));
}

Int64 TFileStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  int W = Origin == TSeekOrigin::soBeginning ? SEEK_SET : Origin == TSeekOrigin::soCurrent ? SEEK_CUR : SEEK_END;
  if (fseeko(FFile, static_cast<off_t>(Offset), W) != 0) throw EArgumentOutOfRangeException("Seek outside the file " + FFileName);
  return static_cast<Int64>(ftello(FFile));
}

}  // namespace px
