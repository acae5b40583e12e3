/*
 * Feeds values of a form tree to the read procedures that objects define, and collects what their
 * write procedures produce into form properties. While reading, a stack of frames marks the
 * position in each open list, with the property's value itself as the bottom frame. While writing,
 * a matching stack holds the lists still open, and a list joins its parent when it ends. Both
 * directions start from one entry call that runs the object's DefineProperties, and definitions
 * made outside such a call are ignored. After each procedure without a binary stream, the stacks
 * show whether it handled exactly one value.
 */
#include "Platform/Rtl/Filer.h"

#include "Platform/Rtl/Format.h"

#include <cmath>
#include <limits>

#include "Platform/Rtl/Classes.h"
#include "Platform/Rtl/Streams.h"

namespace px {

PX_IMPLEMENT_CLASS(TFiler)
PX_IMPLEMENT_CLASS(TReader)
PX_IMPLEMENT_CLASS(TWriter)


// ---- TReader ----

void TReader::Fail(Integer Line, const String& Msg) const {
  throw EReadError("Line " + std::to_string(Line) + ": " + Msg);
}

// Sets the wanted name and lets the instance run through its definitions; the matching one reads
// the value and sets FFound. The value is borrowed from the caller, not owned.
bool TReader::ReadDefinedProperty(TPersistent* Instance, const String& PropName, const TFormValue& Value) {
  FWanted = PropName;
  FFound = false;
  FValue = &Value;
  Instance->DefineProperties(this);
  FValue = nullptr;
  return FFound;
}

void TReader::DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc, bool) {
  // The first match wins: once FFound is set, later definitions of the same name are skipped.
  if (FFound || !FValue || !ReadData || !SameText(Name, FWanted)) return;
  FFound = true;
  FTop.assign(1, *FValue);
  // Wrapping the value in a one-item frame lets a plain value and a list go through the same Take.
  FFrames.assign(1, TFrame{nullptr, &FTop, 0});
  ReadData(this);
  // One frame left means each list begun was ended, and Pos 1 means the value was taken. A
  // procedure that reads nothing leaves Pos at 0 and is refused.
  if (FFrames.size() != 1) Fail(FValue->Line, "property " + Name + ": list not closed by its reader");
  if (FFrames.back().Pos != 1) Fail(FValue->Line, "property " + Name + ": value not read");
}

void TReader::DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc, bool) {
  if (FFound || !FValue || !ReadData || !SameText(Name, FWanted)) return;
  FFound = true;
  if (FValue->Kind != TFormValueKind::fvBinary)
    Fail(FValue->Line, "property " + Name + ": expected binary data but found " + FormValueKindName(FValue->Kind));
  std::unique_ptr<TMemoryStream> S(TMemoryStream::Create());
  S->WriteBuffer(FValue->Str.data(), static_cast<Int64>(FValue->Str.size()));
  // Writing left the position at the end, so without this the procedure would find no data.
  S->SetPosition(0);
  ReadData(S.get());
}

// Tries the next item, then the list that has run out, then the property itself; 0 when nothing is
// being read.
Integer TReader::GetLine() const {
  if (FFrames.empty()) return FValue ? FValue->Line : 0;
  const TFrame& F = FFrames.back();
  if (F.Pos < F.Items->size()) return (*F.Items)[F.Pos].Line;
  return F.Owner ? F.Owner->Line : FValue ? FValue->Line : 0;
}

// No open frame counts as an end, so a read outside a definition raises an error instead of
// indexing an empty stack.
bool TReader::EndOfList() const { return FFrames.empty() || FFrames.back().Pos >= FFrames.back().Items->size(); }

TFormValueKind TReader::NextValue() const {
  if (EndOfList()) Fail(GetLine(), "expected a value but found the end of the list");
  return (*FFrames.back().Items)[FFrames.back().Pos].Kind;
}

const TFormValue& TReader::Take(const char* Expected) {
  if (EndOfList()) Fail(GetLine(), String("expected ") + Expected + " but found the end of the list");
  TFrame& F = FFrames.back();
  // The position moves before the caller checks the kind. The reference points into the value
  // tree, not into the frame, so pushing frames leaves it valid.
  return (*F.Items)[F.Pos++];
}

Int64 TReader::ReadInt64() {
  const TFormValue& V = Take("an integer");
  if (V.Kind != TFormValueKind::fvInteger) Fail(V.Line, String("expected an integer but found ") + FormValueKindName(V.Kind));
  return V.Int;
}

Integer TReader::ReadInteger() {
  const TFormValue& V = Take("an integer");
  if (V.Kind != TFormValueKind::fvInteger) Fail(V.Line, String("expected an integer but found ") + FormValueKindName(V.Kind));
  // Hex digits give the bit pattern: hex FFFFFFFF reads as -1, while decimal 4294967295 fails the
  // range check below.
  if (V.IsHex && static_cast<UInt64>(V.Int) <= 0xFFFFFFFFu) return static_cast<Integer>(static_cast<uint32_t>(V.Int));
  if (V.Int < std::numeric_limits<Integer>::min() || V.Int > std::numeric_limits<Integer>::max())
    Fail(V.Line, "integer " + std::to_string(V.Int) + " out of range");
  return static_cast<Integer>(V.Int);
}

double TReader::ReadFloat() {
  const TFormValue& V = Take("a floating-point number");
  if (V.Kind == TFormValueKind::fvFloat) return V.Float;
  if (V.Kind == TFormValueKind::fvInteger) return static_cast<double>(V.Int);
  if (V.Kind == TFormValueKind::fvIdent) {
    if (SameText(V.Str, "NAN")) return std::numeric_limits<double>::quiet_NaN();
    if (SameText(V.Str, "INF")) return std::numeric_limits<double>::infinity();
    if (SameText(V.Str, "-INF")) return -std::numeric_limits<double>::infinity();
  }
  Fail(V.Line, String("expected a floating-point number but found ") + FormValueKindName(V.Kind));
}

Single TReader::ReadSingle() {
  // Taken first, because ReadFloat moves past the value and an error would then name the line of
  // what follows.
  Integer Line = GetLine();
  double D = ReadFloat();
  if (!FitSingle(D)) Fail(Line, "floating-point number out of range for Single");
  return static_cast<Single>(D);
}

String TReader::ReadString() {
  const TFormValue& V = Take("a string");
  if (V.Kind != TFormValueKind::fvString) Fail(V.Line, String("expected a string but found ") + FormValueKindName(V.Kind));
  return V.Str;
}

bool TReader::ReadBoolean() {
  const TFormValue& V = Take("True or False");
  if (V.Kind == TFormValueKind::fvIdent) {
    if (SameText(V.Str, "True")) return true;
    if (SameText(V.Str, "False")) return false;
  }
  Fail(V.Line, "expected True or False");
}

String TReader::ReadIdent() {
  const TFormValue& V = Take("an identifier");
  if (V.Kind != TFormValueKind::fvIdent) Fail(V.Line, String("expected an identifier but found ") + FormValueKindName(V.Kind));
  return V.Str;
}

void TReader::ReadListBegin() {
  const TFormValue& V = Take("a list");
  if (V.Kind != TFormValueKind::fvList) Fail(V.Line, String("expected a list but found ") + FormValueKindName(V.Kind));
  // Take has already moved the outer frame past this list, so after ReadListEnd reading goes on
  // with the item behind it.
  FFrames.push_back(TFrame{&V, &V.Items, 0});
}

void TReader::ReadListEnd() {
  // The bottom frame is the property's own value, which ReadListBegin did not open.
  if (FFrames.size() < 2) Fail(GetLine(), "no list to end");
  if (!EndOfList()) Fail(GetLine(), "expected the end of the list");
  FFrames.pop_back();
}

// ---- TWriter ----

void TWriter::WriteDefinedProperties(TPersistent* Instance, const String& Prefix, std::vector<TFormProperty>& Out) {
  FOut = &Out;
  FPrefix = Prefix;
  // Also runs on an exception, so no pointer to the caller's vector is kept.
  auto Reset = Finally([this] { FOut = nullptr; });
  Instance->DefineProperties(this);
}

void TWriter::DefineProperty(const String& Name, TReaderProc, TWriterProc WriteData, bool HasData) {
  if (!FOut || !HasData || !WriteData) return;
  // Drops what an earlier procedure left behind when it raised.
  FTop.clear();
  FOpen.clear();
  WriteData(this);
  if (!FOpen.empty()) throw EWriteError("Property " + Name + ": list not closed by its writer");
  if (FTop.size() != 1)
    throw EWriteError("Property " + Name + " wrote " + std::to_string(FTop.size()) + " values instead of one");
  FOut->push_back(TFormProperty{FPrefix + Name, std::move(FTop[0]), 0});
}

void TWriter::DefineBinaryProperty(const String& Name, TStreamProc, TStreamProc WriteData, bool HasData) {
  if (!FOut || !HasData || !WriteData) return;
  std::unique_ptr<TMemoryStream> S(TMemoryStream::Create());
  WriteData(S.get());
  TFormValue V = TFormValue::OfKind(TFormValueKind::fvBinary);
  V.Str.assign(reinterpret_cast<const char*>(S->Memory()), static_cast<size_t>(S->GetSize()));
  FOut->push_back(TFormProperty{FPrefix + Name, std::move(V), 0});
}

void TWriter::Put(TFormValue V) {
  if (!FOpen.empty())
    FOpen.back().Items.push_back(std::move(V));
  else
    FTop.push_back(std::move(V));
}

void TWriter::WriteInteger(Int64 Value) { Put(TFormValue::Integer64(Value)); }
void TWriter::WriteFloat(double Value) { Put(TFormValue::FloatValue(Value)); }
void TWriter::WriteSingle(Single Value) { Put(TFormValue::FloatValue(Value, true)); }
void TWriter::WriteString(const String& Value) { Put(TFormValue::StringValue(Value)); }
void TWriter::WriteBoolean(bool Value) { Put(TFormValue::Ident(Value ? "True" : "False")); }

void TWriter::WriteIdent(const String& Value) {
  if (!IsValidIdent(Value)) throw EWriteError("'" + Value + "' is not an identifier");
  Put(TFormValue::Ident(Value));
}

void TWriter::WriteListBegin() { FOpen.push_back(TFormValue::OfKind(TFormValueKind::fvList)); }

void TWriter::WriteListEnd() {
  if (FOpen.empty()) throw EWriteError("WriteListEnd without WriteListBegin");
  // Taken off the stack before Put, which would otherwise add the list to itself. Begin, 1, 2, end
  // leaves FTop with a single list of two items.
  TFormValue L = std::move(FOpen.back());
  FOpen.pop_back();
  Put(std::move(L));
}

}  // namespace px
