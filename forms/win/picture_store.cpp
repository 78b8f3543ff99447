/*
 * Maps picture names to one module's RCDATA resources, decodes them with GDI+ through a stream
 * over a copy of the resource bytes, and caches every name asked for. An entry is decoded (it has
 * a bitmap), known by size only (from sizeOf's header read, or released), or missing (no bitmap, 0
 * × 0). find decodes on demand and decodes size-only entries again; release drops pixels but keeps
 * size and decode time; timedDecode times decode and counts its successes.
 */
#include "forms/win/picture_store.h"

#include <objbase.h>

#include <cstring>
#include <optional>

#include "forms/core/picture_header.h"
#include "forms/win/stopwatch.h"

namespace forms::win {

namespace {

// A stream over a copy of `bytes` bytes at `data`, which the stream frees when
// it goes. Through ole32 rather than shlwapi's memory stream: where shlwapi
// imports shcore (Wine's does), the loader would take shcore while the
// program starts, before the program has restricted its DLL search.
IStream* memoryStream(const void* data, DWORD bytes) {
  // A moveable block, as CreateStreamOnHGlobal requires.
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!copy) return nullptr;
  void* target = GlobalLock(copy);
  if (!target) {
    GlobalFree(copy);
    return nullptr;
  }
  std::memcpy(target, data, bytes);
  GlobalUnlock(copy);
  IStream* stream = nullptr;
  // With delete-on-release set the stream frees the block once it owns it; a failure before that
  // leaves the block here to free.
  if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream)) || !stream) {
    GlobalFree(copy);
    return nullptr;
  }
  return stream;
}

}  // namespace

PictureStore::PictureStore(HMODULE module) : module_(module) {}

std::wstring PictureStore::resourceName(std::string_view name) {
  std::wstring out;
  out.reserve(name.size());
  for (char ch : name) {
    // Only a to z are raised; other bytes are widened as unsigned, so "chapter_chart" gives
    // L"CHAPTER_CHART".
    out.push_back(ch >= 'a' && ch <= 'z' ? static_cast<wchar_t>(ch - 'a' + 'A')
                                         : static_cast<wchar_t>(static_cast<unsigned char>(ch)));
  }
  return out;
}

const Picture* PictureStore::find(std::string_view name) {
  if (name.empty() || !gdiplus_.ok()) return nullptr;
  auto it = pictures_.find(name);
  if (it == pictures_.end()) {
    // A name that fails to decode is stored too, with no bitmap and 0 × 0, and the branch below
    // never retries it.
    it = pictures_.emplace(std::string(name), timedDecode(name)).first;
  } else if (!it->second.bitmap && it->second.size.cx > 0) {
    // A size-only entry is decoded here, and its header size is replaced by the decoded one.
    it->second = timedDecode(name);  // released before
  }
  return it->second.bitmap ? &it->second : nullptr;
}

double PictureStore::decodeMs(std::string_view name) const {
  const auto it = pictures_.find(name);
  return it == pictures_.end() ? 0 : it->second.decodeMs;
}

SIZE PictureStore::sizeOf(std::string_view name) {
  // Any existing entry answers, a missing one included, so its file is not read again.
  if (auto known = pictures_.find(name); known != pictures_.end()) return known->second.size;
  if (name.empty()) return {};
  // Known from now on, and decoded when first drawn; a file whose header
  // does not say is decoded to learn it.
  const FileBytes file = fileOf(name);
  if (const std::optional<PictureSize> header = pictureSizeFromHeader(file.data, file.size)) {
    Picture unread;
    unread.size = {static_cast<LONG>(header->width), static_cast<LONG>(header->height)};
    return pictures_.emplace(std::string(name), std::move(unread)).first->second.size;
  }
  // A header that gives no size costs a full decode, cached until released.
  const Picture* picture = find(name);
  return picture ? picture->size : SIZE{};
}

void PictureStore::release(std::string_view name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) {
    // The bitmap goes before the stream, since GDI+ may still read the stream while the bitmap
    // lives.
    it->second.bitmap.reset();
    it->second.stream.reset();
  }
}

Picture PictureStore::timedDecode(std::string_view name) {
  const Stopwatch watch;
  Picture picture = decode(name);
  picture.decodeMs = watch.milliseconds();
  if (picture.bitmap) ++decodes_;
  return picture;
}

PictureStore::FileBytes PictureStore::fileOf(std::string_view name) const {
  const std::wstring resource = resourceName(name);
  HRSRC found = FindResourceW(module_, resource.c_str(), RT_RCDATA);
  if (!found) return {};
  const DWORD bytes = SizeofResource(module_, found);
  HGLOBAL loaded = LoadResource(module_, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data || bytes == 0) return {};
  return {data, bytes};
}

Picture PictureStore::decode(std::string_view name) const {
  const FileBytes file = fileOf(name);
  if (!file.data) return {};
  const GdiplusApi* api = gdiplus();
  if (!api) return {};
  Picture picture;
  picture.stream.reset(memoryStream(file.data, file.size));
  if (!picture.stream.get()) return {};
  Gdiplus::GpBitmap* decoded = nullptr;
  if (api->createBitmapFromStream(picture.stream.get(), &decoded) != Gdiplus::Ok || !decoded) {
    return {};
  }
  picture.bitmap.reset(decoded);
  UINT width = 0;
  UINT height = 0;
  if (api->getImageWidth(decoded, &width) != Gdiplus::Ok ||
      api->getImageHeight(decoded, &height) != Gdiplus::Ok || width == 0 || height == 0) {
    // A zero width or height counts as a failed decode; the partial picture is freed with
    // `picture`.
    return {};
  }
  picture.size = {static_cast<LONG>(width), static_cast<LONG>(height)};
  return picture;
}

}  // namespace forms::win
