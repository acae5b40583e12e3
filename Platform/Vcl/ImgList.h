// Image lists: a component holding images of one size, drawn by index.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Rtl/Classes.h"
#include "Platform/Vcl/Picture.h"

namespace px {

class TCustomImageList : public TComponent {
  PX_CLASS(TCustomImageList, TComponent)
 public:
  ~TCustomImageList() override;

  // Changing the size clears the list (as the images no longer fit). Sizes are 1..MaxImageSide.
  Integer GetWidth() const { return FWidth; }
  void SetWidth(Integer Value) { SetSize(Value, FHeight); }
  Integer GetHeight() const { return FHeight; }
  void SetHeight(Integer Value) { SetSize(FWidth, Value); }
  void SetSize(Integer AWidth, Integer AHeight);
  Integer GetCount() const { return static_cast<Integer>(FImages.size()); }

  // Adds Image cut into Width-wide pieces (one piece when it is narrower), each cropped or padded
  // to Width x Height. Mask pixels that are not black make the image transparent there. Returns
  // the index of the first piece added, -1 for an empty image.
  Integer Add(TBitmap* Image, TBitmap* Mask = nullptr);
  void Delete(Integer Index);  // EListError out of range
  void Clear();
  // Copies image Index into Bitmap (EListError out of range).
  void GetBitmap(Integer Index, TBitmap* Bitmap);
  // Draws image Index with its top-left at (X, Y); disabled images are drawn grey and faded.
  // An index out of range draws nothing.
  void Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled = true);

  TNotifyEvent OnChange;

 protected:
  explicit TCustomImageList(TComponent* AOwner);
  void Change();

 private:
  cairo_surface_t* Image(Integer Index) const;
  Integer FWidth = 16;
  Integer FHeight = 16;
  std::vector<cairo_surface_t*> FImages;
};

class TImageList : public TCustomImageList {
  PX_CLASS(TImageList, TCustomImageList)
 public:
  static void Publish(TPublisher<TImageList>& P);

 protected:
  using TCustomImageList::TCustomImageList;
};

}  // namespace px
