// No frame the window shows while the reader paints a change may be half
// painted. The paint that follows a change (a page turned, the page's colour
// changed, an article opened) is recorded in an enhanced metafile and played
// back, one record at a time, over the frame the window showed before; after
// every record each pixel must show either what it showed before or what it
// shows once the paint is done. A ground laid before its text, a control
// drawn under the page and then over it, a page wiped white: each leaves a
// pixel that is neither, and the record that put it there is named.
//
// The playback ends on the frame a renderer draws whole, or the check would
// hold for a paint that draws nothing; and the checker must catch painters
// that are known to flicker. Both ways the reader may paint are checked: all
// through the double buffer, and the page's text straight onto the window
// (NewTextPainter: a page opened, turned or recoloured), at 96 and at 192 dpi.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "forms/core/form.h"
#include "forms/win/form_changes.h"
#include "forms/win/form_renderer.h"
#include "forms/win/gdi.h"
#include "forms/win/handles.h"
#include "forms/win/new_text_painter.h"
#include "forms/win/painters.h"
#include "reader/core/reader_model.h"
#include "tests/win/reader_on_screen.h"
#include "tests/win/test_canvas.h"

namespace {

using pelorin::ReaderModel;
using testing_win::ReaderOnScreen;
using testing_win::TestCanvas;
using testing_win::TestScreen;

using EnhMetaFile = forms::win::UniqueHandle<HENHMETAFILE, DeleteEnhMetaFile>;

// The pixels of a canvas's DIB section, top-down rows of 0x00RRGGBB.
const std::uint32_t* pixelsOf(const TestCanvas& canvas) {
  GdiFlush();
  DIBSECTION section{};
  const HGDIOBJ bitmap = GetCurrentObject(canvas.dc(), OBJ_BITMAP);
  if (!bitmap || GetObjectW(bitmap, sizeof(section), &section) != sizeof(section)) return nullptr;
  return static_cast<const std::uint32_t*>(section.dsBm.bmBits);
}

// The pixels whose colours differ between two frames of one size; the
// fourth byte of each pixel holds no colour.
int differingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += ((a[i] ^ b[i]) & 0xFFFFFF) != 0;
  return n;
}

std::vector<std::uint32_t> copyOf(const TestCanvas& canvas) {
  const std::uint32_t* pixels = pixelsOf(canvas);
  if (!pixels) return {};
  return {pixels, pixels + static_cast<std::size_t>(canvas.width()) * canvas.height()};
}

// A recording of everything drawn on its device context, which stands for
// the window's.
class PaintRecording {
 public:
  explicit PaintRecording(const TestScreen& screen)
      : screen_(screen), dc_(CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr)) {}
  PaintRecording(const PaintRecording&) = delete;
  PaintRecording& operator=(const PaintRecording&) = delete;
  ~PaintRecording() {
    if (dc_) DeleteEnhMetaFile(CloseEnhMetaFile(dc_));
  }

  HDC dc() const { return dc_; }

  // Ends the recording. Its frame and its reference device are set to the
  // screen's pixels, a millimetre to a pixel, so that playing it back on a
  // rectangle of the screen's size puts every record where it was drawn, at
  // no scale (the playback checks that it does).
  EnhMetaFile finish() {
    EnhMetaFile recorded(CloseEnhMetaFile(dc_));
    dc_ = nullptr;
    if (!recorded) return {};
    const UINT size = GetEnhMetaFileBits(recorded.get(), 0, nullptr);
    if (size < sizeof(ENHMETAHEADER)) return {};
    std::vector<BYTE> bytes(size);
    if (GetEnhMetaFileBits(recorded.get(), size, bytes.data()) != size) return {};
    ENHMETAHEADER header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    const LONG w = screen_.width;
    const LONG h = screen_.height;
    header.rclFrame = {0, 0, w * 100, h * 100};
    header.szlDevice = {w, h};
    header.szlMillimeters = {w, h};
    header.szlMicrometers = {w * 1000, h * 1000};
    // An older header stops before the micrometres; only what it holds is
    // written back.
    std::memcpy(bytes.data(), &header, std::min<std::size_t>(header.nSize, sizeof(header)));
    return EnhMetaFile(SetEnhMetaFileBits(size, bytes.data()));
  }

 private:
  TestScreen screen_;
  HDC dc_;
};

// The first pixel found, after some record, showing neither its colour
// before the paint nor after it.
struct MixedPixel {
  int record = 0;
  DWORD recordType = 0;
  int x = 0;
  int y = 0;
  std::uint32_t shown = 0;
  std::uint32_t before = 0;
  std::uint32_t after = 0;
};

// The records a paint of the renderer leaves, by name; others by number.
const char* recordName(DWORD type) {
  switch (type) {
    case EMR_EXTTEXTOUTW:
      return "ExtTextOutW";
    case EMR_BITBLT:
      return "BitBlt";
    case EMR_STRETCHBLT:
      return "StretchBlt";
    case EMR_STRETCHDIBITS:
      return "StretchDIBits";
    case EMR_ALPHABLEND:
      return "AlphaBlend";
    case EMR_RECTANGLE:
      return "Rectangle";
    default:
      return "record";
  }
}

std::string describe(const MixedPixel& p) {
  char text[240];
  wsprintfA(text,
            "after record %d (%s, type %lu) pixel (%d, %d) shows %06lX, neither %06lX before "
            "nor %06lX after",
            p.record, recordName(p.recordType), static_cast<unsigned long>(p.recordType), p.x, p.y,
            static_cast<unsigned long>(p.shown), static_cast<unsigned long>(p.before),
            static_cast<unsigned long>(p.after));
  return text;
}

// What a playback saw.
struct Playback {
  bool ran = false;
  bool oneToOne = false;  // no scale or shift between the recording and the window
  int records = 0;
  int unplayable = 0;  // records PlayEnhMetaFileRecord refused
  std::optional<MixedPixel> mixed;
};

// Plays a recorded paint over `window`, which shows the frame before it, and
// checks every pixel of the window after each record against the frames
// before and after.
class FrameChecker {
 public:
  FrameChecker(const TestCanvas& window, std::vector<std::uint32_t> before,
               std::vector<std::uint32_t> after)
      : window_(window),
        shown_(pixelsOf(window)),
        before_(std::move(before)),
        after_(std::move(after)) {}

  Playback play(HENHMETAFILE recording) {
    playback_ = {};
    const RECT whole = window_.whole();
    playback_.ran =
        shown_ && before_.size() == after_.size() &&
        EnumEnhMetaFile(window_.dc(), recording, &FrameChecker::playRecord, this, &whole) != FALSE;
    return playback_;
  }

 private:
  static int CALLBACK playRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record,
                                 int handles, LPARAM self) {
    return reinterpret_cast<FrameChecker*>(self)->playOne(dc, table, record, handles);
  }

  int playOne(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles) {
    if (playback_.records == 0) {
      XFORM transform{};
      playback_.oneToOne = GetWorldTransform(dc, &transform) && transform.eM11 == 1.0f &&
                           transform.eM12 == 0.0f && transform.eM21 == 0.0f &&
                           transform.eM22 == 1.0f && transform.eDx == 0.0f && transform.eDy == 0.0f;
    }
    if (!PlayEnhMetaFileRecord(dc, table, record, static_cast<UINT>(handles)))
      ++playback_.unplayable;
    ++playback_.records;
    if (!playback_.mixed) findMixedPixel(record->iType);
    return 1;
  }

  // Rows equal to the frame before or after are passed over whole; only a
  // row that is neither is looked at pixel by pixel.
  void findMixedPixel(DWORD recordType) {
    GdiFlush();
    const int width = window_.width();
    const std::size_t rowBytes = sizeof(std::uint32_t) * width;
    for (int y = 0; y < window_.height(); ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * width;
      const std::uint32_t* shown = shown_ + row;
      const std::uint32_t* before = before_.data() + row;
      const std::uint32_t* after = after_.data() + row;
      if (std::memcmp(shown, before, rowBytes) == 0 || std::memcmp(shown, after, rowBytes) == 0)
        continue;
      for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = shown[x] & 0xFFFFFF;
        if (pixel == (before[x] & 0xFFFFFF) || pixel == (after[x] & 0xFFFFFF)) continue;
        playback_.mixed = MixedPixel{playback_.records,    recordType,         x, y, pixel,
                                     before[x] & 0xFFFFFF, after[x] & 0xFFFFFF};
        return;
      }
    }
  }

  const TestCanvas& window_;
  const std::uint32_t* shown_;
  std::vector<std::uint32_t> before_;
  std::vector<std::uint32_t> after_;
  Playback playback_;
};

// The reader on a screen, its renderer, and a window (a canvas) showing
// what the renderer has painted so far. Each change is painted as the
// window would paint it: the bounds of the places the renderer invalidates.
class ReaderPainting {
 public:
  explicit ReaderPainting(const TestScreen& screen)
      : reader_(screen),
        renderer_(reader_.form(), reader_.pictures(), reader_.scale()),
        window_(screen.width, screen.height) {}

  ReaderModel& model() { return reader_.model(); }
  forms::win::FormRenderer& renderer() { return renderer_; }
  bool ok() const { return window_.ok(); }

  // The area the window asks the renderer to paint after a change of the
  // form: the bounds of every place that changed. Empty when none did.
  RECT dirtyArea() {
    const RECT whole = reader_.whole();
    RECT bounds{};
    for (const RECT& place :
         changes_.update(reader_.form(), reader_.scale(), {whole.right, whole.bottom}))
      UnionRect(&bounds, &bounds, &place);
    return bounds;
  }

  // Paints the change just made to the form, recorded, and plays the
  // recording back over the window. `changedPixels` counts the pixels the
  // change alters; `offWhole`, the pixels in which the window ends unlike
  // the frame drawn whole.
  struct Outcome {
    RECT area{};
    Playback playback;
    int changedPixels = 0;
    int offWhole = -1;
  };
  Outcome paintChange() {
    Outcome outcome;
    renderer_.refresh();
    outcome.area = dirtyArea();
    if (IsRectEmpty(&outcome.area)) return outcome;
    const TestScreen& screen = reader_.screen();
    TestCanvas whole(screen.width, screen.height);
    if (!whole.ok()) return outcome;
    reader_.drawWhole(whole);
    std::vector<std::uint32_t> before = copyOf(window_);
    std::vector<std::uint32_t> after = copyOf(whole);
    outcome.changedPixels = differingPixels(before, after);
    PaintRecording recording(screen);
    if (!recording.dc()) return outcome;
    renderer_.paint(recording.dc(), outcome.area);
    const EnhMetaFile recorded = recording.finish();
    if (!recorded) return outcome;
    FrameChecker checker(window_, std::move(before), std::move(after));
    outcome.playback = checker.play(recorded.get());
    outcome.offWhole = differingPixels(copyOf(window_), copyOf(whole));
    return outcome;
  }

 private:
  ReaderOnScreen reader_;
  forms::win::FormRenderer renderer_;
  forms::win::FormChanges changes_;
  TestCanvas window_;
};

// A playback that ran every record one to one over the window.
void expectFaithful(const ReaderPainting::Outcome& outcome, const std::string& what) {
  EXPECT_TRUE(outcome.playback.ran) << what;
  EXPECT_TRUE(outcome.playback.oneToOne) << what;
  EXPECT_EQ(outcome.playback.unplayable, 0) << what;
  EXPECT_GT(outcome.playback.records, 2) << what << ": a recording of nothing";
  EXPECT_GT(outcome.changedPixels, 0) << what << ": a change the window does not show";
  EXPECT_EQ(outcome.offWhole, 0) << what
                                 << ": pixels the window ends on unlike the frame drawn whole";
}

enum class Painting { ThroughBuffer, TextStraight };

struct PaintingCase {
  TestScreen screen;
  Painting painting;
};

std::string nameOf(const PaintingCase& c) {
  return std::string(c.screen.name) +
         (c.painting == Painting::TextStraight ? "_text_straight" : "_buffered");
}

void PrintTo(const PaintingCase& c, std::ostream* out) {
  *out << nameOf(c);
}

class HalfPaintedFrame : public ::testing::TestWithParam<PaintingCase> {};

TEST_P(HalfPaintedFrame, NoFrameOfAChangeIsHalfPainted) {
  const PaintingCase& param = GetParam();
  ReaderPainting painting(param.screen);
  ASSERT_TRUE(painting.ok());
  const bool straight = param.painting == Painting::TextStraight;
  if (straight)
    painting.renderer().setDirectPainter(std::make_unique<forms::win::NewTextPainter>());
  ReaderModel& model = painting.model();
  const struct {
    const char* what;
    std::function<void()> change;
    bool newPage;  // the page's text is new, or on new paper
  } changes[] = {
      {"the chapter screen on a new window", [&] { model.selectChapter(2); }, false},
      {"opening an article", [&] { model.openArticle(1); }, true},
      {"turning to page 2", [&] { model.nextPage(); }, true},
      {"turning to page 3", [&] { model.nextPage(); }, true},
      {"turning back to page 2", [&] { model.previousPage(); }, true},
      {"changing the paper to grey", [&] { model.changePageColour(0); }, true},
      {"turning to page 3 on grey paper", [&] { model.nextPage(); }, true},
      {"changing the paper to green", [&] { model.changePageColour(1); }, true},
      {"opening the next article on green paper", [&] { model.openArticle(2); }, true},
  };
  model.enterChapterScreen();
  for (const auto& change : changes) {
    change.change();
    const std::uint64_t straightBefore = painting.renderer().straightPaints();
    const ReaderPainting::Outcome outcome = painting.paintChange();
    ASSERT_FALSE(IsRectEmpty(&outcome.area)) << change.what << ": nothing to paint";
    expectFaithful(outcome, change.what);
    EXPECT_FALSE(outcome.playback.mixed.has_value())
        << change.what << ": " << (outcome.playback.mixed ? describe(*outcome.playback.mixed) : "");
    // The straight way is taken for every new page, or this run would check
    // the double buffer twice.
    EXPECT_EQ(painting.renderer().straightPaints(),
              straightBefore + (straight && change.newPage ? 1 : 0))
        << change.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, HalfPaintedFrame,
    ::testing::Values(PaintingCase{testing_win::kScreenAt96Dpi, Painting::ThroughBuffer},
                      PaintingCase{testing_win::kScreenAt96Dpi, Painting::TextStraight},
                      PaintingCase{testing_win::kScreenAt192Dpi, Painting::ThroughBuffer},
                      PaintingCase{testing_win::kScreenAt192Dpi, Painting::TextStraight}),
    [](const ::testing::TestParamInfo<PaintingCase>& info) { return nameOf(info.param); });

// Painters that end on the right frame by way of wrong ones: each puts
// something on the window, then the area composed in memory. (Composed
// in memory so that their last step plays back exactly: a shape's wide pen
// drawn into a metafile plays back a pixel off.)
enum class FirstStep { WipeWhite, LayGround, PageWithoutControls };

class FlickeringPainterOf : public forms::win::FormRenderer::DirectPainter {
 public:
  FlickeringPainterOf(FirstStep first, forms::Control& page) : first_(first), page_(page) {}
  bool paint(forms::win::FormRenderer& renderer, HDC windowDc, const RECT& area) override {
    switch (first_) {
      case FirstStep::WipeWhite:
        forms::win::fillRect(windowDc, area, forms::rgb(255, 255, 255));
        break;
      case FirstStep::LayGround:
        forms::win::fillRect(windowDc, area, page_.backColour);
        break;
      case FirstStep::PageWithoutControls: {
        std::vector<forms::Control*> hidden;
        for (forms::Control* control : page_.children)
          if (control->visible) hidden.push_back(control);
        for (forms::Control* control : hidden) control->visible = false;
        const bool copied = copyComposed(renderer, windowDc, area);
        for (forms::Control* control : hidden) control->visible = true;
        if (!copied) return false;
        break;
      }
    }
    return copyComposed(renderer, windowDc, area);
  }

 private:
  static bool copyComposed(forms::win::FormRenderer& renderer, HDC windowDc, const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    TestCanvas composed(width, height);
    if (!composed.ok()) return false;
    renderer.draw(composed.dc(), area);
    GdiFlush();
    return BitBlt(windowDc, area.left, area.top, width, height, composed.dc(), 0, 0, SRCCOPY) !=
           FALSE;
  }

  FirstStep first_;
  forms::Control& page_;
};

class FlickeringPainter : public ::testing::TestWithParam<TestScreen> {};

TEST_P(FlickeringPainter, IsCaughtOnATurnedPage) {
  const struct {
    const char* what;
    FirstStep first;
  } painters[] = {
      {"wiping the page white, then painting it", FirstStep::WipeWhite},
      {"laying the page's ground, then painting it", FirstStep::LayGround},
      {"painting the page, then the buttons on it", FirstStep::PageWithoutControls},
  };
  for (const auto& painter : painters) {
    ReaderPainting painting(GetParam());
    ASSERT_TRUE(painting.ok());
    ReaderModel& model = painting.model();
    model.enterChapterScreen();
    model.selectChapter(2);
    model.openArticle(1);
    const ReaderPainting::Outcome opened = painting.paintChange();
    ASSERT_FALSE(opened.playback.mixed.has_value()) << describe(*opened.playback.mixed);
    painting.renderer().setDirectPainter(
        std::make_unique<FlickeringPainterOf>(painter.first, model.controls().reader.page));
    model.nextPage();
    const ReaderPainting::Outcome turned = painting.paintChange();
    expectFaithful(turned, painter.what);
    EXPECT_TRUE(turned.playback.mixed.has_value()) << painter.what << " was not caught";
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, FlickeringPainter,
                         ::testing::Values(testing_win::kScreenAt96Dpi,
                                           testing_win::kScreenAt192Dpi),
                         [](const ::testing::TestParamInfo<TestScreen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
