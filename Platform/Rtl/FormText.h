// The text form format as a tree of values: parsing text into the tree and printing it back.
//
//   object Panel1: TPanel          (also `inherited` and `inline`; `object TPanel` when unnamed)
//     Width = 400                  integers, decimal or $hex, 64-bit
//     Ratio = 0.5                  floats; NAN, INF and -INF for the non-finite values
//     Caption = 'It''s'#13#10 +    strings: '' doubles a quote, #nn is a character code
//       'continued'                (UTF-8 in and out), + continues on the next line
//     Align = alClient             identifiers (also True / False, dotted names)
//     Options = [opA, opB]         sets of identifiers or ordinals
//     Lines.Strings = (            lists of values
//       'one'
//       'two')
//     Values = <                   collections of items
//       item
//         X = 1
//       end>
//     Data = {0A0B}                binary data in hex
//     object Child: TChild ... end nested objects after the properties
//   end
//
// Parsing raises EReadError "Line N: ..." for bad input. The input size and the nesting depth are
// bounded so that hostile input can neither exhaust the stack nor the memory.
#pragma once

#include <vector>

#include "Platform/Rtl/SysUtils.h"
#include "Platform/Rtl/Types.h"

namespace px {

enum class TFormValueKind { fvInteger, fvFloat, fvString, fvIdent, fvSet, fvList, fvCollection, fvBinary };
// "an integer", "a string", ... for read errors.
const char* FormValueKindName(TFormValueKind K);

struct TFormProperty;
struct TFormItem;

struct TFormValue {
  TFormValueKind Kind = TFormValueKind::fvInteger;
  Int64 Int = 0;
  bool IsHex = false;     // fvInteger written in hex: a 32-bit target takes it as a bit pattern
  double Float = 0;
  bool IsSingle = false;  // fvFloat printed with single precision
  String Str;             // fvString, fvIdent, fvBinary (the bytes)
  std::vector<TFormValue> Items;      // fvSet members (identifiers or integers), fvList items
  std::vector<TFormItem> CollItems;   // fvCollection items
  Integer Line = 0;

  static TFormValue Integer64(Int64 V);
  static TFormValue FloatValue(double V, bool Single = false);
  static TFormValue StringValue(const String& S);
  static TFormValue Ident(const String& S);
  static TFormValue OfKind(TFormValueKind K);
};

struct TFormProperty {
  String Name;  // may be dotted (Font.Size)
  TFormValue Value;
  Integer Line = 0;
};

struct TFormItem {
  std::vector<TFormProperty> Properties;
  Integer Line = 0;
};

enum class TFormObjectKind { okObject, okInherited, okInline };

struct TFormObject {
  TFormObjectKind Kind = TFormObjectKind::okObject;
  String Name;
  String ClassName;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
  Integer Line = 0;
};

constexpr size_t MaxFormTextSize = 16 * 1024 * 1024;
// Objects, lists, collections and items together.
constexpr int MaxFormNesting = 32;
// Objects in one text. Inserting a component notifies every component of its owner, so the cost
// of reading grows with the square of this number.
constexpr int MaxFormObjects = 10000;

TFormObject ParseFormText(const String& Text);
// Whether X, a double read for a Single, rounds to a finite Single; one just above the largest
// Single (its shortest text reads back a little larger) is clamped to it in place.
bool FitSingle(double& X);
String PrintFormText(const TFormObject& Root);
// A value as it stands after `Name = ` (multi-line values indented by Indent).
String PrintFormValue(const TFormValue& Value, int Indent = 0);

}  // namespace px
