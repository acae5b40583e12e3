/*
 * Translates between colour values and their identifier names, in both directions, through one
 * fixed table. ColorToIdent and IdentToColor hand that table to the general lookups IntToIdent and
 * IdentToInt, which scan it from the start and tell by their result whether an entry matched. A
 * colour without an entry has no name here, so callers must be ready for false.
 */
#include "Platform/Rtl/Colors.h"

#include "Platform/Rtl/Format.h"

#include <algorithm>
#include <cctype>

namespace px {

// The table is built on the first call and the same object is returned by reference afterwards.
const TIdentMap& ColorIdentMap() {
  static const TIdentMap Map = {
      {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
      {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
      {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
      {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
      {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
      {clMedGray, "clMedGray"}, {clActiveBorder, "clActiveBorder"},
      {clActiveCaption, "clActiveCaption"}, {clAppWorkSpace, "clAppWorkSpace"},
      {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"}, {clBtnHighlight, "clBtnHighlight"},
      {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"}, {clCaptionText, "clCaptionText"},
      {clDefault, "clDefault"}, {clGradientActiveCaption, "clGradientActiveCaption"},
      {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
      {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clHotLight, "clHotLight"},
      {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
      {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"},
      {clInfoText, "clInfoText"}, {clMenu, "clMenu"}, {clMenuBar, "clMenuBar"},
      {clMenuHighlight, "clMenuHighlight"}, {clMenuText, "clMenuText"}, {clNone, "clNone"},
      {clScrollBar, "clScrollBar"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
      {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
  };
  return Map;
}


// Ignores case through SameText, so "CLRED" finds clRed. Value is written only on a match; on
// false it keeps what the caller had in it.
bool IdentToInt(const String& Ident, Integer& Value, const TIdentMap& Map) {
  for (const TIdentMapEntry& E : Map)
    if (SameText(Ident, E.Name)) {
      Value = E.Value;
      return true;
    }
  return false;
}

// The first entry with the value wins, so table order decides the name should two entries share a
// value. Ident is left alone on false.
bool IntToIdent(Integer Value, String& Ident, const TIdentMap& Map) {
  for (const TIdentMapEntry& E : Map)
    if (E.Value == Value) {
      Ident = E.Name;
      return true;
    }
  return false;
}

// Only an exact value matches; there is no search for the nearest named colour.
bool ColorToIdent(TColor Color, String& Ident) { return IntToIdent(Color, Ident, ColorIdentMap()); }
bool IdentToColor(const String& Ident, TColor& Color) { return IdentToInt(Ident, Color, ColorIdentMap()); }

}  // namespace px
