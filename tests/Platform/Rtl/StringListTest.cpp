/*
 * Checks a string list through its public calls: change events, attached objects, conversion from
 * and to text, sorting, and lookups of names and values. Small helpers build a list from literals
 * and read its lines back, so many tests compare the whole content. Sorting, duplicate handling
 * and case sensitivity are settings that stay in force, so steps within a test build on the
 * earlier ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Rtl/StringList.h"

using namespace px;

namespace {

// Creates its list at once and owns it. The unique_ptr member makes it movable but not copyable,
// which is enough to return it from Of.
struct ListPtr {
  std::unique_ptr<TStringList> L{TStringList::Create()};
  TStringList* operator->() const { return L.get(); }
  TStringList* get() const { return L.get(); }
};

std::vector<String> Lines(TStrings* S) {
  std::vector<String> R;
  for (Integer I = 0; I < S->GetCount(); ++I) R.push_back(S->Get(I));
  return R;
}

ListPtr Of(std::initializer_list<const char*> Items) {
  ListPtr L;
  for (const char* S : Items) L->Add(S);
  return L;
}

}  // namespace

TEST(StringList, ChangeEventsOnlyAtTheOutermostBracket) {
  ListPtr L;
  std::vector<String> Log;
  L->OnChanging = [&](TObject*) { Log.push_back("changing"); };
  L->OnChange = [&](TObject*) { Log.push_back("change"); };
  L->Add("a");
  EXPECT_EQ(Log, (std::vector<String>{"changing", "change"}));
  Log.clear();
  // The first call raises "changing" and the second only deepens the nesting. The first EndUpdate
  // goes from 2 to 1 and stays silent, and the next one reaches 0 and raises "change".
  L->BeginUpdate();
  L->BeginUpdate();
  L->Add("b");
  L->Delete(0);
  L->SetText("x\ny");  // nested brackets of its own
  L->EndUpdate();
  EXPECT_EQ(Log, std::vector<String>{"changing"});
  L->EndUpdate();
  EXPECT_EQ(Log, (std::vector<String>{"changing", "change"}));
  Log.clear();
  // The count must stay at 0. If it fell to -1, the bracket around the following Add would no
  // longer start from the outermost level and its two events could be lost.
  L->EndUpdate();  // unmatched
  EXPECT_EQ(L->GetUpdateCount(), 0);
  EXPECT_TRUE(Log.empty());
  L->Add("z");
  EXPECT_EQ(Log.size(), 2u);
}

TEST(StringList, ObjectsTravelWithTheirStrings) {
  // The test owns both objects; the lists hold plain pointers to them and are destroyed first,
  // being declared later.
  std::unique_ptr<TPersistent> OA(TPersistent::Create()), OB(TPersistent::Create());
  TObject* A = OA.get();
  TObject* B = OB.get();
  ListPtr L;
  L->AddObject("a", A);
  L->Add("b");
  L->InsertObject(1, "c", B);
  EXPECT_EQ(L->IndexOfObject(B), 1);
  // Searching for null finds the first entry without an object: "b", which the insertion pushed to
  // index 2.
  EXPECT_EQ(L->IndexOfObject(nullptr), 2);
  // Put replaces the text alone, and the object at that index stays.
  L->Put(1, "d");
  EXPECT_EQ(L->GetObject(1), B);
  L->PutObject(2, A);
  // A now sits at 0 and 2, and the lower index is returned.
  EXPECT_EQ(L->IndexOfObject(A), 0);

  ListPtr Copy;
  int Changes = 0;
  Copy->OnChange = [&](TObject*) { ++Changes; };
  Copy->Add("old");
  Changes = 0;
  Copy->Assign(L.get());
  EXPECT_EQ(Lines(Copy.get()), (std::vector<String>{"a", "d", "b"}));
  EXPECT_EQ(Copy->GetObject(1), B);
  // Assign replaces the old line and adds three, yet counts as a single change.
  EXPECT_EQ(Changes, 1);

  TPersistent* Plain = TPersistent::Create();
  try {
    Copy->Assign(Plain);
    // Doesn't end the test, so Plain is still deleted below.
    ADD_FAILURE() << "no assign error";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Cannot assign a TPersistent to a TStringList");
  }
  delete Plain;
  EXPECT_EQ(Copy->GetCount(), 3);
}

TEST(StringList, BadIndexesRaise) {
  ListPtr L = Of({"a", "b"});
  EXPECT_THROW(L->Get(2), EListError);
  EXPECT_THROW(L->Get(-1), EListError);
  EXPECT_THROW(L->Delete(2), EListError);
  EXPECT_THROW(L->Insert(3, "x"), EListError);
  EXPECT_THROW(L->Put(2, "x"), EListError);
  EXPECT_THROW(L->PutObject(-1, nullptr), EListError);
  EXPECT_THROW(L->GetObject(2), EListError);
  EXPECT_EQ(Lines(L.get()), (std::vector<String>{"a", "b"}));
}

TEST(StringList, TextSplitsOnEveryLineEnd) {
  struct Case {
    const char* Text;
    std::vector<String> Lines;
    const char* Back;
  };
  // A CR LF pair is one line end, and a line end at the very end starts no further line. So "\n"
  // is one empty line while "" is none. Writing back uses "\n" and ends the last line too.
  const Case Cases[] = {
      {"", {}, ""},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}, "a\nb\nc\nd\n"},
      {"a\n\nb\n", {"a", "", "b"}, "a\n\nb\n"},
      {"\n", {""}, "\n"},
      {"\xC3\xA4 x", {"\xC3\xA4 x"}, "\xC3\xA4 x\n"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    ListPtr L = Of({"old"});
    L->SetText(C.Text);
    EXPECT_EQ(Lines(L.get()), C.Lines);
    EXPECT_EQ(L->GetText(), C.Back);
  }
}

TEST(StringList, CommaTextQuotesWhatNeedsIt) {
  struct Case {
    std::vector<String> Lines;
    const char* Text;
  };
  // A list with one empty line is written as a pair of quotes, because empty text already stands
  // for an empty list. Quotes inside a line are doubled.
  const Case RoundTrips[] = {
      {{"a", "b c", "", "d\"e", "f,g"}, "a,\"b c\",,\"d\"\"e\",\"f,g\""},
      {{""}, "\"\""},
      {{}, ""},
      {{"tab\there", "\xC3\xA4"}, "\"tab\there\",\xC3\xA4"},
  };
  for (const Case& C : RoundTrips) {
    SCOPED_TRACE(C.Text);
    ListPtr L;
    for (const String& S : C.Lines) L->Add(S);
    EXPECT_EQ(L->GetCommaText(), C.Text);
    ListPtr Back;
    Back->SetCommaText(C.Text);
    EXPECT_EQ(Lines(Back.get()), C.Lines);
  }
  // Input that is accepted but would be written differently: a trailing comma adds an empty line,
  // a missing closing quote takes the rest, and text right after a closing quote starts a new
  // line.
  const Case Parses[] = {
      {{"a", "b", "c"}, "  a b, c  "},  // blanks separate too
      {{"a", ""}, "a,"},
      {{"open end"}, "\"open end"},
      {{"x", "y"}, "\"x\"y"},
  };
  for (const Case& C : Parses) {
    SCOPED_TRACE(C.Text);
    ListPtr L;
    L->SetCommaText(C.Text);
    EXPECT_EQ(Lines(L.get()), C.Lines);
  }
}

TEST(StringList, SortedListsPlaceAndFilterDuplicates) {
  ListPtr L = Of({"c", "a", "B"});
  L->SetSorted(true);
  EXPECT_EQ(Lines(L.get()), (std::vector<String>{"a", "B", "c"}));
  // Case is ignored at first, so "bb" goes between "B" and "c". The later "A" equals "a" and is
  // placed before it, giving A, a, B, bb, c, where "BB" is found at 3.
  EXPECT_EQ(L->Add("bb"), 2);
  EXPECT_EQ(L->Add("b"), 1);  // dupIgnore: the index of the existing "B"
  EXPECT_EQ(L->GetCount(), 4);
  L->SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(L->Add("A"), EListError);
  L->SetDuplicates(TDuplicates::dupAccept);
  EXPECT_EQ(L->Add("A"), 0);
  EXPECT_EQ(L->GetCount(), 5);
  // A sorted list chooses positions itself, so calls that name one raise, even where the text
  // would fit.
  EXPECT_THROW(L->Insert(0, "z"), EListError);
  EXPECT_THROW(L->Put(0, "z"), EListError);
  EXPECT_EQ(L->IndexOf("BB"), 3);
  EXPECT_EQ(L->IndexOf("q"), -1);

  L->SetCaseSensitive(true);  // re-sorts: upper case letters come first
  EXPECT_EQ(Lines(L.get()), (std::vector<String>{"A", "B", "a", "bb", "c"}));
  EXPECT_EQ(L->IndexOf("b"), -1);
  L->SetSorted(false);
  L->Insert(0, "z");
  EXPECT_EQ(L->IndexOf("z"), 0);
}

TEST(StringList, NamesAndValues) {
  // A line splits at its first "=", so the value of Title is "a=b". A line without "=" has neither
  // name nor value, and names match regardless of case.
  ListPtr L = Of({"Width=10", "plain", "Title=a=b"});
  EXPECT_EQ(L->GetValue("width"), "10");
  EXPECT_EQ(L->GetValue("Title"), "a=b");
  EXPECT_EQ(L->GetValue("plain"), "");
  EXPECT_EQ(L->GetName(1), "");
  EXPECT_EQ(L->GetName(2), "Title");
  EXPECT_EQ(L->IndexOfName("TITLE"), 2);
  L->SetValue("Width", "20");
  L->SetValue("Height", "5");
  // Setting an empty value removes the line, whereas the unknown name Height was appended at the
  // end.
  L->SetValue("Title", "");
  EXPECT_EQ(Lines(L.get()), (std::vector<String>{"Width=20", "plain", "Height=5"}));
  EXPECT_EQ(L->GetCommaText(), "Width=20,plain,Height=5");
}
