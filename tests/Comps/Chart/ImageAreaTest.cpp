// The image area (picture placement by image options) and the header and footer bands.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "ChartTestSupport.h"
#include "Comps/VclCommon/PXDeltaFont.h"
#include "LayerTestSupport.h"
#include "Platform/Rtl/FormFile.h"

namespace pxtest {
namespace {

using enum TImageOption;

std::unique_ptr<TPXChartImageArea> NewArea() {
  return std::unique_ptr<TPXChartImageArea>(TPXChartImageArea::Create());
}

// IsHeader chooses the band at the top, and false the one at the bottom. Without a panel the
// header has no panel font to follow. The panel is not owned.
std::unique_ptr<TPXChartHeader> NewHeader(bool IsHeader, TPXCustomChartPanel* Panel = nullptr) {
  return std::unique_ptr<TPXChartHeader>(TPXChartHeader::Create(Panel, IsHeader));
}

TEST(ImageArea, NewAreaCentresProportionally) {
  auto A = NewArea();
  EXPECT_EQ(A->GetImageOptions(), (TImageOptions{ioCenter, ioProportional}));
  EXPECT_EQ(A->GetBrush()->GetColor(), clBtnFace);
  // The picture object exists from the start, but it holds no graphic yet.
  EXPECT_EQ(A->GetImage()->GetGraphic(), nullptr);
}

TEST(ImageArea, NewOptionsSwitchOffTheirOpposites) {
  // An option drives out its opposites when it is new in the set, so the outcome depends on From.
  // Going from centre and proportional, adding stretch leaves stretch alone, while adding tile
  // drops centre and keeps proportional.
  struct TCase {
    TImageOptions From, Set, Expected;
  } Cases[] = {
      {{ioStretch}, {ioStretch, ioCenter}, {ioCenter}},
      {{ioCenter, ioProportional}, {ioCenter, ioProportional, ioStretch}, {ioStretch}},
      {{ioCenter, ioProportional}, {ioCenter, ioProportional, ioTile}, {ioProportional, ioTile}},
      {{ioStretch}, {ioStretch, ioProportional}, {ioProportional}},
      {{ioTile}, {ioTile, ioTransparent}, {ioTile, ioTransparent}},
      {{}, {ioCenter, ioStretch}, {}},  // centre drops stretch, then the new stretch drops centre
      {{ioCenter}, TImageOptions::FromMask(0xE1), {ioCenter}},  // unknown bits are dropped
  };
  for (const auto& C : Cases) {
    auto A = NewArea();
    // Set before the handler is attached, so that the count covers the second call alone.
    A->SetImageOptions(C.From);
    int Changes = 0;
    A->OnChange = [&](TObject*) { ++Changes; };
    A->SetImageOptions(C.Set);
    EXPECT_EQ(A->GetImageOptions().Mask(), C.Expected.Mask()) << "from " << int(C.From.Mask()) << " set " << int(C.Set.Mask());
    // The multiplication is the set intersection and leaves the five known options. The expected
    // count compares this request with the old set, not the outcome: {} to centre and stretch ends
    // at {} again and still reports one change. The row with mask 0xE1 comes down to centre, which
    // was set before, and reports none.
    EXPECT_EQ(Changes, C.Set * TImageOptions::FromMask(0x1F) == C.From ? 0 : 1);
  }
}

TEST(ImageArea, DestRectPlacesThePicture) {
  // The target is 100 by 100. Proportional scales 200 by 100 to 100 by 50, and centring puts it at
  // (100 - 50) / 2 = 25 from the top. At its own size, centring gives (100 - 200) / 2 = -50, so
  // the rectangle sticks out on both sides.
  struct TCase {
    Integer W, H;
    TImageOptions Options;
    TRect Expected;
  } Cases[] = {
      {200, 100, {ioCenter, ioProportional}, {0, 25, 100, 75}},  // shrunk, centred
      {200, 100, {ioProportional}, {0, 0, 100, 50}},
      {200, 100, {ioCenter}, {-50, 0, 150, 100}},  // own size, centred
      {200, 100, {}, {0, 0, 200, 100}},
      {200, 100, {ioStretch}, {0, 0, 100, 100}},
      {100, 200, {ioCenter, ioProportional}, {25, 0, 75, 100}},
      {40, 20, {ioCenter, ioProportional}, {30, 40, 70, 60}},  // small: proportional only shrinks
      {40, 20, {ioProportional}, {0, 0, 40, 20}},
  };
  for (const auto& C : Cases) {
    auto A = NewArea();
    // The picture is a temporary that is gone after this statement; the area works with a copy of
    // its own.
    A->SetImage(SolidPicture(C.W, C.H, clRed).get());
    // Emptied first, so that every option of the case is new and none of the creation options
    // remains to take part.
    A->SetImageOptions({});
    A->SetImageOptions(C.Options);
    EXPECT_EQ(A->DestRect(TRect(0, 0, 100, 100)), C.Expected) << C.W << "x" << C.H << " options " << int(C.Options.Mask());
  }
  auto A = NewArea();
  A->SetImage(SolidPicture(40, 20, clRed).get());
  A->SetImageOptions({ioCenter});
  // The offset of the target counts: 10 + (100 - 40) / 2 = 40 and 20 + (100 - 20) / 2 = 60.
  EXPECT_EQ(A->DestRect(TRect(10, 20, 110, 120)), TRect(40, 60, 80, 80));
}

TEST(ImageArea, DrawsThePictureClippedToItsRectangle) {
  auto A = NewArea();
  A->SetImage(SolidPicture(200, 100, clRed).get());
  auto C = MakeCanvas(200, 200);
  A->Draw(C.get(), TRect(50, 50, 150, 150));
  // Scaled to 100 by 50 and centred, the picture begins at 50 + 25 = 75 and ends at 125.
  EXPECT_EQ(InkBox(C.get(), clRed), TRect(50, 75, 150, 125));

  // Centred at its own size the picture is larger than the rectangle: it stays inside it.
  auto C2 = MakeCanvas(200, 200);
  A->SetImageOptions({ioCenter});
  A->Draw(C2.get(), TRect(50, 50, 150, 150));
  // Unclipped, the picture would reach from 0 to 200 across. The red must end at the rectangle's
  // edges.
  EXPECT_EQ(InkBox(C2.get(), clRed), TRect(50, 50, 150, 150));
  EXPECT_EQ(Pixel(C2.get(), 49, 100), clWhite);
}

TEST(ImageArea, TilesCoverTheRectangleOnly) {
  auto A = NewArea();
  // Each tile is red with one blue pixel in its top left corner, which marks where the tile
  // starts.
  A->SetImage(SolidPicture(10, 10, clRed, clBlue).get());
  A->SetImageOptions({ioTile});
  auto C = MakeCanvas(60, 60);
  A->Draw(C.get(), TRect(5, 5, 30, 25));
  SavePng(C.get(), "imagearea_tiles");
  // The third column starts at 25 and would run to 35, so it is cut off at 30.
  EXPECT_EQ(InkBox(C.get(), clRed), TRect(5, 5, 30, 25));
  for (TPoint P : {TPoint(5, 5), TPoint(15, 5), TPoint(25, 5), TPoint(5, 15), TPoint(25, 15)})
    EXPECT_EQ(Pixel(C.get(), P.X, P.Y), clBlue) << P.X << "," << P.Y;
  // Columns at 5, 15, 25 and rows at 5, 15 make six tiles with one mark each.
  EXPECT_EQ(CountOf(C.get(), clBlue), 6);
}

TEST(ImageArea, TransparentOptionReachesThePictureInEitherOrder) {
  auto A = NewArea();
  // Here the option comes first, so it has to be applied to a picture that arrives later.
  A->SetImageOptions({ioCenter, ioTransparent});
  A->SetImage(SolidPicture(4, 4, clRed).get());
  EXPECT_TRUE(A->GetImage()->GetGraphic()->GetTransparent());
  // The option set after the picture (as a form file reads them) applies too.
  auto B = NewArea();
  B->SetImage(SolidPicture(4, 4, clRed).get());
  EXPECT_FALSE(B->GetImage()->GetGraphic()->GetTransparent());
  B->SetImageOptions({ioCenter, ioTransparent});
  EXPECT_TRUE(B->GetImage()->GetGraphic()->GetTransparent());
  // Taking the option away switches the graphic's transparency off again, so the option works in
  // both directions.
  B->SetImageOptions({ioCenter});
  EXPECT_FALSE(B->GetImage()->GetGraphic()->GetTransparent());
}

TEST(ImageArea, AssignCopiesOptionsAndPicture) {
  auto A = NewArea();
  A->SetImage(SolidPicture(7, 3, clRed).get());
  A->SetImageOptions({ioTile});
  A->GetBrush()->SetColor(clGreen);
  auto B = NewArea();
  int Changes = 0;
  B->OnChange = [&](TObject*) { ++Changes; };
  B->Assign(A.get());
  EXPECT_EQ(B->GetImageOptions(), TImageOptions{ioTile});
  EXPECT_EQ(B->GetImage()->GetWidth(), 7);
  EXPECT_EQ(B->GetBrush()->GetColor(), clGreen);
  // The number of reports is left open, because the brush, the picture and the options may each
  // add one.
  EXPECT_GT(Changes, 0);
  std::unique_ptr<TBrush> Brush(TBrush::Create());
  EXPECT_THROW(B->Assign(Brush.get()), EConvertError);
}

// ---- header and footer ----

TEST(ChartHeader, NewHeaderAndFooter) {
  for (bool IsHeader : {true, false}) {
    auto H = NewHeader(IsHeader);
    EXPECT_EQ(H->GetIsHeader(), IsHeader);
    EXPECT_EQ(H->GetImageOptions(), TImageOptions{ioStretch});
    EXPECT_EQ(H->GetAlignment(), TAlignment::taCenter);
    EXPECT_EQ(H->GetBrush()->GetStyle(), TBrushStyle::bsClear);
    // Colours are 0x00BBGGRR, so the header's text is blue and the footer's is red. Later tests
    // find the two texts by these colours.
    EXPECT_EQ(H->GetFont()->GetColor(), IsHeader ? TColor(0xFF0000) : TColor(0x0000FF));
    // The height comes from the font size at creation: three times 8 is 24.
    EXPECT_EQ(H->GetHeight(), 3 * H->GetFont()->GetSize());
    EXPECT_EQ(H->GetHeight(), 24);
    EXPECT_EQ(H->GetText(), "");
    EXPECT_EQ(H->GetWidth(), 0);
    EXPECT_TRUE(H->GetVisible());
  }
  // The class reference's parameterless creation makes a header without a panel.
  std::unique_ptr<TPXChartGraphic> Made(static_cast<TPXChartGraphicClass>(TPXChartHeader::StaticClass())->Create());
  EXPECT_TRUE(Made->Is<TPXChartHeader>());
}

TEST(ChartHeader, FollowsThePanelFont) {
  std::unique_ptr<TTestPanel> Panel(TTestPanel::Create(nullptr));
  // Set before the header is made, to show that a new header takes up the panel's size and name at
  // once.
  Panel->GetFont()->SetSize(12);
  Panel->GetFont()->SetName("Liberation Serif");
  auto H = NewHeader(false, Panel.get());
  EXPECT_EQ(H->GetFont()->GetSize(), 12);
  EXPECT_EQ(H->GetFont()->GetName(), "Liberation Serif");
  EXPECT_EQ(H->GetFont()->GetColor(), TColor(0x0000FF));
  // Three times the panel's size would have been 36.
  EXPECT_EQ(H->GetHeight(), 24);  // from the font size before the panel's font applies
  // The header's font is a delta font, which follows a base font except for what was set on it
  // directly. So the size and name come from the panel while the red stays the footer's own.
  auto* Delta = dynamic_cast<TPXDeltaFont*>(H->GetFont());
  ASSERT_NE(Delta, nullptr);
  EXPECT_EQ(Delta->GetBaseFont(), Panel->GetFont());
  Panel->GetFont()->SetSize(14);
  // Makes the delta font take up the changed base. The size moves from 12 to 14 and the colour is
  // kept.
  Delta->BaseFontChanged();
  EXPECT_EQ(H->GetFont()->GetSize(), 14);
  EXPECT_EQ(H->GetFont()->GetColor(), TColor(0x0000FF));
}

TEST(ChartHeader, SettersReportChangesOnce) {
  auto H = NewHeader(true);
  int Changes = 0;
  H->OnChange = [&](TObject* S) {
    // The sender is the header even when its font, brush, pen or picture was what changed.
    EXPECT_EQ(S, H.get());
    ++Changes;
  };
  H->SetText("Sales");
  H->SetText("Sales");
  H->SetAlignment(TAlignment::taLeftJustify);
  H->SetAlignment(TAlignment::taLeftJustify);
  H->SetWidth(80);
  H->SetWidth(80);
  H->SetHeight(40);
  H->SetHeight(40);
  // Each of the four values differs from its creation value, so the first call reports and the
  // repeated one does not.
  EXPECT_EQ(Changes, 4);
  Changes = 0;
  H->GetFont()->SetSize(10);
  H->GetBrush()->SetColor(clYellow);
  H->GetPen()->SetWidth(2);
  H->SetImage(SolidPicture(3, 3, clRed).get());
  H->SetVisible(false);
  // One report for each line is the least; a single change may report more than once.
  EXPECT_GE(Changes, 5);
}

TEST(ChartHeader, AngleIsKeptModulo360AndRotatesTheFont) {
  // The sign is kept, as C++ division truncates toward zero: -450 becomes -90 and not 270. INT_MIN
  // gives -128. Reducing first also keeps the multiplication by 10 for the font orientation inside
  // the int range.
  struct TCase {
    Integer Set, Stored;
  } Cases[] = {{370, 10}, {90, 90}, {-90, -90}, {-450, -90}, {720, 0}, {INT_MIN, INT_MIN % 360}};
  for (const auto& C : Cases) {
    auto H = NewHeader(true);
    H->SetAngle(C.Set);
    EXPECT_EQ(H->GetAngle(), C.Stored) << C.Set;
    EXPECT_EQ(H->GetFont()->GetOrientation(), C.Stored * 10) << C.Set;
  }
  // A font assigned later keeps the rotation.
  auto H = NewHeader(true);
  H->SetAngle(90);
  std::unique_ptr<TFont> F(TFont::Create());
  F->SetSize(20);
  // F brings its own size but no rotation, so the header has to put its 90 degrees back onto the
  // font, as 900 tenths.
  H->SetFont(F.get());
  EXPECT_EQ(H->GetFont()->GetSize(), 20);
  EXPECT_EQ(H->GetFont()->GetOrientation(), 900);
  // A missing font is refused with an exception.
  EXPECT_THROW(H->SetFont(nullptr), EConvertError);
}

TEST(ChartHeader, HeightStaysAPositiveBand) {
  auto H = NewHeader(true);
  H->SetHeight(30);
  EXPECT_EQ(H->GetHeight(), 30);
  H->SetHeight(-5);  // negative: no room, not a band turned over
  EXPECT_EQ(H->GetHeight(), 0);
  H->SetHeight(INT_MAX);
  // The largest int is cut to the canvas limit, which keeps later sums with the height from
  // overflowing.
  EXPECT_EQ(H->GetHeight(), CanvasPixelLimit);
  H->GetFont()->SetHeight(20);  // a cell height: the band holds at least one line
  H->SetHeight(5);
  // A font height of 20 is the floor, so asking for 5 gives 20. With the font as created no such
  // floor applied, which is why -5 could end at 0 above.
  EXPECT_EQ(H->GetHeight(), 20);
}

// The TextRect call of one drawing of H in ARect.
TCanvasCall DrawnText(TPXChartHeader* H, const TRect& ARect, TCanvas* C) {
  // The log is local, so the recorder is taken off the canvas again before the function returns.
  // Otherwise the canvas would go on writing into a vector that no longer exists.
  std::vector<TCanvasCall> Log;
  C->SetRecorder(&Log);
  H->Draw(C, ARect);
  C->SetRecorder(nullptr);
  for (const auto& Call : Log)
    if (Call.Name == "TextRect") return Call;
  // Records the failure without ending the test. The empty call returned next has no arguments, so
  // the caller's check for six stops it there.
  ADD_FAILURE() << "no text drawn";
  return {};
}

TEST(ChartHeader, TextIsPlacedInTheBand) {
  auto C = MakeCanvas(400, 300);
  auto H = NewHeader(true);
  H->SetText("Quarterly results");
  H->SetHeight(30);
  // The text is measured with the header's own font on the same canvas. The expected positions are
  // built from that extent, so they do not depend on which fonts are installed.
  C->SetFont(H->GetFont());
  const TSize E = C->TextExtent("Quarterly results");
  // The band is 30 high: 0 to 30 for the header, and 300 - 30 = 270 to 300 for the footer.
  // Centring works in both directions, so the header's text starts at 200 - cx / 2 and 15 - cy /
  // 2. Left and right alignment put it at the band's top, except at 90 degrees, where it starts at
  // 30 - cy.
  struct TCase {
    bool IsHeader;
    TAlignment Alignment;
    Integer Angle;
    TRect Band;
    Integer X, Y;
  } Cases[] = {
      {true, TAlignment::taCenter, 0, {0, 0, 400, 30}, 200 - E.cx / 2, 15 - E.cy / 2},
      {true, TAlignment::taLeftJustify, 0, {0, 0, 400, 30}, 0, 0},
      {true, TAlignment::taRightJustify, 0, {0, 0, 400, 30}, 400 - E.cx, 0},
      {true, TAlignment::taLeftJustify, 90, {0, 0, 400, 30}, 0, 30 - E.cy},  // vertical text
      {true, TAlignment::taLeftJustify, 200, {0, 0, 400, 30}, 0, 0},
      {false, TAlignment::taCenter, 0, {0, 270, 400, 300}, 200 - E.cx / 2, 285 - E.cy / 2},
      {false, TAlignment::taRightJustify, 0, {0, 270, 400, 300}, 400 - E.cx, 270},
  };
  for (const auto& K : Cases) {
    auto T = NewHeader(K.IsHeader);
    T->SetText("Quarterly results");
    T->SetHeight(30);
    T->SetAlignment(K.Alignment);
    T->SetAngle(K.Angle);  // the extent is measured unrotated whatever the angle
    // Draw gets the whole 400 by 300; the header works out its band by itself.
    TCanvasCall Call = DrawnText(T.get(), TRect(0, 0, 400, 300), C.get());
    // The first four arguments are the band and the last two the text position. ASSERT is needed
    // because the lines below index into them.
    ASSERT_EQ(Call.Args.size(), 6u);
    EXPECT_EQ(TRect(Call.Args[0], Call.Args[1], Call.Args[2], Call.Args[3]), K.Band)
        << int(K.Alignment) << " " << K.Angle;
    EXPECT_EQ(Call.Args[4], K.X) << int(K.Alignment) << " " << K.Angle;
    EXPECT_EQ(Call.Args[5], K.Y) << int(K.Alignment) << " " << K.Angle;
    EXPECT_EQ(Call.Text, "Quarterly results");
  }
}

TEST(ChartHeader, FooterInkStaysInItsBand) {
  auto C = MakeCanvas(400, 300);
  auto F = NewHeader(false);
  F->SetText("Footer text");
  F->SetHeight(30);
  F->SetAlignment(TAlignment::taLeftJustify);
  F->Draw(C.get(), TRect(0, 0, 400, 300));
  SavePng(C.get(), "footer_band");
  const TRect Ink = InkBox(C.get(), TColor(0x0000FF));
  // The band starts at 300 - 30 = 270.
  EXPECT_GE(Ink.Top, 270);
  EXPECT_LE(Ink.Bottom, 300);
  EXPECT_GT(Ink.Right, Ink.Left);
  // Glyphs may begin a little to the right of their origin, so up to 2 pixels are allowed.
  EXPECT_LE(Ink.Left, 2);
  // Nothing outside the band.
  for (Integer y = 0; y < 270; y += 7)
    for (Integer x = 0; x < 400; x += 7) ASSERT_EQ(Pixel(C.get(), x, y), clWhite) << x << "," << y;
}

TEST(ChartHeader, PictureFillsTheBandUnderTheText) {
  auto H = NewHeader(true);
  H->SetHeight(40);
  H->SetText("Title");
  H->SetImage(SolidPicture(10, 10, clRed).get());
  auto C = MakeCanvas(200, 100);
  H->Draw(C.get(), TRect(0, 0, 200, 100));
  // Stretch is a header's creation option, so a picture of 10 by 10 covers the full 200 by 40.
  EXPECT_EQ(InkBox(C.get(), clRed), TRect(0, 0, 200, 40));  // stretched over the band
  EXPECT_GT(CountOf(C.get(), TColor(0xFF0000)), 0);  // blue text over the picture

  // A solid brush fills the band; the picture and then the text (centred over the picture,
  // without a cell background of its own) are drawn over the fill.
  H->GetBrush()->SetStyle(TBrushStyle::bsSolid);
  H->GetBrush()->SetColor(clLime);
  // Centre takes the place of stretch, so the picture keeps its 10 by 10 and lies at 95 to 105
  // across and 15 to 25 down.
  H->SetImageOptions({ioCenter});
  auto C2 = MakeCanvas(200, 100);
  H->Draw(C2.get(), TRect(0, 0, 200, 100));
  SavePng(C2.get(), "header_solid_brush");
  const TRect Red = InkBox(C2.get(), clRed);
  // Tested as bounds and not for equality, because the text may cover pixels at the picture's
  // edge.
  EXPECT_TRUE(Red.Left >= 95 && Red.Top >= 15 && Red.Right <= 105 && Red.Bottom <= 25);
  // The picture has 100 pixels. If the text painted a background behind its letters, far fewer
  // than half would remain.
  EXPECT_GT(CountOf(C2.get(), clRed), 50);
  EXPECT_EQ(InkBox(C2.get(), clLime), TRect(0, 0, 200, 40));
  EXPECT_GT(CountOf(C2.get(), TColor(0xFF0000)), 0);
  // Below the band, which ends at 40, the canvas stays untouched.
  EXPECT_EQ(Pixel(C2.get(), 100, 60), clWhite);
}

TEST(ChartHeader, WidthChangesNothingDrawn) {
  auto H = NewHeader(true);
  H->SetText("Same");
  // Turns one drawing into a list of call names with their arguments. Each run uses a new canvas,
  // so nothing left over from the first can affect the second.
  auto Calls = [&] {
    auto C = MakeCanvas(300, 100);
    std::vector<TCanvasCall> Log;
    C->SetRecorder(&Log);
    H->Draw(C.get(), TRect(0, 0, 300, 100));
    std::vector<String> Out;
    for (const auto& Call : Log) {
      String S = Call.Name;
      for (Integer A : Call.Args) S += " " + std::to_string(A);
      Out.push_back(S);
    }
    return Out;
  };
  auto Before = Calls();
  // The width is a stored property; the band takes its extent from the rectangle passed to Draw.
  H->SetWidth(500);
  EXPECT_EQ(Calls(), Before);
}

TEST(ChartHeader, DrawingPipelineAndVeto) {
  auto H = NewHeader(true);
  H->SetText("Veto");
  auto C = MakeCanvas(100, 50);
  bool Drawn = false;
  H->OnDrawing = [](TObject*, TCanvas*, const TRect&, bool& DoDraw) { DoDraw = false; };
  H->OnDraw = [&](TObject*, TCanvas*, const TRect&) { Drawn = true; };
  H->Draw(C.get(), TRect(0, 0, 100, 50));
  // After a veto OnDraw is not raised either.
  EXPECT_FALSE(Drawn);
  // Counting white pixels covers the whole canvas, so not one of them may have been painted.
  EXPECT_EQ(CountOf(C.get(), clWhite), 100 * 50);
  EXPECT_EQ(C->GetFont()->GetColor(), TColor(0xFF0000));  // the font is on the canvas anyway
  // The same header and canvas draw normally once the veto is gone, so the veto left nothing
  // behind.
  H->OnDrawing = nullptr;
  H->Draw(C.get(), TRect(0, 0, 100, 50));
  EXPECT_TRUE(Drawn);
}

TEST(ChartHeader, AssignCopiesAllButTheBandSide) {
  auto A = NewHeader(true);
  A->SetText("Copied");
  A->SetAngle(90);
  A->SetAlignment(TAlignment::taRightJustify);
  A->SetHeight(50);
  A->SetWidth(7);
  A->GetFont()->SetSize(15);
  A->SetImageOptions({ioTile});
  // A footer as the target, so that a copied band side would turn it into a header and show in the
  // IsHeader check below.
  auto B = NewHeader(false);
  B->Assign(A.get());
  EXPECT_EQ(B->GetText(), "Copied");
  EXPECT_EQ(B->GetAngle(), 90);
  // The font and the angle are both copied, and the rotation has to survive whichever comes last.
  EXPECT_EQ(B->GetFont()->GetOrientation(), 900);
  EXPECT_EQ(B->GetAlignment(), TAlignment::taRightJustify);
  EXPECT_EQ(B->GetHeight(), 50);
  EXPECT_EQ(B->GetWidth(), 7);
  EXPECT_EQ(B->GetFont()->GetSize(), 15);
  EXPECT_EQ(B->GetImageOptions(), TImageOptions{ioTile});
  EXPECT_FALSE(B->GetIsHeader());
  std::unique_ptr<TPXChartGraphic> Copy(A->Clone());
  EXPECT_EQ(static_cast<TPXChartHeader*>(Copy.get())->GetText(), "Copied");
}

TEST(ChartHeader, FormFileRoundTrip) {
  std::unique_ptr<TPartsHost> Host(TPartsHost::Create(nullptr));
  Host->SetName("Host");
  const String Fresh = WriteComponentToText(Host.get());
  // Creation values are not written: clear brush, stretched picture, centred text, angle 0.
  EXPECT_EQ(Fresh.find("Header.Brush"), String::npos) << Fresh;
  EXPECT_EQ(Fresh.find("ImageOptions"), String::npos) << Fresh;
  EXPECT_EQ(Fresh.find("Alignment"), String::npos) << Fresh;
  EXPECT_EQ(Fresh.find("Angle"), String::npos) << Fresh;
  EXPECT_NE(Fresh.find("Header.Visible = True"), String::npos) << Fresh;
  // Height and Visible are written even at their creation values. They also prove that both bands
  // were reached, so the lines missing above were left out as defaults.
  EXPECT_NE(Fresh.find("Footer.Height = 24"), String::npos) << Fresh;

  TPXChartHeader* F = Host->GetFooter();
  // The apostrophe and the number sign have a meaning of their own in form file strings, so the
  // writer must escape them and the reader must undo it.
  F->SetText("It's #1");
  F->SetAngle(-90);
  F->SetAlignment(TAlignment::taLeftJustify);
  F->SetHeight(33);
  F->SetWidth(120);
  F->GetBrush()->SetStyle(TBrushStyle::bsSolid);
  F->GetPen()->SetColor(clRed);
  // The picture has to travel inside the text as data; its width of 5 is checked after reading.
  F->SetImage(SolidPicture(5, 4, clRed).get());
  F->SetImageOptions({ioTile, ioTransparent});
  F->SetOpacity(0.25f);
  F->SetVisible(false);
  const String Text = WriteComponentToText(Host.get());

  std::unique_ptr<TPartsHost> Back(TPartsHost::Create(nullptr));
  ReadComponentFromText(Text, Back.get());
  TPXChartHeader* G = Back->GetFooter();
  EXPECT_EQ(G->GetText(), "It's #1");
  EXPECT_EQ(G->GetAngle(), -90);
  EXPECT_EQ(G->GetAlignment(), TAlignment::taLeftJustify);
  EXPECT_EQ(G->GetHeight(), 33);
  EXPECT_EQ(G->GetWidth(), 120);
  EXPECT_EQ(G->GetBrush()->GetStyle(), TBrushStyle::bsSolid);
  EXPECT_EQ(G->GetPen()->GetColor(), clRed);
  EXPECT_EQ(G->GetImage()->GetWidth(), 5);
  EXPECT_EQ(G->GetImageOptions(), (TImageOptions{ioTile, ioTransparent}));
  // The option has to take effect on the picture that was read, and not just be stored beside it.
  EXPECT_TRUE(G->GetImage()->GetGraphic()->GetTransparent());
  EXPECT_FLOAT_EQ(G->GetOpacity(), 0.25f);
  EXPECT_FALSE(G->GetVisible());
  EXPECT_EQ(G->GetFont()->GetColor(), TColor(0x0000FF));
  // A second writing must give the same text, which also covers the properties not compared above.
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
}

TEST(ChartHeader, PanelGivesTheBandsTheirRoom) {
  std::unique_ptr<TTestPanel> Panel(TTestPanel::Create(nullptr));
  auto C = MakeCanvas(400, 300);
  const TChartPanelAreas All = TChartPanelAreas::FromMask(0x0FFF);
  // Draws the panel with the given areas and returns the rectangle left for the plot.
  auto Plot = [&](TChartPanelAreas Areas) { return DrawnPlot(Panel.get(), C.get(), TRect(0, 0, 400, 300), Areas); };
  TPXChartHeader* H = Panel->GetHeader();
  TPXChartHeader* F = Panel->GetFooter();
  EXPECT_TRUE(H->GetIsHeader());
  EXPECT_FALSE(F->GetIsHeader());
  // The bands of the panel come with a text, unlike a header made alone, so there is ink to look
  // for below.
  EXPECT_EQ(H->GetText(), "Chart");
  EXPECT_EQ(F->GetText(), "Footer");
  H->SetHeight(40);
  F->SetHeight(30);
  H->SetVisible(false);
  F->SetVisible(false);
  // Measured with both bands hidden. The room other parts take is the same in the later drawings
  // and drops out when the results are subtracted.
  const TRect Bare = Plot(All);
  H->SetVisible(true);
  const TRect WithHeader = Plot(All);
  // The header takes its 40 pixels from the top alone, and the bottom of the plot stays where it
  // was.
  EXPECT_EQ(WithHeader.Top - Bare.Top, 40);
  EXPECT_EQ(WithHeader.Bottom, Bare.Bottom);
  F->SetVisible(true);
  auto Full = MakeCanvas(400, 300);
  const TRect Both = DrawnPlot(Panel.get(), Full.get(), TRect(0, 0, 400, 300));
  SavePng(Full.get(), "panel_header_footer");
  EXPECT_EQ(Both.Top, WithHeader.Top);
  // The footer in turn takes its 30 from the bottom and leaves the top as it was with the header.
  EXPECT_EQ(Bare.Bottom - Both.Bottom, 30);
  // The blue header text lies in the top band, the red footer text in the bottom one.
  const TRect Blue = InkBox(Full.get(), TColor(0xFF0000)), Red = InkBox(Full.get(), TColor(0x0000FF));
  EXPECT_GT(Blue.Right, Blue.Left);
  EXPECT_GE(Blue.Top, Bare.Top - 10 - 40);
  // The header's text must end above the plot, and the footer's must begin below it.
  EXPECT_LE(Blue.Bottom, Both.Top);
  EXPECT_GT(Red.Right, Red.Left);
  EXPECT_GE(Red.Top, Both.Bottom);
  EXPECT_LE(Red.Bottom, 300);
  // Masked bands keep their room but draw nothing.
  auto Masked = MakeCanvas(400, 300);
  EXPECT_EQ(DrawnPlot(Panel.get(), Masked.get(), TRect(0, 0, 400, 300),
                      All - TChartPanelArea::paHeader - TChartPanelArea::paFooter),
            Both);
  // Blue and red come from the two texts, so a single pixel of either would mean that a masked
  // band was drawn.
  EXPECT_EQ(CountOf(Masked.get(), TColor(0xFF0000)), 0);
  EXPECT_EQ(CountOf(Masked.get(), TColor(0x0000FF)), 0);
}

}  // namespace
}  // namespace pxtest
