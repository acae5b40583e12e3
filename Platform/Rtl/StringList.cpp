/*
 * Holds ordered lists of strings, optionally with an object attached to each, and converts them to
 * and from lines, comma text and name=value pairs. TStrings builds its operations on Get,
 * GetCount, Insert, Delete and Clear, and TStringList supplies its own storage in FList. Edits
 * there run between Changing and Changed, which raise the events only outside a BeginUpdate block,
 * so a batch is announced once at each end. A sorted list finds its insertion places by binary
 * search and refuses edits by index that could break the order.
 */
#include "Platform/Rtl/StringList.h"

#include <algorithm>

namespace px {

PX_IMPLEMENT_CLASS(TStrings)
PX_IMPLEMENT_CLASS(TStringList)

namespace {

char LowerAscii(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

// Bytes are compared unsigned, so values from 128 up sort after ASCII even where char is signed,
// and a prefix sorts first. Folding matters to the order: B against a gives 1 with it and -1
// without.
Integer CompareBytes(const String& S1, const String& S2, bool FoldCase) {
  size_t N = std::min(S1.size(), S2.size());
  for (size_t I = 0; I < N; ++I) {
    unsigned char A = static_cast<unsigned char>(FoldCase ? LowerAscii(S1[I]) : S1[I]);
    unsigned char B = static_cast<unsigned char>(FoldCase ? LowerAscii(S2[I]) : S2[I]);
    if (A != B) return A < B ? -1 : 1;
  }
  if (S1.size() == S2.size()) return 0;
  return S1.size() < S2.size() ? -1 : 1;
}

bool IsBlank(char C) { return C != 0 && static_cast<unsigned char>(C) <= ' '; }

const char Delimiter = ',';
const char QuoteChar = '"';
const char NameValueSeparator = '=';

}  // namespace

// ---- TStrings ----

TObject* TStrings::GetObject(Integer) const { return nullptr; }

void TStrings::PutObject(Integer, TObject*) {}

void TStrings::Put(Integer Index, const String& S) {
  // Read before Delete, which would take the object away with its string.
  TObject* Obj = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, Obj);
}

void TStrings::InsertObject(Integer Index, const String& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

Integer TStrings::Add(const String& S) { return AddObject(S, nullptr); }

Integer TStrings::AddObject(const String& S, TObject* AObject) {
  Integer Result = GetCount();
  InsertObject(Result, S, AObject);
  return Result;
}

void TStrings::AddStrings(TStrings* Strings) {
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  for (Integer I = 0; I < Strings->GetCount(); ++I) AddObject(Strings->Get(I), Strings->GetObject(I));
}

Integer TStrings::IndexOf(const String& S) const {
  for (Integer I = 0; I < GetCount(); ++I)
    if (CompareStrings(Get(I), S) == 0) return I;
  return -1;
}

Integer TStrings::IndexOfName(const String& Name) const {
  for (Integer I = 0; I < GetCount(); ++I) {
    String S = Get(I);
    size_t P = S.find(NameValueSeparator);
    if (P != String::npos && CompareStrings(S.substr(0, P), Name) == 0) return I;
  }
  return -1;
}

Integer TStrings::IndexOfObject(TObject* AObject) const {
  for (Integer I = 0; I < GetCount(); ++I)
    if (GetObject(I) == AObject) return I;
  return -1;
}

void TStrings::BeginUpdate() {
  // SetUpdateState runs while the count is still 0, because TStringList's Changing stays silent
  // during an update; EndUpdate lowers the count first for the same reason.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  if (FUpdateCount <= 0) return;
  --FUpdateCount;
  if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

Integer TStrings::CompareStrings(const String& S1, const String& S2) const { return CompareBytes(S1, S2, true); }

void TStrings::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TStrings*>(Source);
  if (!Src) {
    inherited::Assign(Source);
    return;
  }
  if (Src == this) return;
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  Clear();
  AddStrings(Src);
}

String TStrings::GetText() const {
  String Result;
  for (Integer I = 0; I < GetCount(); ++I) {
    Result += Get(I);
    // Every line gets an end, the last included, so a list holding one empty string gives a single
    // LF and SetText restores it.
    Result += '\n';
  }
  return Result;
}

void TStrings::SetText(const String& Value) {
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  Clear();
  // Lines end with LF, CR or CR LF; a last line without an end counts, an empty tail does not.
  size_t Start = 0;
  size_t I = 0;
  while (I < Value.size()) {
    char C = Value[I];
    if (C == '\n' || C == '\r') {
      Add(Value.substr(Start, I - Start));
      // CR LF counts as one end: without this step an extra empty line would follow each CR LF
      // pair.
      if (C == '\r' && I + 1 < Value.size() && Value[I + 1] == '\n') ++I;
      Start = I + 1;
    }
    ++I;
  }
  if (Start < Value.size()) Add(Value.substr(Start));
}

String TStrings::GetCommaText() const {
  Integer Count = GetCount();
  // A lone empty item would look like an empty list, so it is written as two quotes.
  if (Count == 1 && Get(0).empty()) return String(2, QuoteChar);
  String Result;
  for (Integer I = 0; I < Count; ++I) {
    String S = Get(I);
    bool NeedsQuotes = std::any_of(S.begin(), S.end(), [](char C) {
      return static_cast<unsigned char>(C) <= ' ' || C == QuoteChar || C == Delimiter;
    });
    if (NeedsQuotes) {
      String Q(1, QuoteChar);
      for (char C : S) {
        Q += C;
        if (C == QuoteChar) Q += C;
      }
      Q += QuoteChar;
      S = Q;
    }
    if (I > 0) Result += Delimiter;
    Result += S;
  }
  return Result;
}

void TStrings::SetCommaText(const String& Value) {
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  Clear();
  // Items are separated by commas or blanks; a quoted item may hold anything, "" being a quote.
  size_t P = 0;
  const size_t N = Value.size();
  auto SkipBlanks = [&] {
    while (P < N && IsBlank(Value[P])) ++P;
  };
  SkipBlanks();
  while (P < N) {
    String S;
    if (Value[P] == QuoteChar) {
      ++P;
      // Without a closing quote the item runs to the end of the text.
      while (P < N) {
        if (Value[P] == QuoteChar) {
          if (P + 1 < N && Value[P + 1] == QuoteChar) {
            S += QuoteChar;
            P += 2;
            continue;
          }
          ++P;
          break;
        }
        S += Value[P++];
      }
    } else {
      size_t Start = P;
      while (P < N && static_cast<unsigned char>(Value[P]) > ' ' && Value[P] != Delimiter) ++P;
      S = Value.substr(Start, P - Start);
    }
    Add(S);
    SkipBlanks();
    if (P < N && Value[P] == Delimiter) {
      // A comma at the very end announces one more, empty item, so "a," gives a and an empty
      // string, matching what GetCommaText writes for them.
      if (P + 1 == N) Add(String());
      ++P;
      SkipBlanks();
    }
  }
}

String TStrings::GetName(Integer Index) const {
  String S = Get(Index);
  size_t P = S.find(NameValueSeparator);
  return P == String::npos ? String() : S.substr(0, P);
}

String TStrings::GetValueFromIndex(Integer Index) const {
  String S = Get(Index);
  // Only the first separator splits: a=b=c has the name a and the value b=c.
  size_t P = S.find(NameValueSeparator);
  return P == String::npos ? String() : S.substr(P + 1);
}

String TStrings::GetValue(const String& Name) const {
  Integer I = IndexOfName(Name);
  return I < 0 ? String() : GetValueFromIndex(I);
}

void TStrings::SetValue(const String& Name, const String& Value) {
  Integer I = IndexOfName(Name);
  // GetValue gives an empty string for a missing name too, so an empty value is stored by deleting
  // the line.
  if (!Value.empty()) {
    String Line = Name + NameValueSeparator + Value;
    if (I < 0)
      Add(Line);
    else
      Put(I, Line);
  } else if (I >= 0) {
    Delete(I);
  }
}

// ---- TStringList ----

void TStringList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) ListIndexError(Index);
}

String TStringList::Get(Integer Index) const {
  CheckIndex(Index);
  return FList[static_cast<size_t>(Index)].S;
}

TObject* TStringList::GetObject(Integer Index) const {
  CheckIndex(Index);
  return FList[static_cast<size_t>(Index)].Obj;
}

void TStringList::Put(Integer Index, const String& S) {
  if (FSorted) throw EListError("Operation not allowed on sorted list");
  CheckIndex(Index);
  Changing();
  FList[static_cast<size_t>(Index)].S = S;
  Changed();
}

void TStringList::PutObject(Integer Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  FList[static_cast<size_t>(Index)].Obj = AObject;
  Changed();
}

// The base InsertObject calls Insert, while here Insert calls InsertObject; both must stay defined
// in this class, or the calls would recurse without end.
void TStringList::Insert(Integer Index, const String& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(Integer Index, const String& S, TObject* AObject) {
  if (FSorted) throw EListError("Operation not allowed on sorted list");
  if (Index < 0 || Index > GetCount()) ListIndexError(Index);
  InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(Integer Index, const String& S, TObject* AObject) {
  Changing();
  FList.insert(FList.begin() + Index, TItem{S, AObject});
  Changed();
}

void TStringList::Delete(Integer Index) {
  CheckIndex(Index);
  Changing();
  FList.erase(FList.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  FList.clear();
  Changed();
}

Integer TStringList::AddObject(const String& S, TObject* AObject) {
  if (!FSorted) {
    InsertItem(GetCount(), S, AObject);
    return GetCount() - 1;
  }
  Integer Index = 0;
  if (Find(S, Index)) {
    // The existing item keeps its own object; AObject is not stored.
    if (FDuplicates == TDuplicates::dupIgnore) return Index;
    if (FDuplicates == TDuplicates::dupError) throw EListError("String list does not allow duplicates");
  }
  // InsertObject would refuse a sorted list, so the item goes in directly at the place Find
  // reported. Accepted duplicates land before their equals, since Find gives the first one.
  InsertItem(Index, S, AObject);
  return Index;
}

Integer TStringList::IndexOf(const String& S) const {
  if (!FSorted) return inherited::IndexOf(S);
  Integer Index = 0;
  return Find(S, Index) ? Index : -1;
}

// Needs the items ordered by the current CompareStrings. Index is set even when nothing matches,
// as the place to insert: in a, c, e, looking for d narrows 0..3 to 2..3, then to 2..2, and
// returns false with Index 2.
bool TStringList::Find(const String& S, Integer& Index) const {
  // Lower bound: the first item not before S.
  Integer Lo = 0;
  Integer Hi = GetCount();
  while (Lo < Hi) {
    Integer Mid = Lo + (Hi - Lo) / 2;
    if (CompareStrings(FList[static_cast<size_t>(Mid)].S, S) < 0)
      Lo = Mid + 1;
    else
      Hi = Mid;
  }
  Index = Lo;
  return Lo < GetCount() && CompareStrings(FList[static_cast<size_t>(Lo)].S, S) == 0;
}

void TStringList::Sort() {
  if (GetCount() < 2) return;
  Changing();
  std::stable_sort(FList.begin(), FList.end(),
                   [this](const TItem& A, const TItem& B) { return CompareStrings(A.S, B.S) < 0; });
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // Sorting comes first, so that if it raises, the list is not left marked as sorted.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  // The new setting changes what CompareStrings returns, and binary search could miss items left
  // in the old order.
  if (FSorted) Sort();
}

Integer TStringList::CompareStrings(const String& S1, const String& S2) const {
  return CompareBytes(S1, S2, !FCaseSensitive);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating)
    Changing();
  else
    Changed();
}

void TStringList::Changed() {
  // An update block ends here with the count at 0, so OnChange fires once even if nothing was
  // edited.
  if (GetUpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (GetUpdateCount() == 0 && OnChanging) OnChanging(this);
}

}  // namespace px
