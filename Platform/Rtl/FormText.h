// The text form format as a tree of values: parsing text into the tree and printing it back.
//
//   object Panel1: TPanel          (also `inherited` and `inline`; `object TPanel` when unnamed)
//     Width = 400                  integers, decimal or $hex, 64-bit
//     Ratio = 0.5                  floats; NAN, INF and -INF for the non-finite values; a suffix
//     Day = 45000.5d                 s (single), c (currency) or d (date) marks the float's type
//     Caption = 'It''s'#13#10 +    strings: '' doubles a quote, #nn is a character code
//       'continued'                (UTF-8 in and out), + continues on the next line
//     Align = alClient             identifiers (also True / False, dotted names)
//     Options = [opA, opB]         sets of identifiers or ordinals
//     Lines.Strings = (            lists of values
//       'one'
//       'two')
//     Values = <                   collections of items, each optionally with its
//       item                         order (item [0]), which is kept but not used here
//         X = 1
//       end>
//     Data = {0A0B}                binary data in hex
//     object Child: TChild ... end nested objects after the properties
//   end
//
// Names are identifiers: letters (also letters outside ASCII, in UTF-8), digits and '_'. Floats
// beyond the double range but within the extended range read as infinities; beyond that they are
// an error. Parsing raises EReadError "Line N: ..." for bad input. The input size and the nesting depth are
// bounded so that hostile input can neither exhaust the stack nor the memory.
#pragma once

#include <string_view>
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
  char Suffix = 0;        // fvFloat written with a type suffix: 's', 'c', 'd' or 0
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
  Integer Order = -1;  // the item's order as written (item [n]); -1 when none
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

// The length in bytes of the identifier letter that starts at Pos: an ASCII letter or '_', or a
// UTF-8 letter outside ASCII; 0 when there is none.
size_t IdentLetterLength(std::string_view S, size_t Pos);

TFormObject ParseFormText(const String& Text);
// Whether X, a double read for a Single, rounds to a finite Single; one just above the largest
// Single (its shortest text reads back a little larger) is clamped to it in place.
bool FitSingle(double& X);
String PrintFormText(const TFormObject& Root);
// A value as it stands after `Name = ` (multi-line values indented by Indent).
String PrintFormValue(const TFormValue& Value, int Indent = 0);

}  // namespace px
