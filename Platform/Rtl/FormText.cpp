/*
 * Turns form text into a tree of objects, properties and values, and prints such a tree back as
 * text. Parsing is recursive descent over a lexer that holds one token: the constructor loads the
 * first token, and the parse methods look at it and replace it as they consume input. Position,
 * line, nesting depth and object count are shared by lexer and parser, so a parser instance serves
 * one text, and a failure ends it with EReadError. Printing is a set of mutually recursive
 * functions that append to one string. IdentLetterLength and FitSingle hold the rules for
 * identifier letters and single range.
 */
#include "Platform/Rtl/FormText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace px {

// Kind keeps its default here, and ParseValue leaves it alone for integer tokens too, so a new
// TFormValue has to start out as an integer.
TFormValue TFormValue::Integer64(Int64 V) {
  TFormValue R;
  R.Int = V;
  return R;
}

// Single is only recorded. V keeps its full double precision in the tree and is narrowed when
// PrintFloat writes it.
TFormValue TFormValue::FloatValue(double V, bool Single) {
  TFormValue R = OfKind(TFormValueKind::fvFloat);
  R.Float = V;
  R.IsSingle = Single;
  return R;
}

TFormValue TFormValue::StringValue(const String& S) {
  TFormValue R = OfKind(TFormValueKind::fvString);
  R.Str = S;
  return R;
}

// S is stored unchecked and later printed without quotes, so it must already be a valid identifier
// for the text to be readable again.
TFormValue TFormValue::Ident(const String& S) {
  TFormValue R = OfKind(TFormValueKind::fvIdent);
  R.Str = S;
  return R;
}

TFormValue TFormValue::OfKind(TFormValueKind K) {
  TFormValue R;
  R.Kind = K;
  return R;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// K must be given in lower case letters. Setting bit 0x20 folds an upper case ASCII letter in S to
// lower case, so "Object" and "OBJECT" both match "object".
bool SameKeyword(const String& S, const char* K) {
  size_t n = std::strlen(K);
  if (S.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if ((S[i] | 0x20) != K[i]) return false;
  return true;
}

// Splits the code into six-bit groups behind a lead byte that tells the length: $20AC becomes E2
// 82 AC. Codes above $10FFFF and lone surrogates would give malformed bytes; LexString rejects
// both before calling.
void AppendUtf8(String& S, uint32_t Code) {
  if (Code < 0x80) {
    S += static_cast<char>(Code);
  } else if (Code < 0x800) {
    S += static_cast<char>(0xC0 | (Code >> 6));
    S += static_cast<char>(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    S += static_cast<char>(0xE0 | (Code >> 12));
    S += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    S += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    S += static_cast<char>(0xF0 | (Code >> 18));
    S += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    S += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    S += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

enum class TTokenKind { tEOF, tIdent, tInteger, tFloat, tString, tSymbol };

// Kind decides which fields count: Text for identifiers, strings and symbols, Int and Hex for
// integers, Float and Suffix for floats. Suffix is a lower case letter, or 0 when the number had
// none.
struct TToken {
  TTokenKind Kind = TTokenKind::tEOF;
  String Text;  // identifier, decoded string, or the symbol
  Int64 Int = 0;
  bool Hex = false;
  double Float = 0;
  char Suffix = 0;
  Integer Line = 1;
};

// Between calls FTok is the next token not yet consumed and FPos stands just behind it. Each parse
// method starts on the first token of its construct and leaves FTok on the first token after it.
class TFormParser {
 public:
  explicit TFormParser(const String& Text) : FText(Text) {
    if (FText.size() > MaxFormTextSize)
      throw EReadError("Form text too large (" + std::to_string(FText.size()) + " bytes)");
    // A UTF-8 byte order mark is skipped, since its bytes are neither blanks nor identifier
    // letters and would fail as a bad character.
    if (FText.compare(0, 3, "\xEF\xBB\xBF") == 0) FPos = 3;
    Advance();
  }

  TFormObject ParseRoot() {
    TFormObject Root = ParseObject();
    // Text after the root's 'end' is an error, so a form text holds exactly one root object.
    if (FTok.Kind != TTokenKind::tEOF) Error("end of text", Describe());
    return Root;
  }

 private:
  // Only a reference is held, so the text must outlive the parser.
  const String& FText;
  size_t FPos = 0;
  Integer FLine = 1;
  TToken FTok;
  int FDepth = 0;
  int FObjects = 0;

  [[noreturn]] void Fail(Integer Line, const String& Msg) {
    throw EReadError("Line " + std::to_string(Line) + ": " + Msg);
  }
  // Reports at the line of the current token. Unterminated constructs call Fail with the line they
  // were opened on instead, because the current token is then at the end of the text.
  [[noreturn]] void Error(const String& Expected, const String& Found) {
    Fail(FTok.Line, "expected " + Expected + " but found " + Found);
  }

  String Describe() const {
    switch (FTok.Kind) {
      case TTokenKind::tEOF:
        return "end of text";
      case TTokenKind::tIdent:
        return "'" + FTok.Text.substr(0, 40) + "'";
      case TTokenKind::tInteger:
      case TTokenKind::tFloat:
        return "a number";
      case TTokenKind::tString:
        return "a string";
      case TTokenKind::tSymbol:
        return "'" + FTok.Text + "'";
    }
    return "?";
  }

  // Past the end this gives '\0', which is no digit, letter or quote, so the scanning loops stop
  // there without bounds checks of their own.
  char Peek(size_t Ahead = 0) const { return FPos + Ahead < FText.size() ? FText[FPos + Ahead] : '\0'; }
  size_t LetterAt(size_t Ahead = 0) const { return IdentLetterLength(FText, FPos + Ahead); }
  bool IdentCharAt(size_t Ahead = 0) const { return LetterAt(Ahead) > 0 || IsDigit(Peek(Ahead)); }
  bool AtEnd() const { return FPos >= FText.size(); }

  // The one place where FLine moves. Quoted strings refuse line breaks and LexBinary skips its
  // blanks through here, so no newline is passed uncounted. Only '\n' counts, which makes a CR LF
  // pair one line.
  void SkipBlanks() {
    while (!AtEnd()) {
      char c = FText[FPos];
      if (c == '\n') {
        ++FLine;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        break;
      }
      ++FPos;
    }
  }

  // Objects, lists, collections and collection items each take a level, so a collection within an
  // item costs two. The limit bounds the recursion of ParseObject and ParseValue, and so the stack
  // that a deeply nested text can use. A throw skips Leave, which does no harm because the parser
  // is not used afterwards.
  void Enter(Integer Line) {
    if (++FDepth > MaxFormNesting)
      Fail(Line, "nesting deeper than " + std::to_string(MaxFormNesting) + " levels");
  }
  void Leave() { --FDepth; }

  // ---- lexer ----

  void Advance() {
    SkipBlanks();
    // Starting from a fresh token keeps Hex or Suffix of the previous one from leaking into this
    // one. Its default kind is tEOF, so the return at the end of the text needs no further work.
    FTok = TToken();
    FTok.Line = FLine;
    if (AtEnd()) return;
    char c = Peek();
    // A minus directly before a letter starts an identifier, which is how -INF is read. Before a
    // digit or '$' it starts a number, and anywhere else it is a bad character.
    if (LetterAt() > 0 || (c == '-' && LetterAt(1) > 0)) {
      LexIdent();
    } else if (IsDigit(c) || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
      LexNumber();
    } else if (c == '$') {
      LexHex(false);
    } else if (c == '\'' || c == '#') {
      LexString();
    } else if (std::strchr("=:[](){}<>,+", c)) {
      FTok.Kind = TTokenKind::tSymbol;
      FTok.Text = String(1, c);
      ++FPos;
    } else {
      unsigned char u = static_cast<unsigned char>(c);
      Fail(FLine, u >= 32 && u < 127 ? "bad character '" + String(1, c) + "'"
                                     : "bad character #" + std::to_string(u));
    }
  }

  // Takes a dotted name such as Font.Size as a single token. Each part must start with a letter,
  // so "Font.1" and a trailing dot are refused. Digits are accepted after the first character of a
  // part.
  void LexIdent() {
    size_t Start = FPos;
    if (Peek() == '-') ++FPos;
    for (;;) {
      while (!AtEnd()) {
        size_t N = LetterAt();
        if (N == 0 && !IsDigit(Peek())) break;
        // Letters can take several bytes; stepping by the full length keeps the scan from stopping
        // inside a UTF-8 sequence.
        FPos += N ? N : 1;
      }
      if (Peek() == '.' && LetterAt(1) > 0) {
        ++FPos;
        continue;
      }
      if (Peek() == '.') Fail(FLine, "bad identifier '" + FText.substr(Start, FPos - Start + 1) + "'");
      break;
    }
    FTok.Kind = TTokenKind::tIdent;
    FTok.Text = FText.substr(Start, FPos - Start);
  }

  // Stops a number from running into a following word or dot: without this, "12ab" would be read
  // as 12 followed by an identifier, and "1.2.3" would fail later with a less clear message.
  void CheckNumberEnd(size_t Start) {
    if (!AtEnd() && (IdentCharAt() || Peek() == '.'))
      Fail(FLine, "bad number '" + FText.substr(Start, std::min<size_t>(FPos - Start + 1, 40)) + "'");
  }

  void LexHex(bool Negative) {
    size_t Start = FPos;
    ++FPos;  // $
    UInt64 V = 0;
    int Digits = 0;
    while (!AtEnd() && HexDigit(Peek()) >= 0) {
      // Counts written digits, leading zeros included, so at most 64 bits are shifted in and none
      // are lost.
      if (++Digits > 16) Fail(FLine, "integer overflow in hex number");
      V = (V << 4) | static_cast<UInt64>(HexDigit(Peek()));
      ++FPos;
    }
    if (Digits == 0) Fail(FLine, "bad hex number");
    CheckNumberEnd(Start);
    FTok.Kind = TTokenKind::tInteger;
    FTok.Hex = true;
    // The bits as they stand; a negative hex number negates them (wrapping).
    FTok.Int = static_cast<Int64>(Negative ? UInt64{0} - V : V);
  }

  void LexNumber() {
    size_t Start = FPos;
    bool Negative = Peek() == '-';
    if (Negative) ++FPos;
    if (Peek() == '$') return LexHex(true);
    while (IsDigit(Peek())) ++FPos;
    bool IsFloat = false;
    // A dot belongs to the number only when a digit follows; "5." is left to CheckNumberEnd, which
    // refuses it.
    if (Peek() == '.' && IsDigit(Peek(1))) {
      IsFloat = true;
      ++FPos;
      while (IsDigit(Peek())) ++FPos;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      size_t p = 1;
      if (Peek(p) == '+' || Peek(p) == '-') ++p;
      if (!IsDigit(Peek(p))) Fail(FLine, "bad number exponent");
      IsFloat = true;
      FPos += p;
      while (IsDigit(Peek())) ++FPos;
    }
    // The range ends before any suffix letter, so the conversions below see only the number
    // itself, with its sign.
    const char* B = FText.data() + Start;
    const char* E = FText.data() + FPos;
    // A type suffix: single, currency or date.
    char Suffix = static_cast<char>(Peek() | 0x20);
    // The letter counts as a suffix only when it ends the word, and it makes a float even of plain
    // digits: "10d" is the float 10 with suffix d, while "10da" fails in CheckNumberEnd.
    if ((Suffix == 's' || Suffix == 'c' || Suffix == 'd') && !IdentCharAt(1) && Peek(1) != '.') {
      IsFloat = true;
      ++FPos;
    } else {
      Suffix = 0;
    }
    CheckNumberEnd(Start);
    if (IsFloat) {
      double V = ReadFloat(B, E, Negative);
      if (Suffix == 's') {
        if (!FitSingle(V)) Fail(FLine, "floating-point number out of range for a single");
        // Rounds to single precision at once, so the tree holds the value a single can really
        // store. FitSingle must come first, since it pulls values just above the largest single
        // back into range.
        V = static_cast<double>(static_cast<float>(V));
      }
      FTok.Kind = TTokenKind::tFloat;
      FTok.Float = V;
      FTok.Suffix = Suffix;
      return;
    }
    UInt64 Mag = 0;
    for (const char* p = B + (Negative ? 1 : 0); p < E; ++p) {
      UInt64 D = static_cast<UInt64>(*p - '0');
      // Tests before multiplying whether Mag * 10 + D still fits in 64 unsigned bits; afterwards
      // the wrapped result could look valid.
      if (Mag > (std::numeric_limits<UInt64>::max() - D) / 10) Fail(FLine, "integer overflow");
      Mag = Mag * 10 + D;
    }
    // The negative side reaches one further: 9223372036854775808 is accepted only with a minus.
    // Negating as unsigned avoids the signed overflow that this value would cause.
    const UInt64 Limit = Negative ? UInt64{1} << 63 : (UInt64{1} << 63) - 1;
    if (Mag > Limit) Fail(FLine, "integer overflow");
    FTok.Kind = TTokenKind::tInteger;
    FTok.Int = Negative ? static_cast<Int64>(UInt64{0} - Mag) : static_cast<Int64>(Mag);
  }

  // The double of the text [B, E): underflow reads as a signed zero; beyond the double range but
  // within the extended range as an infinity; beyond that it is an error.
  double ReadFloat(const char* B, const char* E, bool Negative) {
    double V = 0;
    auto R = std::from_chars(B, E, V);
    if (R.ec == std::errc() && R.ptr == E) return V;
    if (R.ec != std::errc::result_out_of_range) Fail(FLine, "bad number");
    // The wider type tells a number that is merely too large for a double from one that is out of
    // range altogether. With an 80-bit long double, 1e400 reads as infinity and 1e5000 is refused,
    // while 1e-400 gives zero.
    long double X = 0;
    auto RX = std::from_chars(B, E, X);
    bool Tiny = false;
    for (const char* p = B; p < E; ++p)
      if (*p == 'e' || *p == 'E') Tiny = p[1] == '-';
    if (Tiny) return Negative ? -0.0 : 0.0;
    if (RX.ec != std::errc() || RX.ptr != E) Fail(FLine, "floating-point number out of range");
    return Negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }

  // Joins quoted parts and # codes that touch each other, so 'a'#13#10'b' is one string of four
  // bytes. A blank ends the token; strings apart from each other need '+', which ParseValue
  // handles.
  void LexString() {
    Integer StartLine = FLine;
    String S;
    uint32_t PendingHigh = 0;  // a UTF-16 high surrogate waiting for its low half
    auto BadCode = [&] { Fail(FLine, "invalid character code in string"); };
    for (;;) {
      char c = Peek();
      if (c == '\'') {
        if (PendingHigh) BadCode();
        ++FPos;
        for (;;) {
          if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(StartLine, "unterminated string");
          char d = FText[FPos++];
          if (d == '\'') {
            // A doubled quote stands for one quote character, so 'it''s' reads as it's.
            if (Peek() == '\'') {
              S += '\'';
              ++FPos;
              continue;
            }
            break;
          }
          S += d;
        }
      } else if (c == '#') {
        ++FPos;
        uint32_t Code = 0;
        int Digits = 0;
        if (Peek() == '$') {
          ++FPos;
          while (HexDigit(Peek()) >= 0) {
            Code = Code * 16 + static_cast<uint32_t>(HexDigit(Peek()));
            ++FPos;
            // Checking the count inside the loop keeps Code far below 32 bits, so the range test
            // after it never sees a wrapped value.
            if (++Digits > 6) BadCode();
          }
        } else {
          while (IsDigit(Peek())) {
            Code = Code * 10 + static_cast<uint32_t>(Peek() - '0');
            ++FPos;
            if (++Digits > 7) BadCode();
          }
        }
        if (Digits == 0 || Code > 0x10FFFF) BadCode();
        // Characters above $FFFF may be written as two UTF-16 halves. The high half is kept back
        // until the next code: #55357#56832 gives $10000 + ($3D << 10) + $200 = $1F600. A half
        // without its partner is an error, also when a quoted part or the end of the string comes
        // between.
        if (Code >= 0xD800 && Code <= 0xDBFF) {
          if (PendingHigh) BadCode();
          PendingHigh = Code;
          continue;
        }
        if (Code >= 0xDC00 && Code <= 0xDFFF) {
          if (!PendingHigh) BadCode();
          Code = 0x10000 + ((PendingHigh - 0xD800) << 10) + (Code - 0xDC00);
          PendingHigh = 0;
        } else if (PendingHigh) {
          BadCode();
        }
        AppendUtf8(S, Code);
      } else {
        break;
      }
    }
    if (PendingHigh) BadCode();
    FTok.Kind = TTokenKind::tString;
    FTok.Text = std::move(S);
    FTok.Line = StartLine;
  }

  // Reads the hex digits after '{' up to and including '}'.
  String LexBinary(Integer StartLine) {
    String Bytes;
    int High = -1;
    for (;;) {
      SkipBlanks();
      if (AtEnd()) Fail(StartLine, "unterminated binary data");
      char c = FText[FPos++];
      if (c == '}') break;
      int D = HexDigit(c);
      if (D < 0) Fail(FLine, "bad character in binary data");
      if (High < 0) {
        High = D;
      } else {
        Bytes += static_cast<char>((High << 4) | D);
        High = -1;
      }
    }
    if (High >= 0) Fail(FLine, "odd number of hex digits in binary data");
    return Bytes;
  }

  // ---- parser ----

  bool IsSymbol(char c) const { return FTok.Kind == TTokenKind::tSymbol && FTok.Text[0] == c; }
  bool IsKeyword(const char* K) const { return FTok.Kind == TTokenKind::tIdent && SameKeyword(FTok.Text, K); }
  bool AtObject() const { return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline"); }

  void Expect(char c) {
    if (!IsSymbol(c)) Error(String("'") + c + "'", Describe());
    Advance();
  }

  // Refuses identifiers with a leading minus, which are meaningful only as values. What only words
  // the error message.
  String ExpectIdent(const char* What) {
    if (FTok.Kind != TTokenKind::tIdent || FTok.Text[0] == '-') Error(What, Describe());
    String S = FTok.Text;
    Advance();
    return S;
  }

  // Properties and child objects go into separate lists, each in file order, so how they were
  // interleaved is not kept. The words end, object, inherited and inline are tested first and
  // therefore cannot be property names here.
  TFormObject ParseObject() {
    TFormObject Obj;
    Obj.Line = FTok.Line;
    if (IsKeyword("object"))
      Obj.Kind = TFormObjectKind::okObject;
    else if (IsKeyword("inherited"))
      Obj.Kind = TFormObjectKind::okInherited;
    else if (IsKeyword("inline"))
      Obj.Kind = TFormObjectKind::okInline;
    else
      Error("'object'", Describe());
    Enter(Obj.Line);
    // The count runs over the whole tree and never goes down, unlike the depth, so it also limits
    // wide, flat trees.
    if (++FObjects > MaxFormObjects) Fail(Obj.Line, "more than " + std::to_string(MaxFormObjects) + " objects");
    Advance();
    String First = ExpectIdent("a name or class name");
    if (IsSymbol(':')) {
      Advance();
      Obj.Name = First;
      Obj.ClassName = ExpectIdent("a class name");
    } else {
      // Without a colon the single word is the class and Name stays empty; PrintObject writes such
      // an object the same way.
      Obj.ClassName = First;
    }
    // The lexer accepts dotted identifiers everywhere, but only property names may use them, so
    // dots are refused here for both names.
    if (Obj.Name.find('.') != String::npos) Fail(Obj.Line, "bad component name '" + Obj.Name + "'");
    if (Obj.ClassName.find('.') != String::npos) Fail(Obj.Line, "bad class name '" + Obj.ClassName + "'");
    if (IsSymbol('[')) {  // the child position, which this reader does not need
      Advance();
      if (FTok.Kind != TTokenKind::tInteger) Error("a position", Describe());
      Advance();
      Expect(']');
    }
    for (;;) {
      if (IsKeyword("end")) {
        Advance();
        break;
      }
      if (FTok.Kind == TTokenKind::tEOF) Fail(Obj.Line, "object " + Obj.ClassName + " has no 'end'");
      if (AtObject())
        Obj.Children.push_back(ParseObject());
      else
        Obj.Properties.push_back(ParseProperty());
    }
    Leave();
    return Obj;
  }

  TFormProperty ParseProperty() {
    TFormProperty P;
    P.Line = FTok.Line;
    P.Name = ExpectIdent("a property name or 'end'");
    Expect('=');
    P.Value = ParseValue();
    return P;
  }

  // Each branch must move past its last token before returning. Lists and collections recurse and
  // so pass through Enter; set members can only be identifiers or integers, so they add no depth.
  TFormValue ParseValue() {
    TFormValue V;
    V.Line = FTok.Line;
    switch (FTok.Kind) {
      case TTokenKind::tInteger:
        V.Int = FTok.Int;
        V.IsHex = FTok.Hex;
        Advance();
        return V;
      case TTokenKind::tFloat:
        V.Kind = TFormValueKind::fvFloat;
        V.Float = FTok.Float;
        V.Suffix = FTok.Suffix;
        V.IsSingle = FTok.Suffix == 's';
        Advance();
        return V;
      case TTokenKind::tString:
        V.Kind = TFormValueKind::fvString;
        V.Str = FTok.Text;
        Advance();
        // Pieces joined by '+' may stand on different lines, which is how a long string can be
        // broken up.
        while (IsSymbol('+')) {
          Advance();
          if (FTok.Kind != TTokenKind::tString) Error("a string after '+'", Describe());
          V.Str += FTok.Text;
          if (V.Str.size() > MaxFormTextSize) Fail(V.Line, "string too long");
          Advance();
        }
        return V;
      case TTokenKind::tIdent:
        V.Kind = TFormValueKind::fvIdent;
        V.Str = FTok.Text;
        Advance();
        return V;
      case TTokenKind::tEOF:
        Error("a value", Describe());
      case TTokenKind::tSymbol:
        break;
    }
    char c = FTok.Text[0];
    if (c == '[') {
      V.Kind = TFormValueKind::fvSet;
      Advance();
      if (!IsSymbol(']')) {
        for (;;) {
          // This test keeps out strings and nested sets, which the recursive ParseValue would
          // otherwise accept.
          if (FTok.Kind != TTokenKind::tIdent && FTok.Kind != TTokenKind::tInteger)
            Error("a set member", Describe());
          V.Items.push_back(ParseValue());
          if (IsSymbol(']')) break;
          Expect(',');
        }
      }
      Advance();
    } else if (c == '(') {
      V.Kind = TFormValueKind::fvList;
      Enter(V.Line);
      Advance();
      // List entries follow each other without commas and may be of different kinds, including
      // further lists.
      while (!IsSymbol(')')) {
        if (FTok.Kind == TTokenKind::tEOF) Fail(V.Line, "unterminated list");
        V.Items.push_back(ParseValue());
      }
      Advance();
      Leave();
    } else if (c == '<') {
      V.Kind = TFormValueKind::fvCollection;
      Enter(V.Line);
      Advance();
      while (!IsSymbol('>')) {
        if (FTok.Kind == TTokenKind::tEOF) Fail(V.Line, "unterminated collection");
        if (!IsKeyword("item")) Error("'item' or '>'", Describe());
        TFormItem Item;
        Item.Line = FTok.Line;
        Enter(Item.Line);
        Advance();
        if (IsSymbol('[')) {
          Advance();
          // The order must be plain decimal, not negative and within Integer, or the cast below
          // would change it. PrintValue writes an order only when it is zero or more.
          if (FTok.Kind != TTokenKind::tInteger || FTok.Hex || FTok.Int < 0 ||
              FTok.Int > std::numeric_limits<Integer>::max())
            Error("an item order", Describe());
          Item.Order = static_cast<Integer>(FTok.Int);
          Advance();
          Expect(']');
        }
        while (!IsKeyword("end")) {
          if (FTok.Kind == TTokenKind::tEOF) Fail(Item.Line, "collection item has no 'end'");
          Item.Properties.push_back(ParseProperty());
        }
        Advance();
        Leave();
        V.CollItems.push_back(std::move(Item));
      }
      Advance();
      Leave();
    } else if (c == '{') {
      V.Kind = TFormValueKind::fvBinary;
      V.Str = LexBinary(V.Line);
      Advance();
    } else {
      Error("a value", Describe());
    }
    return V;
  }
};

// ---- printing ----

void Indent(String& Out, int N) { Out.append(static_cast<size_t>(N), ' '); }

// Control characters leave the quotes as # codes, since LexString refuses raw line breaks: a, line
// feed, b becomes 'a'#10'b'. Bytes from 128 up are copied unchanged, which keeps UTF-8 text whole.
void PrintString(String& Out, const String& S) {
  if (S.empty()) {
    Out += "''";
    return;
  }
  bool InQuotes = false;
  for (char c : S) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      if (InQuotes) Out += '\'';
      InQuotes = false;
      Out += '#';
      Out += std::to_string(u);
    } else {
      if (!InQuotes) Out += '\'';
      InQuotes = true;
      Out += c;
      if (c == '\'') Out += '\'';
    }
  }
  if (InQuotes) Out += '\'';
}

// NaN and infinities are written as words and read back as identifiers rather than floats, so
// whoever interprets the tree has to accept both kinds.
void PrintFloat(String& Out, double F, bool Single, char Suffix) {
  if (std::isnan(F)) {
    Out += "NAN";
    return;
  }
  if (std::isinf(F)) {
    Out += F < 0 ? "-INF" : "INF";
    return;
  }
  char Buf[64];
  // to_chars gives the shortest text that reads back to the same value. Converting to float first
  // makes a single 0.1 print as 0.1 instead of 0.10000000149011612.
  auto R = Single ? std::to_chars(Buf, Buf + sizeof Buf, static_cast<float>(F))
                  : std::to_chars(Buf, Buf + sizeof Buf, F);
  String S(Buf, R.ptr);
  // A suffix marks the number as a float by itself.
  if (Suffix)
    S += Suffix;
  else if (S.find_first_of(".e") == String::npos)
    S += ".0";
  Out += S;
}

void PrintValue(String& Out, const TFormValue& V, int Ind);

void PrintProperties(String& Out, const std::vector<TFormProperty>& Props, int Ind) {
  for (const TFormProperty& P : Props) {
    Indent(Out, Ind);
    Out += P.Name;
    Out += " = ";
    PrintValue(Out, P.Value, Ind);
    Out += '\n';
  }
}

// Ind is the indentation of the line on which the value begins. Only continuation lines are
// indented, and no line break follows the value; PrintProperties adds that.
void PrintValue(String& Out, const TFormValue& V, int Ind) {
  static const char* Hex = "0123456789ABCDEF";
  switch (V.Kind) {
    case TFormValueKind::fvInteger:
      if (V.IsHex) {
        UInt64 U = static_cast<UInt64>(V.Int);
        // Hex is padded to 8 or 16 digits and shows the bits without a sign: 255 prints as
        // $000000FF and -1 as sixteen F digits, which LexHex turns back into the same value.
        int Digits = U <= 0xFFFFFFFFu ? 8 : 16;
        Out += '$';
        for (int i = Digits - 1; i >= 0; --i) Out += Hex[(U >> (4 * i)) & 0xF];
      } else {
        Out += std::to_string(V.Int);
      }
      break;
    case TFormValueKind::fvFloat:
      PrintFloat(Out, V.Float, V.IsSingle, V.Suffix);
      break;
    case TFormValueKind::fvString:
      PrintString(Out, V.Str);
      break;
    case TFormValueKind::fvIdent:
      Out += V.Str;
      break;
    case TFormValueKind::fvSet:
      Out += '[';
      for (size_t i = 0; i < V.Items.size(); ++i) {
        if (i) Out += ", ";
        PrintValue(Out, V.Items[i], Ind);
      }
      Out += ']';
      break;
    case TFormValueKind::fvList:
      Out += '(';
      for (const TFormValue& Item : V.Items) {
        Out += '\n';
        Indent(Out, Ind + 2);
        PrintValue(Out, Item, Ind + 2);
      }
      Out += ')';
      break;
    case TFormValueKind::fvCollection:
      Out += '<';
      for (const TFormItem& Item : V.CollItems) {
        Out += '\n';
        Indent(Out, Ind + 2);
        Out += "item";
        if (Item.Order >= 0) Out += " [" + std::to_string(Item.Order) + "]";
        Out += '\n';
        PrintProperties(Out, Item.Properties, Ind + 4);
        Indent(Out, Ind + 2);
        Out += "end";
      }
      Out += '>';
      break;
    case TFormValueKind::fvBinary:
      Out += '{';
      for (size_t i = 0; i < V.Str.size(); ++i) {
        // Breaks the line before every 32 bytes, the first included, so empty data prints as {}.
        if (i % 32 == 0) {
          Out += '\n';
          Indent(Out, Ind + 2);
        }
        unsigned char u = static_cast<unsigned char>(V.Str[i]);
        Out += Hex[u >> 4];
        Out += Hex[u & 0xF];
      }
      Out += '}';
      break;
  }
}

void PrintObject(String& Out, const TFormObject& Obj, int Ind) {
  Indent(Out, Ind);
  Out += Obj.Kind == TFormObjectKind::okInherited ? "inherited " : Obj.Kind == TFormObjectKind::okInline ? "inline " : "object ";
  Out += Obj.Name.empty() ? Obj.ClassName : Obj.Name + ": " + Obj.ClassName;
  Out += '\n';
  PrintProperties(Out, Obj.Properties, Ind + 2);
  for (const TFormObject& Child : Obj.Children) PrintObject(Out, Child, Ind + 2);
  Indent(Out, Ind);
  Out += "end\n";
}

}  // namespace

// Returns the byte length of the letter at Pos, or 0 when there is none, so callers can both test
// and step with it. Digits give 0 and have to be checked separately.
size_t IdentLetterLength(std::string_view S, size_t Pos) {
  if (Pos >= S.size()) return 0;
  unsigned char c = static_cast<unsigned char>(S[Pos]);
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return 1;
  // A well-formed UTF-8 sequence (no overlong forms, no surrogates).
  size_t N = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  // Lead bytes above $F4 got a length of 3 from the expression above and are dropped here. The
  // size test must precede the loop, which reads N bytes.
  if (N == 0 || c > 0xF4 || Pos + N > S.size()) return 0;
  // The mask keeps the payload bits of the lead byte: five for N = 2, four for 3, three for 4. For
  // C3 A9 that gives 3, and the loop makes it (3 << 6) | $29 = $E9.
  uint32_t Code = c & (0x7F >> N);
  for (size_t i = 1; i < N; ++i) {
    unsigned char d = static_cast<unsigned char>(S[Pos + i]);
    if ((d & 0xC0) != 0x80) return 0;
    Code = (Code << 6) | (d & 0x3F);
  }
  static const uint32_t MinCode[] = {0, 0, 0x80, 0x800, 0x10000};
  // MinCode is indexed by length and catches overlong forms: E0 80 80 decodes to 0, below the $800
  // that three bytes require.
  if (Code < MinCode[N] || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
  // Letters of the scripts: everything but the blocks of controls, punctuation, symbols, private
  // use and pictographs (a close approximation without the full character tables).
  if (Code < 0xC0) return Code == 0xAA || Code == 0xB5 || Code == 0xBA ? N : 0;
  if (Code == 0xD7 || Code == 0xF7) return 0;
  static const uint32_t NotLetters[][2] = {
      {0x2000, 0x2BFF}, {0x2E00, 0x2E7F}, {0x3000, 0x303F}, {0xE000, 0xF8FF},
      {0xFE00, 0xFE6F}, {0xFF00, 0xFF20}, {0xFFF0, 0xFFFF}, {0x1F000, 0x1FBFF}, {0xE0000, 0x10FFFF}};
  for (const auto& R : NotLetters)
    if (Code >= R[0] && Code <= R[1]) return 0;
  return N;
}

// Returns false when X is too large for a single, leaving it unchanged. Infinities and NaN pass as
// they are.
bool FitSingle(double& X) {
  const double Max = static_cast<double>(std::numeric_limits<float>::max());
  if (!std::isfinite(X) || std::fabs(X) <= Max) return true;
  // Beyond the midpoint between the largest Single and 2^128 the value rounds to infinity.
  if (std::fabs(X) >= std::ldexp(1.0, 128) - std::ldexp(1.0, 103)) return false;
  // Clamping lets the largest single survive a round trip: it prints as 3.4028235e+38, which as a
  // double lies slightly above it.
  X = std::copysign(Max, X);
  return true;
}

TFormObject ParseFormText(const String& Text) { return TFormParser(Text).ParseRoot(); }

String PrintFormText(const TFormObject& Root) {
  String Out;
  PrintObject(Out, Root, 0);
  return Out;
}

// The first line is not indented and no line break is added, so the result can follow a "Name = "
// that the caller has written.
String PrintFormValue(const TFormValue& Value, int Ind) {
  String Out;
  PrintValue(Out, Value, Ind);
  return Out;
}

const char* FormValueKindName(TFormValueKind K) {
  switch (K) {
    case TFormValueKind::fvInteger:
      return "an integer";
    case TFormValueKind::fvFloat:
      return "a floating-point number";
    case TFormValueKind::fvString:
      return "a string";
    case TFormValueKind::fvIdent:
      return "an identifier";
    case TFormValueKind::fvSet:
      return "a set";
    case TFormValueKind::fvList:
      return "a list";
    case TFormValueKind::fvCollection:
      return "a collection";
    case TFormValueKind::fvBinary:
      return "binary data";
  }
  // Reached only for a number outside the enumeration, since each named kind returns above.
  return "a value";
}

}  // namespace px
