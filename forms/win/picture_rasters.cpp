#include "forms/win/picture_rasters.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "forms/core/picture_scaling.h"
#include "forms/win/gdiplus_objects.h"
#include "forms/win/top_down_bitmap.h"

namespace forms::win {

void PictureRasters::draw(HDC dc, std::string_view name, POINT at) {
  const SIZE size = shownSize(pictures_.sizeOf(name));
  if (size.cx <= 0 || size.cy <= 0) return;
  if (const Raster* raster = rasterFor(name, size, false)) put(dc, *raster, at);
}

void PictureRasters::setScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  rasters_.clear();
}

SIZE PictureRasters::shownSize(SIZE pictureSize) const {
  if (scale_ == 1.0) return pictureSize;
  return {static_cast<LONG>(std::lround(pictureSize.cx * scale_)),
          static_cast<LONG>(std::lround(pictureSize.cy * scale_))};
}

void PictureRasters::drawStretched(HDC dc, std::string_view name, const RECT& rect) {
  if (isEmpty(rect)) return;
  const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
  if (const Raster* raster = rasterFor(name, size, true)) put(dc, *raster, {rect.left, rect.top});
}

const PictureRasters::Raster* PictureRasters::rasterFor(std::string_view name, SIZE size,
                                                        bool stretch) {
  Key key{std::string(name), size.cx, size.cy, stretch};
  auto it = rasters_.find(key);
  if (it == rasters_.end()) {
    const Picture* picture = pictures_.find(name);
    if (!picture) return nullptr;
    // Shown larger than it is drawn (a display scaled past 100 %): the
    // picture drawn at twice the size, where the program has one, is the
    // sharper source.
    std::string doubled;
    if (size.cx > picture->size.cx || size.cy > picture->size.cy) {
      doubled = std::string(name) + kDoubledSuffix;
      if (const Picture* large = pictures_.find(doubled)) picture = large;
    }
    if (rasters_.size() >= kMostRasters) rasters_.clear();
    it = rasters_.emplace(std::move(key), render(*picture, size, stretch)).first;
    // The raster holds what is shown; the decoded picture would only double
    // it (a few megabytes for a full-window picture).
    pictures_.release(name);
    if (!doubled.empty()) pictures_.release(doubled);
  }
  return it->second.bitmap ? &it->second : nullptr;
}

PictureRasters::Raster PictureRasters::render(const Picture& picture, SIZE size, bool stretch) {
  ++renders_;
  TopDownBitmap raster = makeTopDownBitmap(size);  // as GDI+ lays out its rows
  if (!raster) return {};

  if (!stretch && size.cx == picture.size.cx && size.cy == picture.size.cy) {
    // At its own size the picture's pixels are the raster's: copied as they are.
    if (!readPremultipliedPixels(picture.bitmap.get(), size, raster.pixels, size.cx * 4)) return {};
  } else {
    // Scaled by our own filter: GDI+'s high-quality one takes ten times as
    // long for the same look (half a second for a full-screen picture at 4K
    // under Wine). Stretched to a control or scaled to the display alike,
    // the filter reads mirrored copies past the picture's edges, so the
    // edges keep their own colours instead of fading.
    std::vector<std::uint32_t> source(static_cast<std::size_t>(picture.size.cx) *
                                      static_cast<std::size_t>(picture.size.cy));
    if (source.empty() ||
        !readPremultipliedPixels(picture.bitmap.get(), picture.size, source.data(),
                                 picture.size.cx * 4) ||
        !scalePicture(source.data(), {picture.size.cx, picture.size.cy}, raster.pixels,
                      {size.cx, size.cy})) {
      return {};
    }
  }
  bool opaque = true;
  const std::uint32_t* pixels = raster.pixels;
  for (LONG i = 0, n = size.cx * size.cy; i < n && opaque; ++i) opaque = (pixels[i] >> 24) == 0xFF;
  return {std::move(raster.bitmap), size, opaque};
}

void PictureRasters::put(HDC dc, const Raster& raster, POINT at) {
  OwnedDc source(CreateCompatibleDC(dc));
  if (!source) return;
  Selection selected(source.get(), raster.bitmap.get());
  if (!selected.ok()) return;
  if (raster.opaque) {
    BitBlt(dc, at.x, at.y, raster.size.cx, raster.size.cy, source.get(), 0, 0, SRCCOPY);
  } else {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, at.x, at.y, raster.size.cx, raster.size.cy, source.get(), 0, 0,
                  raster.size.cx, raster.size.cy, blend);
  }
}

}  // namespace forms::win
