// Custom streamed data: what a DefineProperties override sees.
//
//   void TLink::DefineProperties(TFiler* Filer) {
//     inherited::DefineProperties(Filer);
//     Filer->DefineProperty("ValueIndex", [this](TReader* R) { FValueIndex = R->ReadInteger(); },
//                           [this](TWriter* W) { W->WriteInteger(GetValue()->GetIndex()); },
//                           GetValue() != nullptr);
//   }
//
// The form reader calls DefineProperties with a TReader when it meets a property name that is not
// published; the TReader runs the read procedure of the definition with that name. The form
// writer calls it with a TWriter, which runs every write procedure whose HasData is true. A read
// procedure reads exactly the one value written (a list counts as one value); read errors raise
// EReadError with the line of the value.
#pragma once

#include <functional>
#include <vector>

#include "Platform/Rtl/FormText.h"
#include "Platform/Rtl/Object.h"
#include "Platform/Rtl/TypInfo.h"

namespace px {

class TReader;
class TWriter;
class TStream;
class TComponent;
class TPersistent;

using TReaderProc = std::function<void(TReader*)>;
using TWriterProc = std::function<void(TWriter*)>;
using TStreamProc = std::function<void(TStream*)>;

class TFiler : public TObject {
  PX_CLASS(TFiler, TObject)
 public:
  virtual void DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc WriteData, bool HasData) = 0;
  virtual void DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc WriteData,
                                    bool HasData) = 0;
  // The root component of the form being read or written (nil when there is none).
  TComponent* GetRoot() const { return FRoot; }

 protected:
  explicit TFiler(TComponent* Root) : FRoot(Root) {}
  TComponent* FRoot = nullptr;
};

class TReader : public TFiler {
  PX_CLASS(TReader, TFiler)
  PX_NO_FACTORY
 public:
  void DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc WriteData, bool HasData) override;
  void DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc WriteData, bool HasData) override;

  Integer ReadInteger();
  Int64 ReadInt64();
  double ReadFloat();   // also takes an integer
  Single ReadSingle();  // raises EReadError beyond the range of Single
  String ReadString();
  bool ReadBoolean();
  String ReadIdent();
  void ReadListBegin();
  void ReadListEnd();   // raises EReadError when items are left
  bool EndOfList() const;
  // The kind of the next value (EReadError at the end of a list).
  TFormValueKind NextValue() const;
  // The line of the next value, or of the property when nothing is left.
  Integer GetLine() const;

  // Used by the form reader: runs the definition named PropName on Instance against Value.
  // Returns false when Instance defines no property of that name.
  bool ReadDefinedProperty(TPersistent* Instance, const String& PropName, const TFormValue& Value);

 protected:
  explicit TReader(TComponent* Root) : TFiler(Root) {}

 private:
  struct TFrame {
    const TFormValue* Owner = nullptr;  // the list, or nil for the property's own value
    const std::vector<TFormValue>* Items = nullptr;
    size_t Pos = 0;
  };
  const TFormValue& Take(const char* Expected);
  [[noreturn]] void Fail(Integer Line, const String& Msg) const;

  String FWanted;
  bool FFound = false;
  const TFormValue* FValue = nullptr;
  std::vector<TFormValue> FTop;  // the property's value as a one-item frame
  std::vector<TFrame> FFrames;
};

class TWriter : public TFiler {
  PX_CLASS(TWriter, TFiler)
  PX_NO_FACTORY
 public:
  void DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc WriteData, bool HasData) override;
  void DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc WriteData, bool HasData) override;

  void WriteInteger(Int64 Value);
  void WriteFloat(double Value);
  void WriteSingle(Single Value);
  void WriteString(const String& Value);
  void WriteBoolean(bool Value);
  void WriteIdent(const String& Value);
  void WriteListBegin();
  void WriteListEnd();

  // Used by the form writer: collects the defined properties of Instance, each as one value,
  // with Prefix before its name.
  void WriteDefinedProperties(TPersistent* Instance, const String& Prefix, std::vector<TFormProperty>& Out);

 protected:
  explicit TWriter(TComponent* Root) : TFiler(Root) {}

 private:
  void Put(TFormValue V);
  std::vector<TFormValue> FTop;
  std::vector<TFormValue> FOpen;  // open lists, innermost last
  std::vector<TFormProperty>* FOut = nullptr;
  String FPrefix;
};

}  // namespace px
