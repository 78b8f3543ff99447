#include "reader/reader_session.h"

#include <cwchar>

namespace reader_e2e {

using e2e::Screenshot;

std::wstring readerProgram() {
  return e2e::windowsBuildPath(L"reader/win/Pelorin.exe");
}

std::string rectText(const RECT& rect) {
  std::string text = "(";
  text += std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(";
  text += std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
  return text;
}

std::wstring desktopName() {
  const SIZE screen = e2e::screenSize();
  std::wstring name = std::to_wstring(screen.cx) + L"x" + std::to_wstring(screen.cy);
  if (e2e::workArea().bottom < screen.cy) name += L"-taskbar";
  if (HDC dc = GetDC(nullptr)) {
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    if (dpi != 96) name += L"-" + std::to_wstring(dpi) + L"dpi";
  }
  return name;
}

ReaderSession::ReaderSession(std::wstring shotPrefix)
    : process_(e2e::Process::start(readerProgram())),
      window_(process_.waitForWindow({L"PelorinReader", L"Pelorin"})),
      shotPrefix_(std::move(shotPrefix)) {}

Screenshot ReaderSession::saveStep(const std::wstring& step) {
  wchar_t number[8];
  std::swprintf(number, 8, L"%02d", ++step_);
  Screenshot::ofScreen().save(shotPrefix_ + L"-" + desktopName() + L"-" + number + L"-" + step);
  return clientShot();
}

bool ReaderSession::atRect(const RECT& expected) const {
  const RECT outer = window_.outerRect();
  return EqualRect(&outer, &expected) != FALSE;
}

}  // namespace reader_e2e
