/*
 * Checks bitmaps, pictures and image lists by looking at single pixels after saving, loading,
 * copying and drawing. Most bitmap tests start from one small image with known red, white and blue
 * pixels. Its PNG bytes are also damaged in several ways to show that a failed load raises and
 * leaves the target untouched. Pictures go through form-file text and back, and the image list is
 * tested from splitting a strip to telling a holder that the list is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "Platform/Rtl/FormFile.h"
#include "Platform/Rtl/Streams.h"
#include "Platform/Vcl/ImgList.h"
#include "Platform/Vcl/Picture.h"

namespace px {
namespace {

// Files go to the directory named by PX_TEST_OUTPUT, or the current one when it is unset. With -p,
// mkdir creates missing parents and accepts a directory that already exists.
String OutputPath(const String& Name) {
  const char* Dir = std::getenv("PX_TEST_OUTPUT");
  String D = Dir ? Dir : ".";
  std::system(("mkdir -p '" + D + "'").c_str());
  return D + "/" + Name;
}

// Columns 0 to 2 are red, the bottom-right pixel is blue, and the rest keeps the white that
// SetSize fills in.
std::unique_ptr<TBitmap> Sample() {
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->SetSize(6, 4);
  B->GetCanvas()->GetBrush()->SetColor(clRed);
  B->GetCanvas()->FillRect(Rect(0, 0, 3, 4));
  B->GetCanvas()->SetPixel(5, 3, clBlue);
  return B;
}

std::vector<Byte> PngBytes(TBitmap* B) {
  std::unique_ptr<TMemoryStream> S(TMemoryStream::Create());
  B->SaveToStream(S.get());
  // The bytes are copied out because the stream and its memory end with this function.
  return std::vector<Byte>(S->Memory(), S->Memory() + S->GetSize());
}

TEST(Bitmap, PngRoundTripKeepsPixels) {
  auto A = Sample();
  String File = OutputPath("bitmap-roundtrip.png");
  A->SaveToFile(File);
  // Loading into a fresh bitmap proves that size and pixels come from the file.
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->LoadFromFile(File);
  EXPECT_EQ(B->GetWidth(), 6);
  EXPECT_EQ(B->GetHeight(), 4);
  EXPECT_EQ(B->GetCanvas()->GetPixel(0, 0), clRed);
  EXPECT_EQ(B->GetCanvas()->GetPixel(4, 0), clWhite);
  EXPECT_EQ(B->GetCanvas()->GetPixel(5, 3), clBlue);
  EXPECT_EQ(B->GetPixelFormat(), TPixelFormat::pf24bit);
  // Resizing keeps the overlap and fills the rest white.
  B->SetSize(8, 8);
  EXPECT_EQ(B->GetCanvas()->GetPixel(0, 0), clRed);
  EXPECT_EQ(B->GetCanvas()->GetPixel(7, 7), clWhite);
  EXPECT_THROW(B->SetSize(30000, 30000), EInvalidGraphic);  // too many pixels: unchanged
  EXPECT_EQ(B->GetWidth(), 8);
  // The negative width becomes 0, which leaves no pixels at all, so the height of 100000 is not
  // refused as too large.
  B->SetSize(-3, 100000);
  EXPECT_EQ(B->GetWidth(), 0);
  EXPECT_TRUE(B->GetEmpty());
  // A bitmap without pixels cannot be saved as PNG.
  EXPECT_THROW(B->SaveToFile(OutputPath("empty.png")), EInvalidGraphic);
}

TEST(Bitmap, MalformedPngRaises) {
  auto Good = PngBytes(Sample().get());
  std::vector<Byte> Truncated(Good.begin(), Good.begin() + static_cast<long>(Good.size() / 2));
  std::vector<Byte> Corrupt = Good;
  // The 8-byte signature and the 25-byte header chunk end at offset 33, and the last 12 bytes are
  // the end chunk. Both stay intact, so only what lies between them is damaged.
  for (size_t i = 40; i < Corrupt.size() - 12; ++i) Corrupt[i] ^= 0x5A;
  std::vector<Byte> Huge = Good;  // a forged header claiming 100000 x 100000
  // Width sits at offset 16, after the signature (8), chunk length (4) and chunk type (4), and
  // height at 20. Both are big-endian: 0x000186A0 is 100000. The header's checksum is left as it
  // was.
  Huge[16] = 0x00, Huge[17] = 0x01, Huge[18] = 0x86, Huge[19] = 0xA0;
  Huge[20] = 0x00, Huge[21] = 0x01, Huge[22] = 0x86, Huge[23] = 0xA0;
  std::vector<Byte> ZeroSize = Good;
  ZeroSize[16] = ZeroSize[17] = ZeroSize[18] = ZeroSize[19] = 0;
  const std::vector<std::pair<const char*, std::vector<Byte>>> Cases = {
      {"empty", {}},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"signature only", std::vector<Byte>(Good.begin(), Good.begin() + 8)},
      {"truncated", Truncated},
      {"corrupt data", Corrupt},
      {"huge size", Huge},
      {"zero size", ZeroSize},
  };
  for (const auto& [Name, Data] : Cases) {
    // A new sample for each case, so no case can inherit the state another left behind.
    auto B = Sample();
    EXPECT_THROW(B->LoadFromPng(Data.data(), Data.size()), EInvalidGraphic) << Name;
    EXPECT_EQ(B->GetWidth(), 6) << Name;  // the bitmap is left as it was
    EXPECT_EQ(B->GetCanvas()->GetPixel(0, 0), clRed) << Name;
  }
  std::unique_ptr<TPicture> P(TPicture::Create());
  // No test here writes picture.bmp, yet the error is about the format and not about a missing
  // file as for the .png below: the extension is judged first.
  EXPECT_THROW(P->LoadFromFile(OutputPath("picture.bmp")), EInvalidGraphic);
  EXPECT_THROW(P->LoadFromFile(OutputPath("does-not-exist.png")), EFilerError);
}

TEST(Bitmap, AssignCopiesPixelsAndSettings) {
  auto A = Sample();
  A->SetTransparent(true);
  A->SetTransparentColor(clBlue);
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  int Changes = 0;
  B->OnChange = [&](TObject*) { ++Changes; };
  B->Assign(A.get());
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(B->GetTransparent());
  EXPECT_EQ(B->GetTransparentColor(), clBlue);
  // The mode was never set directly; choosing a transparent colour switches it to fixed.
  EXPECT_EQ(B->GetTransparentMode(), TTransparentMode::tmFixed);
  A->GetCanvas()->SetPixel(0, 0, clGreen);  // independent copies
  EXPECT_EQ(B->GetCanvas()->GetPixel(0, 0), clRed);
}

// A component with a picture, for form files.
class TPictureHolder : public TComponent {
  PX_CLASS(TPictureHolder, TComponent)
 public:
  std::unique_ptr<TPicture> Picture{TPicture::Create()};
  TPicture* GetPicture() { return Picture.get(); }
  static void Publish(TPublisher<TPictureHolder>& P) { P.Object("Picture", &TPictureHolder::GetPicture); }

 protected:
  using TComponent::TComponent;
};
PX_IMPLEMENT_CLASS(TPictureHolder)

TEST(Picture, AssignFiresAndStreamsAsBinaryData) {
  std::unique_ptr<TPictureHolder> A(TPictureHolder::Create(nullptr));
  A->SetName("Holder");
  // A picture without a graphic writes no data.
  EXPECT_EQ(WriteComponentToText(A.get()).find("Picture.Data"), String::npos);
  int Changes = 0;
  A->Picture->OnChange = [&](TObject*) { ++Changes; };
  auto S = Sample();
  A->Picture->Assign(S.get());
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(A->Picture->GetWidth(), 6);
  A->Picture->GetBitmap()->GetCanvas()->SetPixel(1, 1, clGreen);  // drawing changes the picture
  EXPECT_EQ(Changes, 2);
  String Text = WriteComponentToText(A.get());
  EXPECT_NE(Text.find("Picture.Data = {"), String::npos) << Text;
  std::unique_ptr<TPictureHolder> B(TPictureHolder::Create(nullptr));
  ReadComponentFromText(Text, B.get());
  // Must stop the test on failure, as the lines below use the graphic.
  ASSERT_NE(B->Picture->GetGraphic(), nullptr);
  EXPECT_EQ(B->Picture->GetHeight(), 4);
  // This pixel was drawn after Assign, so the stream carries the current pixels and not those
  // first assigned.
  EXPECT_EQ(B->Picture->GetBitmap()->GetCanvas()->GetPixel(1, 1), clGreen);
  // Picture to picture, and back to nothing.
  std::unique_ptr<TPicture> C(TPicture::Create());
  C->Assign(B->Picture.get());
  EXPECT_EQ(C->GetWidth(), 6);
  C->Assign(nullptr);
  EXPECT_EQ(C->GetGraphic(), nullptr);
  // Broken picture data fails the read with a clear error.
  size_t At = Text.find("Picture.Data = {") + 16;
  // The offset is 16 past the match, the length of "Picture.Data = {", so it points just behind
  // the brace. The data up to the closing brace is replaced by a short run of hex digits; the text
  // around it stays well formed, and the failure comes from the picture data.
  String Broken = Text.substr(0, At) + "07544269746D6170" + "00" + Text.substr(Text.find('}', At));
  std::unique_ptr<TPictureHolder> D(TPictureHolder::Create(nullptr));
  EXPECT_THROW(ReadComponentFromText(Broken, D.get()), Exception);
}

TEST(ImageList, AddsDrawsAndNotifies) {
  std::unique_ptr<TComponent> Owner(TComponent::Create(nullptr));
  TImageList* L = TImageList::Create(Owner.get());
  // The entry size has to be set before Add, which splits by it: a width of 8 gives 8 / 4 = 2
  // entries.
  L->SetSize(4, 4);
  // An image two images wide becomes two entries.
  std::unique_ptr<TBitmap> Strip(TBitmap::Create());
  Strip->SetSize(8, 4);
  Strip->GetCanvas()->GetBrush()->SetColor(clRed);
  Strip->GetCanvas()->FillRect(Rect(0, 0, 4, 4));
  Strip->GetCanvas()->GetBrush()->SetColor(clBlue);
  Strip->GetCanvas()->FillRect(Rect(4, 0, 8, 4));
  // Add returns the index of the first new entry, not the count.
  EXPECT_EQ(L->Add(Strip.get()), 0);
  EXPECT_EQ(L->GetCount(), 2);
  std::unique_ptr<TBitmap> Target(TBitmap::Create());
  Target->SetSize(20, 20);
  // Entry 1 covers pixels 2 to 5 each way, so (6, 6) below is the first one outside and stays
  // white.
  L->Draw(Target->GetCanvas(), 2, 2, 1);
  // The last argument false draws the entry as disabled: the red image comes out grey, with equal
  // red and green parts.
  L->Draw(Target->GetCanvas(), 10, 10, 0, false);
  L->Draw(Target->GetCanvas(), 0, 0, 7);  // out of range: nothing
  EXPECT_EQ(Target->GetCanvas()->GetPixel(2, 2), clBlue);
  EXPECT_EQ(Target->GetCanvas()->GetPixel(6, 6), clWhite);
  TColor Grey = Target->GetCanvas()->GetPixel(11, 11);
  EXPECT_EQ(GetRValue(Grey), GetGValue(Grey));
  EXPECT_NE(Grey, clWhite);
  EXPECT_EQ(Target->GetCanvas()->GetPixel(0, 0), clWhite);
  std::unique_ptr<TBitmap> Copy(TBitmap::Create());
  L->GetBitmap(0, Copy.get());
  // (3, 3) is the last pixel of a 4 x 4 entry; the blue neighbour must not leak in.
  EXPECT_EQ(Copy->GetCanvas()->GetPixel(3, 3), clRed);
  // With two entries the valid indexes are 0 and 1. Delete raises where Draw ignored a bad index.
  EXPECT_THROW(L->Delete(2), EListError);
  L->Delete(0);
  EXPECT_EQ(L->GetCount(), 1);
  // A holder that asked for free notification hears of the list's end.
  struct THolder : TComponent {
    TImageList* Images = nullptr;
    explicit THolder(TComponent* O) : TComponent(O) {}
    void Notification(TComponent* C, TOperation Op) override {
      TComponent::Notification(C, Op);
      // Only the address is compared, and clearing it keeps the holder from using a freed list.
      if (C == Images && Op == TOperation::opRemove) Images = nullptr;
    }
  };
  std::unique_ptr<THolder> H(new THolder(nullptr));
  H->Images = L;
  // The holder neither owns the list nor shares its owner, so it has to ask to be told.
  L->FreeNotification(H.get());
  // Freeing an owned component also takes it off its owner's list, so Owner does not free it
  // again.
  delete L;
  EXPECT_EQ(H->Images, nullptr);
}

}  // namespace
}  // namespace px
