/*
 * Starts the reader for one test session and waits for its main window. When asked, it first
 * deletes the reader's reading record, so the reader starts with no memory of a last run. It also
 * names screenshots by step and desktop, and compares the window's outer rectangle with an
 * expected one. The constructor calls programForgetting inside the initialiser of process_, so the
 * delete always happens before the process starts. saveStep numbers shots in call order through
 * step_ and puts desktopName in each name, so shots from different screen sizes and dpis get
 * different names.
 */
#include "tests/e2e/reader/reader_session.h"

#include <shlobj.h>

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
  // Only the bottom edge is compared, so a work area shortened at the bottom is what adds the
  // suffix.
  if (e2e::workArea().bottom < screen.cy) name += L"-taskbar";
  // This is the screen's DC. If GetDC fails, the name simply has no dpi part.
  if (HDC dc = GetDC(nullptr)) {
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    // 96 dpi is left out, so a desktop at 96 dpi is named by its size alone.
    if (dpi != 96) name += L"-" + std::to_wstring(dpi) + L"dpi";
  }
  return name;
}

std::wstring readingRecordFile() {
  // FOLDERID_RoamingAppData
  constexpr GUID kRoamingAppData = {
      0x3EB685DB, 0x65F9, 0x4CF6, {0xA0, 0x3A, 0xE3, 0xEF, 0x65, 0x72, 0x9F, 0x3D}};
  PWSTR folder = nullptr;
  if (FAILED(SHGetKnownFolderPath(kRoamingAppData, 0, nullptr, &folder))) {
    throw e2e::Failure("no roaming application-data folder");
  }
  std::wstring path = std::wstring(folder) + L"\\Pelorin\\position.dat";
  // SHGetKnownFolderPath allocates the string, so it is freed here, after it has been copied into
  // path.
  CoTaskMemFree(folder);
  return path;
}

namespace {

// Forgets the last run before the reader starts, when asked to.
std::wstring programForgetting(ReaderSession::LastRun lastRun) {
  // The result of DeleteFileW is ignored, so a record that is already missing is no error.
  if (lastRun == ReaderSession::LastRun::Forgotten) DeleteFileW(readingRecordFile().c_str());
  return readerProgram();
}

}  // namespace

ReaderSession::ReaderSession(std::wstring shotPrefix, LastRun lastRun)
    : process_(e2e::Process::start(programForgetting(lastRun))),
      window_(process_.waitForWindow({L"PelorinReader", L"Pelorin"})),
      shotPrefix_(std::move(shotPrefix)) {}

Screenshot ReaderSession::saveStep(const std::wstring& step) {
  wchar_t number[8];
  // step_ is incremented before use, so the first saved shot is 01. With %02d, steps sort in order
  // up to 99.
  std::swprintf(number, 8, L"%02d", ++step_);
  Screenshot::ofScreen().save(shotPrefix_ + L"-" + desktopName() + L"-" + number + L"-" + step);
  return clientShot();
}

bool ReaderSession::atRect(const RECT& expected) const {
  const RECT outer = window_.outerRect();
  return EqualRect(&outer, &expected) != FALSE;
}

}  // namespace reader_e2e
