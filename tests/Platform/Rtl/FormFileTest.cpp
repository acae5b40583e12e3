/*
 * Checks that a tree of components can be written as form text and read back unchanged, and that
 * bad text is refused without leaving objects behind. NewForm makes an empty root, SampleForm
 * fills one with unusual values, and ExpectSameBox compares a box with its copy. Reading goes into
 * an existing root with ReadComponentFromText, or makes a component under an owner with
 * CreateComponentFromText; ParseFormText and PrintFormText exercise the syntax without components.
 * LoadLog and LiveBoxes are shared between tests, so LoadLog is cleared before use and LiveBoxes
 * is compared with a count taken earlier.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FormTestClasses.h"

using namespace px;
using namespace pxtest;

namespace {

// The caller owns only the root. Components created with it as owner are freed along with it and
// must not be deleted through a second smart pointer.
std::unique_ptr<TTestForm> NewForm() { return std::unique_ptr<TTestForm>(TTestForm::Create(nullptr)); }

// Gives null both for an unknown name and for a component of another class. Nested boxes are found
// as well, because the form owns them whatever their Parent is.
TTestBox* Box(TComponent* Form, const char* Name) { return dynamic_cast<TTestBox*>(Form->FindComponent(Name)); }

// A form with two boxes (the second nested in the first) whose values differ from every default.
std::unique_ptr<TTestForm> SampleForm() {
  auto F = NewForm();
  F->SetName("Form1");
  F->Caption = "Main";
  // Only the name is set here. The round-trip test checks that reading it back binds the form's
  // handler of that name.
  F->OnShow.Name = "ShowIt";
  TTestBox* A = TTestBox::Create(F.get());
  A->SetName("Box1");
  A->Parent = F.get();
  TTestBox* B = TTestBox::Create(F.get());
  B->SetName("Box2");
  // Ownership stays with the form; it is Parent that makes Box2 nest inside Box1 in the text.
  B->Parent = A;
  // Spelled as a subtraction because 2147483648 does not fit an int, so negating it directly would
  // not be an int expression.
  A->Count = -2147483647 - 1;
  A->Big = std::numeric_limits<Int64>::min();
  // Neither 0.1 nor the third below has an exact binary form, so the text must carry enough digits
  // to restore the same bits.
  A->Ratio = 0.1;
  A->Scale = 1.0f / 3.0f;
  // Mixes what string syntax has to treat specially: quotes, line breaks, a tab, letters outside
  // ASCII and a character beyond 16 bits.
  A->Title = "It's \"quoted\"\r\n\tünïcødé 😀 ''";
  A->Visible = false;
  A->Align = TAlign::alClient;
  A->Options = TOptions{TOption::opBold, TOption::opFrame};
  A->Color = static_cast<TColor>(0x00123456);
  A->Cursor = -2;
  A->Font->Size = 8;  // the declared default, but not the creation value
  A->Font->Name = "Serif";
  A->Font->Color = clRed;
  A->Extra = {1, -2, 300};
  A->Lines->SetText("first\n'second'\n\nlast\n");
  // The explicit length is needed because the first byte is zero, which would otherwise end the
  // string at once.
  A->Blob = String("\x00\x01\xFE\xFF", 4);
  // No handler goes by this name; the name itself must still survive the round trip.
  A->OnChange.Name = "Unbound";
  A->SetBuddy(B);  // a forward reference
  A->Values->SetLimit(3);
  A->Values->Sorted = true;
  A->Values->SortOrder = TAlign::alTop;
  for (int i = 0; i < 3; ++i) {
    auto* It = static_cast<TTestItem*>(A->Values->Add());
    It->X = i * 1.25;
    It->Y = 0.1f * static_cast<float>(i);
    It->Caption = "v" + std::to_string(i);
    // Index 0 on the middle item only, so that a zero that has to be written sits between two
    // items holding -1.
    It->ValueIndex = i == 1 ? 0 : -1;
  }
  // Another forward reference, this time held by a collection item rather than a component.
  A->Values->Item(2)->Target = B;
  B->Big = std::numeric_limits<Int64>::max();
  // The smallest positive double, which is subnormal and is lost if reading flushes it to zero.
  B->Ratio = 5e-324;
  B->Scale = std::numeric_limits<float>::max();
  B->Color = clBtnFace;
  // Together with the earlier SetBuddy this makes a cycle, so no order of creation could satisfy
  // both references at once.
  B->SetBuddy(A);
  B->Font->Size = 12;
  return F;
}

void ExpectSameBox(TTestBox* E, TTestBox* A) {
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_TRUE(A);
  EXPECT_EQ(A->Count, E->Count);
  EXPECT_EQ(A->Big, E->Big);
  // Floats are compared for exact equality on purpose: the text must restore each bit. NaN would
  // fail here, so it is checked separately in ScalarSyntax.
  EXPECT_EQ(A->Ratio, E->Ratio);
  EXPECT_EQ(A->Scale, E->Scale);
  EXPECT_EQ(A->Title, E->Title);
  EXPECT_EQ(A->Visible, E->Visible);
  EXPECT_EQ(A->Align, E->Align);
  EXPECT_EQ(A->Options, E->Options);
  EXPECT_EQ(A->Color, E->Color);
  EXPECT_EQ(A->Cursor, E->Cursor);
  EXPECT_EQ(A->Font->Size, E->Font->Size);
  EXPECT_EQ(A->Font->Name, E->Font->Name);
  EXPECT_EQ(A->Font->Color, E->Font->Color);
  EXPECT_EQ(A->Extra, E->Extra);
  EXPECT_EQ(A->Lines->GetText(), E->Lines->GetText());
  EXPECT_EQ(A->Blob, E->Blob);
  EXPECT_EQ(A->OnChange.Name, E->OnChange.Name);
  // References are compared by name, because the two boxes belong to different forms and their
  // pointers differ.
  EXPECT_EQ(A->Buddy ? A->Buddy->GetName() : "", E->Buddy ? E->Buddy->GetName() : "");
  EXPECT_EQ(A->Parent ? A->Parent->GetName() : "", E->Parent ? E->Parent->GetName() : "");
  EXPECT_EQ(A->Values->Limit, E->Values->Limit);
  EXPECT_EQ(A->Values->Sorted, E->Values->Sorted);
  EXPECT_EQ(A->Values->SortOrder, E->Values->SortOrder);
  // An ASSERT, since the loop below indexes both collections by the expected count and would run
  // past the end of a shorter copy.
  ASSERT_EQ(A->Values->GetCount(), E->Values->GetCount());
  for (Integer i = 0; i < E->Values->GetCount(); ++i) {
    TTestItem* X = E->Values->Item(i);
    TTestItem* Y = A->Values->Item(i);
    EXPECT_EQ(Y->X, X->X);
    EXPECT_EQ(Y->Y, X->Y);
    EXPECT_EQ(Y->Caption, X->Caption);
    EXPECT_EQ(Y->ValueIndex, X->ValueIndex);
    EXPECT_EQ(Y->Target ? Y->Target->GetName() : "", X->Target ? X->Target->GetName() : "");
  }
}

}  // namespace

TEST(FormFile, RoundTripKeepsEveryValue) {
  auto Source = SampleForm();
  String Text = WriteComponentToText(Source.get());
  auto Copy = NewForm();
  ReadComponentFromText(Text, Copy.get());
  EXPECT_EQ(Copy->GetName(), "Form1");
  EXPECT_EQ(Copy->Caption, "Main");
  EXPECT_EQ(Copy->OnShow.Name, "ShowIt");
  // The event tests true only when a handler is bound, which is more than having a name.
  ASSERT_TRUE(Copy->OnShow);
  Copy->OnShow(nullptr);
  // The count rises on the copy, so the handler was bound to the form being read and not to the
  // source.
  EXPECT_EQ(Copy->Clicks, 1);
  ASSERT_EQ(Copy->GetComponentCount(), 2);
  ExpectSameBox(Box(Source.get(), "Box1"), Box(Copy.get(), "Box1"));
  ExpectSameBox(Box(Source.get(), "Box2"), Box(Copy.get(), "Box2"));
  EXPECT_FALSE(Box(Copy.get(), "Box1")->OnChange) << "a name without a handler binds no code";
  // Writing the copy gives the same text again.
  EXPECT_EQ(WriteComponentToText(Copy.get()), Text);
  // Collection settings come before the items, so that the limit holds while they are read.
  EXPECT_LT(Text.find("Values.Limit = 3"), Text.find("Values = <"));
  EXPECT_NE(Text.find("Font.Size = 8"), String::npos) << Text;
  EXPECT_NE(Text.find("object Box2: TTestBox"), String::npos);
  EXPECT_NE(Text.find("ValueIndex = 0"), String::npos);
  // Quotes inside a string are doubled and the empty third line is kept. The line break at the end
  // of the text does not add a fifth string.
  EXPECT_NE(Text.find("Lines.Strings = (\n      'first'\n      '''second'''\n      ''\n      'last')"), String::npos)
      << Text;
}

TEST(FormFile, WritesOnlyWhatDiffersFromTheDefault) {
  auto F = NewForm();
  TTestBox* A = TTestBox::Create(F.get());
  A->SetName("Plain");
  // The form was given no name, so its heading holds just the class.
  String Text = WriteComponentToText(F.get());
  // A property without a declared default (Big) is always written; a collection always; the
  // font's creation size 10 is its default here, so it is not written.
  EXPECT_EQ(Text,
            "object TTestForm\n"
            "  object Plain: TTestBox\n"
            "    Big = 0\n"
            "    Values = <>\n"
            "  end\n"
            "end\n");
  A->Font->Size = 8;
  // 1.5 and clWhite are the defaults of these properties, so assigning them adds no lines.
  A->Scale = 1.5f;
  A->Color = clWhite;
  Text = WriteComponentToText(F.get());
  EXPECT_NE(Text.find("Font.Size = 8"), String::npos);
  EXPECT_EQ(Text.find("Scale"), String::npos);
  EXPECT_EQ(Text.find("Color"), String::npos);
}

TEST(FormFile, ScalarSyntax) {
  auto F = NewForm();
  ReadComponentFromText(
      "inherited Form1: TTestForm\n"
      "  object B: TTestBox\n"
      "    Count = $FFFFFFFF\n"
      "    Big = -$1\n"
      "    Ratio = -1.5E-3\n"
      "    Scale = 2\n"
      "    Title = 'a''b'#13#10 +\n"
      "      'c'#$263A'd'#55357#56832\n"
      "    Visible = false\n"
      "    Align = ALCLIENT\n"
      "    Options = [opItalic, 0]\n"
      "    Color = clRed\n"
      "    Cursor = crArrow\n"
      "    Font.Color = 255\n"
      "    Blob = {\n"
      "      00ff 10\n"
      "      20}\n"
      "    Extra = (\n"
      "      1\n"
      "      2)\n"
      "    Values = <\n"
      "      item\n"
      "        X = NAN\n"
      "        LoadFactor = 0.75\n"
      "      end\n"
      "      item\n"
      "        X = -INF\n"
      "      end>\n"
      "  end\n"
      "end\n",
      F.get());
  TTestBox* B = Box(F.get(), "B");
  ASSERT_TRUE(B);
  // Eight hex digits are taken as a 32-bit pattern, so $FFFFFFFF is -1 rather than out of range.
  EXPECT_EQ(B->Count, -1);
  EXPECT_EQ(B->Big, -1);
  EXPECT_EQ(B->Ratio, -1.5e-3);
  EXPECT_EQ(B->Scale, 2.0f);
  // A doubled quote is one quote, + continues the string on the next line, and # gives a UTF-16
  // code. 55357 and 56832 are $D83D and $DE00, a surrogate pair that must be joined into the
  // single character U+1F600.
  EXPECT_EQ(B->Title, "a'b\r\nc\u263Ad\U0001F600");
  EXPECT_FALSE(B->Visible);
  // Enumeration names match regardless of case.
  EXPECT_EQ(B->Align, TAlign::alClient);
  // A set element may also be given by its number; 0 is opBold.
  EXPECT_EQ(B->Options, (TOptions{TOption::opBold, TOption::opItalic}));
  EXPECT_EQ(B->Color, clRed);
  EXPECT_EQ(B->Cursor, -2);
  EXPECT_EQ(B->Font->Color, clRed);
  // Blanks and line breaks between the digit pairs are ignored, and the length is explicit because
  // the first byte is zero.
  EXPECT_EQ(B->Blob, String("\x00\xFF\x10\x20", 4));
  EXPECT_EQ(B->Extra, (std::vector<Integer>{1, 2}));
  ASSERT_EQ(B->Values->GetCount(), 2);
  // NaN is not equal to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(B->Values->Item(0)->X));
  EXPECT_EQ(B->Values->Item(1)->X, -std::numeric_limits<double>::infinity());
  // Non-finite and extreme floats come back exactly.
  auto Copy = NewForm();
  ReadComponentFromText(WriteComponentToText(F.get()), Copy.get());
  EXPECT_TRUE(std::isnan(Box(Copy.get(), "B")->Values->Item(0)->X));
  EXPECT_EQ(Box(Copy.get(), "B")->Values->Item(1)->X, -std::numeric_limits<double>::infinity());
}

// Float type suffixes, ordered collection items, names outside ASCII and floats of the extended
// range, as other writers of the format produce them.
TEST(FormFile, SuffixesOrderedItemsAndNamesOutsideAscii) {
  // The literals are split after \x9C because b and e are hex digits and would be taken into the
  // escape.
  const String Text =
      "object Form1: TTestForm\n"
      "  object \xC3\x9C" "bersicht: TTestBox\n"
      "    Ratio = 45000.5d\n"
      "    Scale = 0.1s\n"
      "    Values = <\n"
      "      item [0]\n"
      "        X = 12.34c\n"
      "        Y = 1.5s\n"
      "      end\n"
      "      item [1]\n"
      "        X = 1E400\n"
      "        Target = \xC3\x9C" "bersicht\n"
      "      end>\n"
      "    Buddy = \xCE\xB1\xCE\xB2\n"
      "  end\n"
      "  object \xCE\xB1\xCE\xB2: TTestBox\n"
      "    Ratio = -1E4000\n"
      "    Big = 45000\n"
      "  end\n"
      "end\n";
  // The text itself reads and prints back unchanged but for the extended float, which is infinite.
  String Printed = PrintFormText(ParseFormText(Text));
  String Expected = Text;
  // 1E400 is beyond the largest double, about 1.8E308, so it is held and printed as infinity
  // instead of being refused.
  Expected.replace(Expected.find("1E400"), 5, "INF");
  Expected.replace(Expected.find("-1E4000"), 7, "-INF");
  EXPECT_EQ(Printed, Expected);
  // The suffix is kept on printing while the number is normalised: 1E2c becomes 100c.
  EXPECT_EQ(PrintFormText(ParseFormText("object T\n  D = 45000d\n  S = -2s\n  C = 1E2c\nend\n")),
            "object T\n  D = 45000d\n  S = -2s\n  C = 100c\nend\n");

  auto F = NewForm();
  ReadComponentFromText(Text, F.get());
  TTestBox* U = Box(F.get(), "\xC3\x9C" "bersicht");
  TTestBox* A = Box(F.get(), "\xCE\xB1\xCE\xB2");
  ASSERT_TRUE(U && A);
  EXPECT_EQ(U->Ratio, 45000.5);
  // The expected value is a float literal: 0.1 as a double is a different number and would not
  // compare equal.
  EXPECT_EQ(U->Scale, 0.1f);
  EXPECT_EQ(U->Buddy, A);
  ASSERT_EQ(U->Values->GetCount(), 2);
  EXPECT_EQ(U->Values->Item(0)->X, 12.34);
  EXPECT_EQ(U->Values->Item(0)->Y, 1.5f);
  EXPECT_EQ(U->Values->Item(1)->X, std::numeric_limits<double>::infinity());
  // An item may refer to the very box that contains it.
  EXPECT_EQ(U->Values->Item(1)->Target, U);
  EXPECT_EQ(A->Ratio, -std::numeric_limits<double>::infinity());
  // The components write with their names and read back the same.
  String Written = WriteComponentToText(F.get());
  auto Copy = NewForm();
  ReadComponentFromText(Written, Copy.get());
  EXPECT_EQ(WriteComponentToText(Copy.get()), Written);
  EXPECT_EQ(Box(Copy.get(), "\xC3\x9C" "bersicht")->Buddy, Box(Copy.get(), "\xCE\xB1\xCE\xB2"));
  // Names take letters, not symbols or broken sequences.
  EXPECT_TRUE(IsValidIdent("\xC3\x9C" "ber_2"));
  EXPECT_TRUE(IsValidIdent("\xE6\x97\xA5\xE6\x9C\xAC"));
  // Refused in turn: a currency sign, an emoji, a lead byte without its continuation, and an
  // overlong encoding of zero.
  EXPECT_FALSE(IsValidIdent("\xE2\x82\xAC" "1"));
  EXPECT_FALSE(IsValidIdent("a\xF0\x9F\x98\x80"));
  EXPECT_FALSE(IsValidIdent("a\xC3"));
  EXPECT_FALSE(IsValidIdent("\xC0\x80"));
}

TEST(FormFile, LoadedRunsAfterReferencesInReadingOrder) {
  auto Source = SampleForm();
  String Text = WriteComponentToText(Source.get());
  // Cleared after the source form is built, so that the log holds only what this read adds.
  LoadLog.clear();
  auto Copy = NewForm();
  ReadComponentFromText(Text, Copy.get());
  // Root first, then in file order; csReading is over and references (also forward ones) are set.
  EXPECT_EQ(LoadLog, (std::vector<String>{"form Form1", "Box1 buddy=Box2", "Box2 buddy=Box1"}));
  for (TComponent* C : Copy->Components()) {
    EXPECT_FALSE(C->GetComponentState().Contains(TComponentStateItem::csLoading));
    // The flag keeps the state seen during construction; by now csLoading itself is gone, as the
    // check above shows.
    EXPECT_TRUE(dynamic_cast<TTestBox*>(C)->CreatedLoading) << "constructors see csLoading";
  }
  EXPECT_FALSE(Copy->GetComponentState().Contains(TComponentStateItem::csLoading));
  EXPECT_EQ(Box(Copy.get(), "Box2")->Parent, Box(Copy.get(), "Box1"));
  EXPECT_EQ(Box(Copy.get(), "Box1")->Values->Item(2)->Target, Box(Copy.get(), "Box2"));
}

TEST(FormFile, CreateComponentFromTextMakesTheRegisteredClass) {
  auto Owner = NewForm();
  // The class is looked up by the name in the text, and the result belongs to the given owner.
  TComponent* C = CreateComponentFromText("object Made: TTestBox\n  Count = 7\nend\n", Owner.get());
  auto* B = dynamic_cast<TTestBox*>(C);
  ASSERT_TRUE(B);
  EXPECT_EQ(B->Count, 7);
  EXPECT_EQ(B->Owner(), Owner.get());
  EXPECT_TRUE(B->CreatedLoading);
  int Before = LiveBoxes;
  // The error comes from a property, after the box already exists, so the reader has to free it
  // and take it off its owner.
  EXPECT_THROW(CreateComponentFromText("object Bad: TTestBox\n  Count = 'x'\nend\n", Owner.get()), EReadError);
  EXPECT_EQ(LiveBoxes, Before);
  // Only Made is left; the failed Bad was removed again.
  EXPECT_EQ(Owner->GetComponentCount(), 1);
}

TEST(FormFile, MalformedInputRaisesReadErrorWithLineAndFreesWhatItMade) {
  String Deep = "object F: TTestForm\n";
  for (int i = 0; i < 40; ++i) Deep += "object TTestBox\n";
  String Many = "object F: TTestForm\n";
  for (int i = 0; i < MaxFormObjects; ++i) Many += "object TTestBox\nend\n";
  // Lists nested in one value are limited too, not only objects.
  String DeepList = "object F: TTestForm\n  object B: TTestBox\n    Extra = " + String(40, '(') + String(40, ')') + "\n";
  struct TCase {
    String Text;
    // Counted from 1. An object without its end is reported where it was opened, and an unresolved
    // reference on the line that holds it, although forward references can be looked up only once
    // later objects exist.
    int Line;
    const char* Fragment;
  };
  // The cases mix errors of the text itself, such as bad numbers and open strings, with errors
  // that need the classes, such as unknown properties and values out of range. Both kinds must
  // carry a line number. Integers have two limits: 2147483648 parses but does not fit Count, while
  // 9223372036854775808 fails in the number itself.
  const std::vector<TCase> Cases = {
      {"object F: TTestForm\n  object B: TNoSuchClass\n  end\nend\n", 2, "class TNoSuchClass not found"},
      {"object F: TTestForm\n  object B: TTestFont\n  end\nend\n", 2, "not found"},
      {"object F: TTestBox\nend\n", 1, "expected an object of class TTestForm"},
      {"object F: TTestForm\n  Colour = 1\nend\n", 2, "unknown property Colour"},
      {"object F: TTestForm\n  object B: TTestBox\n    Font.Sise = 1\n  end\nend\n", 3, "unknown property Sise of TTestFont"},
      {"object F: TTestForm\n  object B: TTestBox\n    Count = 'ten'\n  end\nend\n", 3, "expected an integer but found a string"},
      {"object F: TTestForm\n  object B: TTestBox\n    Count = 2147483648\n  end\nend\n", 3, "out of range"},
      {"object F: TTestForm\n  object B: TTestBox\n    Big = 9223372036854775808\n  end\nend\n", 3, "integer overflow"},
      {"object F: TTestForm\n  object B: TTestBox\n    Big = $10000000000000000\n  end\nend\n", 3, "overflow"},
      {"object F: TTestForm\n  object B: TTestBox\n    Ratio = 1e5000\n  end\nend\n", 3, "out of range"},
      {"object F: TTestForm\n  object B: TTestBox\n    Scale = 1e300\n  end\nend\n", 3, "out of range for Single"},
      {"object F: TTestForm\n  object B: TTestBox\n    Align = alLeft\n  end\nend\n", 3, "'alLeft' is not a value of TAlign"},
      {"object F: TTestForm\n  object B: TTestBox\n    Options = [opBold, opNone]\n  end\nend\n", 3, "opNone"},
      {"object F: TTestForm\n  object B: TTestBox\n    Options = [5]\n  end\nend\n", 3, "out of range"},
      {"object F: TTestForm\n  object B: TTestBox\n    Visible = 1\n  end\nend\n", 3, "True or False"},
      {"object F: TTestForm\n  object B: TTestBox\n    Color = clPlaid\n  end\nend\n", 3, "clPlaid"},
      {"object F: TTestForm\n  object B: TTestBox\n    Font = 3\n  end\nend\n", 3, "is an object"},
      {"object F: TTestForm\n  object B: TTestBox\n    Title = 'abc\n  end\nend\n", 3, "unterminated string"},
      {"object F: TTestForm\n  object B: TTestBox\n    Title = #55357\n  end\nend\n", 3, "invalid character code"},
      {"object F: TTestForm\n  object B: TTestBox\n    Title = 'a' + 5\n  end\nend\n", 3, "a string after '+'"},
      {"object F: TTestForm\n  object B: TTestBox\n    Count = 1\n", 2, "has no 'end'"},
      {"object F: TTestForm\n  object B: TTestBox\n    Count ? 1\n  end\nend\n", 3, "bad character '?'"},
      {"object F: TTestForm\n  object B: TTestBox\n    Count = 12ab\n  end\nend\n", 3, "bad number"},
      {"object F: TTestForm\n  object B: TTestBox\n    Blob = {0A0}\n  end\nend\n", 3, "odd number"},
      {"object F: TTestForm\n  object B: TTestBox\n    Blob = {0A\n", 3, "unterminated binary"},
      {"object F: TTestForm\n  object B: TTestBox\n    Extra = (1 'x')\n  end\nend\n", 3, "expected an integer"},
      {"object F: TTestForm\n  object B: TTestBox\n    Extra = 1\n  end\nend\n", 3, "expected a list"},
      {"object F: TTestForm\n  object B: TTestBox\n    Lines.Strings = (\n      'a'\n      2)\n  end\nend\n", 5,
       "expected a string"},
      {"object F: TTestForm\n  object B: TTestBox\n    Values = <\n      item\n        Y = 1\n      end\n      item\n"
       "        Z = 2\n      end>\n  end\nend\n",
       8, "unknown property Z of TTestItem"},
      {"object F: TTestForm\n  object B: TTestBox\n    Values = <\n      item\n  end\nend\n", 6, "expected 'item' or '>'"},
      {"object F: TTestForm\n  object B: TTestBox\n    Buddy = Nobody\n  end\nend\n", 3, "component Nobody not found"},
      {"object F: TTestForm\n  object B: TTestBox\n    Buddy = F\n  end\nend\n", 3, "is a TTestForm, not a TTestBox"},
      {"object F: TTestForm\n  OnShow = WrongType\nend\n", 2, "does not fit the event"},
      {"object F: TTestForm\n  object B: TTestBox\n  end\n  object B: TTestBox\n  end\nend\n", 4, "already exists"},
      {"object F: TTestForm\n  object B: TTestBox\n  end\n  object C: TTestBox\n    Count = x\n  end\nend\n", 5,
       "expected an integer"},
      {"object F: TTestForm\nend\nobject G: TTestForm\nend\n", 3, "expected end of text"},
      {Deep, 33, "nesting deeper than 32"},
      {DeepList, 3, "nesting deeper"},
      {Many, 2 * MaxFormObjects, "more than 10000 objects"},
      {"", 1, "expected 'object'"},
      // Self-parented inherited blocks: a plain component would become its own parent.
      {"object F: TTestForm\n  object B: TTestBox\n    inherited B: TTestBox\n    end\n  end\nend\n", 3,
       "component B cannot be its own parent"},
      {"object F: TTestForm\n  object B: TTestBox\n    object C: TTestBox\n      inherited B: TTestBox\n      end\n"
       "    end\n  end\nend\n",
       4, "cannot be a parent of one of its parents"},
      // Float suffixes, item orders, extended range and names outside ASCII.
      {"object F: TTestForm\n  object B: TTestBox\n    Count = 1.5s\n  end\nend\n", 3, "expected an integer"},
      {"object F: TTestForm\n  object B: TTestBox\n    Ratio = 1.5x\n  end\nend\n", 3, "bad number"},
      {"object F: TTestForm\n  object B: TTestBox\n    Ratio = 1.5ss\n  end\nend\n", 3, "bad number"},
      {"object F: TTestForm\n  object B: TTestBox\n    Ratio = 1e39s\n  end\nend\n", 3, "out of range for a single"},
      {"object F: TTestForm\n  object B: TTestBox\n    Ratio = -1e4933\n  end\nend\n", 3, "out of range"},
      {"object F: TTestForm\n  object B: TTestBox\n    Values = <\n      item [x]\n      end>\n  end\nend\n", 4,
       "expected an item order"},
      {"object F: TTestForm\n  object B: TTestBox\n    Values = <\n      item [-1]\n      end>\n  end\nend\n", 4,
       "expected an item order"},
      {"object F: TTestForm\n  object B\xE2\x82\xAC: TTestBox\n  end\nend\n", 2, "bad character #226"},
      {"object F: TTestForm\n  object \xC3\x28: TTestBox\n  end\nend\n", 2, "bad character #195"},
  };
  int Before = LiveBoxes;
  for (const TCase& C : Cases) {
    // A new form for each case, so that nothing left by one error can affect the next.
    auto F = NewForm();
    try {
      ReadComponentFromText(C.Text, F.get());
      ADD_FAILURE() << "no error for:\n" << C.Text;
    } catch (const EReadError& E) {
      EXPECT_NE(E.Message().find("Line " + std::to_string(C.Line) + ":"), String::npos) << E.Message();
      EXPECT_NE(E.Message().find(C.Fragment), String::npos) << E.Message();
    }
    // A failed read empties the form but does not free it: the root belongs to the caller.
    EXPECT_EQ(F->GetComponentCount(), 0) << C.Text;
    // The loading state must be lifted on the error path as well, or the form would stay marked as
    // loading.
    EXPECT_FALSE(F->GetComponentState().Contains(TComponentStateItem::csLoading));
  }
  // Catches boxes that were made but never reached a form's component list, which the count above
  // cannot see.
  EXPECT_EQ(LiveBoxes, Before);
  // Oversized input is refused before it is parsed.
  String Huge = "object F: TTestForm\n  Caption = '" + String(MaxFormTextSize, 'x') + "'\nend\n";
  auto F = NewForm();
  // The caption alone is as long as the limit, so the text around it takes the whole over it.
  EXPECT_THROW(ReadComponentFromText(Huge, F.get()), EReadError);
}

TEST(FormFile, ReferencesSurviveOnlyWhileTheirHolderLives) {
  // The second Values line frees the item whose reference was still pending.
  auto F = NewForm();
  try {
    // Target = B waits until loading ends, but Values = <> replaces the collection before then.
    // The reader has to notice that the item is gone instead of assigning through a stale pointer.
    ReadComponentFromText(
        "object F: TTestForm\n  object B: TTestBox\n    Values = <\n      item\n        X = 1\n"
        "        Target = B\n      end>\n    Values = <>\n  end\nend\n",
        F.get());
    ADD_FAILURE() << "no error";
  } catch (const EReadError& E) {
    EXPECT_NE(E.Message().find("freed while reading"), String::npos) << E.Message();
  }
  // The error comes late, when B is already complete, and the form must still end up empty.
  EXPECT_EQ(F->GetComponentCount(), 0);
}

TEST(FormFile, WriteErrorsForWhatCannotBeReadBack) {
  auto F = NewForm();
  TTestBox* A = TTestBox::Create(F.get());
  TTestBox* B = TTestBox::Create(F.get());
  A->SetName("A");
  A->SetBuddy(B);  // B has no name
  EXPECT_THROW(WriteComponentToText(F.get()), EWriteError);
  // Removes the first cause, so that the next error can come only from Align.
  A->SetBuddy(nullptr);
  // A number without a name in TAlign has no text form that could be read back.
  A->Align = static_cast<TAlign>(7);
  EXPECT_THROW(WriteComponentToText(F.get()), EWriteError);
  // The writing state is lifted even when writing ends in an exception.
  EXPECT_FALSE(A->GetComponentState().Contains(TComponentStateItem::csWriting));
}
