/*
 * Builds a ReaderDisplay from a monitor's areas and its dpi. The scale comes from
 * forms::designScale over the whole monitor's size. The model's screen comes from designScreen,
 * given the work area's bottom measured from the monitor's top.
 */
#include "reader/win/screen_reading.h"

#include "forms/core/display_scale.h"

namespace pelorin {

ReaderDisplay readDisplay(const forms::win::MonitorArea& area, int dpi) {
  ReaderDisplay display;
  display.monitor = area.whole;
  const std::int32_t width = area.whole.right - area.whole.left;
  const std::int32_t height = area.whole.bottom - area.whole.top;
  display.scale = forms::designScale(dpi, {width, height}, kReaderDesignPixels);
  display.screen = designScreen(width, height, area.work.bottom - area.whole.top, display.scale);
  return display;
}

ReaderDisplay readPrimaryDisplay() {
  // The primary monitor is the one that holds the screen point (0, 0).
  const forms::win::MonitorArea primary = forms::win::monitorAt(POINT{0, 0});
  return readDisplay(primary, forms::win::monitorDpi(primary.monitor));
}

}  // namespace pelorin
