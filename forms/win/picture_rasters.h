// Pictures ready to put on the screen: each picture, at each size it is shown
// in, rendered once with GDI+ into a 32-bit premultiplied bitmap and from
// then on copied (opaque pictures) or alpha-blended (the others) with plain
// GDI. A repaint thus never scales a picture again, and once its raster is
// made the decoded picture goes. A picture's own pixels are design pixels:
// it shows `scale` device pixels to each of them. Shown larger than that, a
// picture is made from its version drawn at twice the size where the
// program has one (the picture's name followed by "_2x").
#pragma once

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "forms/core/form.h"
#include "forms/win/gdi.h"
#include "forms/win/picture_store.h"
#include "forms/win/units.h"

namespace forms::win {

class PictureRasters {
 public:
  explicit PictureRasters(PictureStore& pictures, double scale = 1.0)
      : pictures_(pictures), scale_(scale) {}
  PictureRasters(const PictureRasters&) = delete;
  PictureRasters& operator=(const PictureRasters&) = delete;

  // Draws the picture at its own size times the scale, with its top-left
  // corner at `at`. Nothing when the program has no such picture.
  void draw(HDC dc, std::string_view name, POINT at);
  // Draws the picture stretched to fill `rect`. Its edges are sampled from
  // mirrored copies of it, so they never fade into what lies below.
  void drawStretched(HDC dc, std::string_view name, const RECT& rect);

  // Device pixels per picture pixel from now on; the rasters made so far go.
  void setScale(double scale);
  // The size draw() gives the picture, in device pixels.
  SIZE shownSize(SIZE pictureSize) const;

  // Lets go of the rasters of every picture that `form`, drawn at `scale`
  // in a client area of `client` pixels, does not show now: the pictures of
  // hidden controls, of controls outside the client area, and of those that
  // a panel drawn after them covers whole. Kept all the same: a raster that
  // took longer than a frame to make (decoding included), whose going would
  // hold up the screen that shows it again; a small one (a button), whose
  // making again would only slow the screen down for a few kilobytes; and
  // one that was let go before and is shown again: a screen that comes back
  // once comes back again, and should not pay for its pictures each time.
  void releaseHidden(const Form& form, const TwipsPerPixel& scale, SIZE client);
  // What releaseHidden keeps: rasters costlier to make than `milliseconds`
  // and those smaller than `bytes`.
  void setKeptWhenHidden(double milliseconds, size_t bytes) {
    keepCostlierThanMs_ = milliseconds;
    keepSmallerThanBytes_ = bytes;
  }

  // How many rasters were rendered, for tests and benchmarks.
  int renderCount() const { return renders_; }
  // How many rasters are held now, for tests and benchmarks.
  size_t rasterCount() const { return rasters_.size(); }

 private:
  struct Raster {
    GdiObject<HBITMAP> bitmap;  // nullptr when it could not be made
    SIZE size{};
    bool opaque = false;
    double costMs = 0;       // making it took this long, decoding included
    bool madeAgain = false;  // it was let go once and is shown again
    // Holds the bitmap selected from the start: selecting a bitmap has
    // Windows set the device context up again, too slow for every draw.
    // Deleted first, it lets the bitmap go.
    OwnedDc dc;
  };
  using Key = std::tuple<std::string, LONG, LONG, bool>;

  const Raster* rasterFor(std::string_view name, SIZE size, bool stretch);
  Raster render(const Picture& picture, SIZE size, bool stretch);
  static void put(HDC dc, const Raster& raster, POINT at);

  static constexpr const char* kDoubledSuffix = "_2x";
  // More sizes than a form shows at once means sizes keep changing: start over.
  static constexpr size_t kMostRasters = 256;

  PictureStore& pictures_;
  double scale_;
  double keepCostlierThanMs_ = 1000.0 / 60;  // a frame at 60 Hz
  size_t keepSmallerThanBytes_ = 256 * 1024;
  std::map<Key, Raster> rasters_;
  std::set<Key> letGo_;  // rasters let go while hidden
  int renders_ = 0;
};

}  // namespace forms::win
