// The reader's one top-level window: turns Windows messages into operations
// of the reader model and draws the model's form. The model works in the
// design's pixels of 15 twips; the window shows each as `scale` device
// pixels (see screen_reading.h) and turns device pixels back into twips.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "forms/win/accessible_client.h"
#include "forms/win/form_renderer.h"
#include "forms/win/picture_store.h"
#include "forms/win/text_measurer.h"
#include "forms/win/window.h"
#include "reader/core/reader_keys.h"
#include "reader/core/reader_model.h"
#include "reader/win/cp936_char_classifier.h"
#include "reader/win/resource_content.h"
#include "reader/win/screen_reading.h"

namespace pelorin {

class ReaderWindow : public forms::win::Window, public ReaderHost {
 public:
  // On the primary monitor, where the reader starts.
  explicit ReaderWindow(HINSTANCE instance);
  // On `display` (tests start it on a display of their choosing).
  ReaderWindow(HINSTANCE instance, const ReaderDisplay& display);
  ~ReaderWindow() override;
  ReaderWindow(const ReaderWindow&) = delete;
  ReaderWindow& operator=(const ReaderWindow&) = delete;

  // Creates and shows the window; false when Windows refused.
  bool create(int showCommand);

  // For the message loop: a key for the find box that the find panel takes
  // (the arrows, Enter, Escape, F3, Ctrl+F) goes to the model instead; true
  // when it took the key.
  bool routeFindKey(const MSG& message);

  // ReaderHost
  bool confirmExit() override;
  void requestClose() override;
  forms::Point windowPosition() override;
  forms::Size setWindowBounds(const forms::Rect& outer) override;

 protected:
  // The model and the renderer, for tests that compare what the window shows.
  ReaderModel& model() { return *model_; }
  forms::win::FormRenderer& renderer() { return *renderer_; }

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void nativeControlNotified(forms::Control& control, WORD code) override;
  // A key for the model, then the window drawn again and the focus where the
  // find panel wants it.
  void keyDown(const ReaderKeyPress& press);
  // Draws what the model changed, with the start screen's focus mark, and
  // tells screen readers about it.
  void showChanges();
  // The find box has the focus while the find panel shows, the window
  // otherwise; a newly opened panel offers its query selected.
  void followFind();
  forms::Point clientTwips(LPARAM lParam) const;
  // The client area in twips; nothing when Windows cannot say.
  std::optional<forms::Size> clientSize() const;
  void reportClientSize();
  // The window moved to a monitor of another dpi: shows the form at the
  // scale for `dpi` there, in the rectangle Windows suggests.
  void dpiChanged(int dpi, const RECT& suggested);
  // The reader ends: keeps the place on show for the next run.
  void saveReadingRecord();

  HINSTANCE instance_;
  ReaderDisplay display_;
  forms::win::TwipsPerPixel scale_;
  std::shared_ptr<forms::win::GdiTextMeasurer> measurer_;
  ResourceContent content_;
  Cp936CharClassifier classifier_;
  forms::win::PictureStore pictures_;
  std::unique_ptr<ReaderModel> model_;
  std::unique_ptr<forms::win::FormRenderer> renderer_;
  std::wstring recordPath_;
  bool findWasOpen_ = false;
  forms::win::ClientAccessibility accessibility_{
      [this] { return model_ ? model_->accessibleTree() : forms::AccessibleTree{}; }, scale_,
      [this] {
        showChanges();
        followFind();
      }};
};

}  // namespace pelorin
