// Owners of GDI+ flat-API objects for the length of a function: each deletes
// or disposes its object on every path out.
#pragma once

#include <objidl.h>
#include <windows.h>
// objidl.h first: GDI+ needs IStream.
#include <gdiplus.h>

#include <utility>

namespace forms::win {

namespace gp = Gdiplus::DllExports;

// An image or bitmap; release() hands it on to a longer-lived owner.
class GdiplusImage {
 public:
  explicit GdiplusImage(Gdiplus::GpImage* image = nullptr) : image_(image) {}
  GdiplusImage(const GdiplusImage&) = delete;
  GdiplusImage& operator=(const GdiplusImage&) = delete;
  ~GdiplusImage() {
    if (image_) gp::GdipDisposeImage(image_);
  }
  Gdiplus::GpImage* get() const { return image_; }
  Gdiplus::GpImage* release() { return std::exchange(image_, nullptr); }

 private:
  Gdiplus::GpImage* image_;
};

// A drawing surface on an image.
class GdiplusGraphics {
 public:
  explicit GdiplusGraphics(Gdiplus::GpImage* image) {
    if (!image || gp::GdipGetImageGraphicsContext(image, &graphics_) != Gdiplus::Ok) {
      graphics_ = nullptr;
    }
  }
  GdiplusGraphics(const GdiplusGraphics&) = delete;
  GdiplusGraphics& operator=(const GdiplusGraphics&) = delete;
  ~GdiplusGraphics() {
    if (graphics_) gp::GdipDeleteGraphics(graphics_);
  }
  Gdiplus::GpGraphics* get() const { return graphics_; }

 private:
  Gdiplus::GpGraphics* graphics_ = nullptr;
};

class GdiplusImageAttributes {
 public:
  GdiplusImageAttributes() {
    if (gp::GdipCreateImageAttributes(&attributes_) != Gdiplus::Ok) attributes_ = nullptr;
  }
  GdiplusImageAttributes(const GdiplusImageAttributes&) = delete;
  GdiplusImageAttributes& operator=(const GdiplusImageAttributes&) = delete;
  ~GdiplusImageAttributes() {
    if (attributes_) gp::GdipDisposeImageAttributes(attributes_);
  }
  Gdiplus::GpImageAttributes* get() const { return attributes_; }

 private:
  Gdiplus::GpImageAttributes* attributes_ = nullptr;
};

// A COM stream.
class StreamReference {
 public:
  explicit StreamReference(IStream* stream) : stream_(stream) {}
  StreamReference(const StreamReference&) = delete;
  StreamReference& operator=(const StreamReference&) = delete;
  ~StreamReference() {
    if (stream_) stream_->Release();
  }
  IStream* get() const { return stream_; }

 private:
  IStream* stream_;
};

// Reads a bitmap's pixels, converted to premultiplied ARGB, into memory the
// caller owns (rows of `stride` bytes, top row first). A plain conversion:
// much quicker than drawing the bitmap onto another.
inline bool readPremultipliedPixels(Gdiplus::GpBitmap* bitmap, SIZE size, void* pixels,
                                    INT stride) {
  const Gdiplus::Rect whole(0, 0, size.cx, size.cy);
  Gdiplus::BitmapData data{};
  data.Width = static_cast<UINT>(size.cx);
  data.Height = static_cast<UINT>(size.cy);
  data.Stride = stride;
  data.PixelFormat = PixelFormat32bppPARGB;
  data.Scan0 = pixels;
  if (gp::GdipBitmapLockBits(bitmap, &whole,
                             Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                             PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
    return false;
  }
  return gp::GdipBitmapUnlockBits(bitmap, &data) == Gdiplus::Ok;
}

}  // namespace forms::win
