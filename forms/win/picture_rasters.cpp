#include "forms/win/picture_rasters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "forms/core/picture_scaling.h"
#include "forms/win/gdiplus_objects.h"
#include "forms/win/painters.h"
#include "forms/win/stopwatch.h"
#include "forms/win/top_down_bitmap.h"

namespace forms::win {

namespace {

// A picture the form shows: by name, stretched to `size` or at its own size,
// in the `visible` part of the client area.
struct ShownPicture {
  std::string_view name;
  bool stretch = false;
  SIZE size{};
  RECT visible{};
};

bool contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Gathers the pictures `control` and the controls on it show, in the order
// they are painted; a control painting every pixel of its area hides the
// pictures painted before it there.
void gatherShown(const Form& form, const Control& control, const TwipsPerPixel& scale,
                 const RECT& clip, std::vector<ShownPicture>& shown) {
  if (!control.visible || control.isNative() || control.kind == ControlKind::Line) return;
  const RECT own = control.kind == ControlKind::Window ? clip : pixelRect(form, control, scale);
  const RECT visible = intersection(own, clip);
  if (isEmpty(visible)) return;
  const bool paintsItsArea = control.paintsItsWholeArea();
  if (paintsItsArea) {
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [&](const ShownPicture& s) { return contains(visible, s.visible); }),
                shown.end());
  }
  if (!control.picture.empty() && (paintsItsArea || control.kind == ControlKind::Image)) {
    const bool stretch = control.kind == ControlKind::Image && control.stretch;
    shown.push_back(
        {control.picture, stretch, {own.right - own.left, own.bottom - own.top}, visible});
  }
  RECT inner = visible;
  if (control.border) InflateRect(&inner, -sunkenBorderWidth(), -sunkenBorderWidth());
  for (const Control* child : control.children) gatherShown(form, *child, scale, inner, shown);
}

}  // namespace

void PictureRasters::releaseHidden(const Form& form, const TwipsPerPixel& scale, SIZE client) {
  if (rasters_.empty()) return;
  std::vector<ShownPicture> shown;
  gatherShown(form, form.root(), scale, RECT{0, 0, client.cx, client.cy}, shown);
  for (auto it = rasters_.begin(); it != rasters_.end();) {
    const auto& [name, width, height, stretch] = it->first;
    const bool isShown = std::any_of(shown.begin(), shown.end(), [&](const ShownPicture& s) {
      // At its own size a picture has one raster per scale; stretched, one per size.
      return s.name == name && s.stretch == stretch &&
             (!stretch || (s.size.cx == width && s.size.cy == height));
    });
    const Raster& raster = it->second;
    const size_t bytes =
        static_cast<size_t>(raster.size.cx) * static_cast<size_t>(raster.size.cy) * 4;
    if (isShown || raster.madeAgain || raster.costMs >= keepCostlierThanMs_ ||
        bytes < keepSmallerThanBytes_) {
      ++it;
    } else {
      letGo_.insert(it->first);
      it = rasters_.erase(it);
    }
  }
}

void PictureRasters::draw(HDC dc, std::string_view name, POINT at) {
  const SIZE size = shownSize(pictures_.sizeOf(name));
  if (size.cx <= 0 || size.cy <= 0) return;
  if (const Raster* raster = rasterFor(name, size, false)) put(dc, *raster, at);
}

void PictureRasters::setScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  rasters_.clear();
  letGo_.clear();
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
    // Shown larger than it is drawn (a display scaled past 100 %): the
    // picture drawn at twice the size, where the program has one, is the
    // sharper source, and the only one decoded.
    const SIZE own = pictures_.sizeOf(name);
    const Picture* picture = nullptr;
    std::string doubled;
    if (size.cx > own.cx || size.cy > own.cy) {
      doubled = std::string(name) + kDoubledSuffix;
      picture = pictures_.find(doubled);
    }
    const bool fromDoubled = picture != nullptr;
    if (!picture) picture = pictures_.find(name);
    if (!picture) return nullptr;
    if (rasters_.size() >= kMostRasters) rasters_.clear();
    const Stopwatch watch;
    Raster raster = render(*picture, size, stretch);
    raster.costMs =
        watch.milliseconds() + pictures_.decodeMs(fromDoubled ? std::string_view(doubled) : name);
    raster.madeAgain = letGo_.count(key) > 0;
    if (raster.bitmap) {
      raster.dc.reset(CreateCompatibleDC(nullptr));
      const HGDIOBJ previous =
          raster.dc ? SelectObject(raster.dc.get(), raster.bitmap.get()) : nullptr;
      if (!previous || previous == HGDI_ERROR) raster.dc.reset();
    }
    it = rasters_.emplace(std::move(key), std::move(raster)).first;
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
    // At its own size the decoded pixels go straight into the raster,
    // converted to premultiplied ARGB on the way.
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
  return {std::move(raster.bitmap), size, opaque, 0, false, {}};
}

void PictureRasters::put(HDC dc, const Raster& raster, POINT at) {
  if (!raster.dc) return;
  if (raster.opaque) {
    BitBlt(dc, at.x, at.y, raster.size.cx, raster.size.cy, raster.dc.get(), 0, 0, SRCCOPY);
  } else {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, at.x, at.y, raster.size.cx, raster.size.cy, raster.dc.get(), 0, 0,
                  raster.size.cx, raster.size.cy, blend);
  }
}

}  // namespace forms::win
