// TStrings, the abstract list of strings with an object beside each, and TStringList, which
// stores them and can keep them sorted.
//
// Text joins the strings with a line feed after each; CommaText quotes a string with '"' when
// it holds a space, a control character, a comma or a quote (doubling inner quotes). Names and
// values are "Name=Value" lines. Comparisons without CaseSensitive fold ASCII letters only.
#pragma once

#include <vector>

#include "Platform/Rtl/Classes.h"
#include "Platform/Rtl/Lists.h"

namespace px {

class TStrings : public TPersistent {
  PX_CLASS(TStrings, TPersistent)
 public:
  virtual String Get(Integer Index) const = 0;
  virtual Integer GetCount() const = 0;
  virtual TObject* GetObject(Integer Index) const;
  // The default deletes and re-inserts the string with its object.
  virtual void Put(Integer Index, const String& S);
  virtual void PutObject(Integer Index, TObject* AObject);
  virtual void Insert(Integer Index, const String& S) = 0;
  virtual void InsertObject(Integer Index, const String& S, TObject* AObject);
  virtual void Delete(Integer Index) = 0;
  virtual void Clear() = 0;

  virtual Integer Add(const String& S);
  virtual Integer AddObject(const String& S, TObject* AObject);
  void AddStrings(TStrings* Strings);

  virtual Integer IndexOf(const String& S) const;
  Integer IndexOfName(const String& Name) const;
  Integer IndexOfObject(TObject* AObject) const;

  // Brackets of changes: OnChanging when the outermost opens, OnChange when it ends. An
  // unmatched EndUpdate does nothing.
  void BeginUpdate();
  void EndUpdate();
  Integer GetUpdateCount() const { return FUpdateCount; }

  // From any TStrings: the strings and their objects, in one update bracket.
  void Assign(TPersistent* Source) override;

  String GetText() const;
  void SetText(const String& Value);
  String GetCommaText() const;
  void SetCommaText(const String& Value);

  // The part of string Index before the first '=' (empty without one).
  String GetName(Integer Index) const;
  String GetValueFromIndex(Integer Index) const;
  // The value of the first line named Name, or empty.
  String GetValue(const String& Name) const;
  // Replaces or appends "Name=Value"; an empty Value deletes the line.
  void SetValue(const String& Name, const String& Value);

 protected:
  TStrings() = default;
  virtual void SetUpdateState(bool Updating);
  // Negative, zero or positive; the base ignores ASCII case.
  virtual Integer CompareStrings(const String& S1, const String& S2) const;

 private:
  Integer FUpdateCount = 0;
};

class TStringList : public TStrings {
  PX_CLASS(TStringList, TStrings)
 public:
  String Get(Integer Index) const override;
  Integer GetCount() const override { return static_cast<Integer>(FList.size()); }
  TObject* GetObject(Integer Index) const override;
  // EListError on a sorted list (the position is the list's to choose).
  void Put(Integer Index, const String& S) override;
  void PutObject(Integer Index, TObject* AObject) override;
  void Insert(Integer Index, const String& S) override;
  void InsertObject(Integer Index, const String& S, TObject* AObject) override;
  void Delete(Integer Index) override;
  void Clear() override;
  // On a sorted list: at its place, and a duplicate is ignored, accepted or refused as
  // Duplicates says.
  Integer AddObject(const String& S, TObject* AObject) override;
  Integer IndexOf(const String& S) const override;

  // Binary search of a sorted list: true when S is there (Index is its first occurrence),
  // otherwise Index is where it would go.
  bool Find(const String& S, Integer& Index) const;
  void Sort();

  bool GetSorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates GetDuplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool GetCaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  TStringList() = default;
  void SetUpdateState(bool Updating) override;
  Integer CompareStrings(const String& S1, const String& S2) const override;
  virtual void Changed();
  virtual void Changing();

 private:
  struct TItem {
    String S;
    TObject* Obj = nullptr;
  };
  void CheckIndex(Integer Index) const;
  void InsertItem(Integer Index, const String& S, TObject* AObject);

  std::vector<TItem> FList;
  bool FSorted = false;
  bool FCaseSensitive = false;
  TDuplicates FDuplicates = TDuplicates::dupIgnore;
};

}  // namespace px
