// Byte streams: the abstract TStream, an in-memory stream, a string stream and a file stream.
//
// Read and Write move as many bytes as they can and return the count; ReadBuffer and WriteBuffer
// raise EReadError / EWriteError when the whole count cannot be moved.
#pragma once

#include <cstdio>
#include <vector>

#include "Platform/Rtl/Object.h"
#include "Platform/Rtl/TypInfo.h"

namespace px {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
  PX_CLASS(TStream, TObject)
 public:
  virtual Int64 Read(void* Buffer, Int64 Count) = 0;
  virtual Int64 Write(const void* Buffer, Int64 Count) = 0;
  // Returns the new position. Seeking before the start raises EArgumentOutOfRangeException.
  virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;

  Int64 GetPosition() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(Int64 Value) { Seek(Value, TSeekOrigin::soBeginning); }
  virtual Int64 GetSize();
  virtual void SetSize(Int64 NewSize);

  void ReadBuffer(void* Buffer, Int64 Count);
  void WriteBuffer(const void* Buffer, Int64 Count);
  // Copies Count bytes from the current position of Source; Count 0 copies the whole of Source
  // from its start. Returns the number of bytes copied.
  Int64 CopyFrom(TStream* Source, Int64 Count);

 protected:
  TStream() = default;
};

class TMemoryStream : public TStream {
  PX_CLASS(TMemoryStream, TStream)
 public:
  Int64 Read(void* Buffer, Int64 Count) override;
  Int64 Write(const void* Buffer, Int64 Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 GetSize() override { return static_cast<Int64>(FData.size()); }
  void SetSize(Int64 NewSize) override;

  Byte* Memory() { return FData.data(); }
  const Byte* Memory() const { return FData.data(); }
  void Clear();
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream);
  // Raise EFilerError naming the file when it cannot be read or written.
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName);

 protected:
  TMemoryStream() = default;
  std::vector<Byte> FData;
  Int64 FPosition = 0;
};

// A memory stream over the bytes of a string.
class TStringStream : public TMemoryStream {
  PX_CLASS(TStringStream, TMemoryStream)
 public:
  String GetDataString() const { return String(FData.begin(), FData.end()); }
  String DataString() const { return GetDataString(); }
  // Reads Count bytes (fewer at the end) from the current position.
  String ReadString(Int64 Count);
  void WriteString(const String& S) { WriteBuffer(S.data(), static_cast<Int64>(S.size())); }

 protected:
  explicit TStringStream(const String& S = String());
};

enum class TFileMode { fmCreate, fmOpenRead, fmOpenWrite, fmOpenReadWrite };

class TFileStream : public TStream {
  PX_CLASS(TFileStream, TStream)
  PX_NO_FACTORY
 public:
  Int64 Read(void* Buffer, Int64 Count) override;
  Int64 Write(const void* Buffer, Int64 Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  const String& GetFileName() const { return FFileName; }
  ~TFileStream() override;

 protected:
  // Raises EFilerError naming the file when it cannot be opened.
  TFileStream(const String& FileName, TFileMode Mode);

 private:
  String FFileName;
  std::FILE* FFile = nullptr;
};

}  // namespace px
