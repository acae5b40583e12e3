// TPXLegendLines: the legend's lines, a string list whose objects stay valid. Every component
// (a chart) or collection item with free notification (a value) that stands beside a line is
// watched; one that is freed, however it goes, is cleared from each line it stood on. The line
// keeps its text and, without an object, draws no glyph. This holds for the lines the legend
// collects and for lines a host adds with objects of its own.
#pragma once

#include <memory>
#include <unordered_map>

#include "Platform/Rtl/StringList.h"

namespace px {

class TComponentList;
class TLegendItemWatch;

class TPXLegendLines : public TStringList {
  PX_CLASS(TPXLegendLines, TStringList)
 public:
  ~TPXLegendLines() override;

  void PutObject(Integer Index, TObject* AObject) override;
  void InsertObject(Integer Index, const String& S, TObject* AObject) override;
  Integer AddObject(const String& S, TObject* AObject) override;
  void Delete(Integer Index) override;
  void Clear() override;

 protected:
  TPXLegendLines();

 private:
  friend class TLegendItemWatch;
  void Watch(TObject* Obj);
  void Unwatch(TObject* Obj);
  // Obj is being freed: it leaves every line it stood on.
  void Forget(TObject* Obj);

  std::unordered_map<TObject*, Integer> FLinesOf;  // how many lines stand for each object
  std::unique_ptr<TComponentList> FComponents;
  std::unique_ptr<TLegendItemWatch> FItems;
};

}  // namespace px
