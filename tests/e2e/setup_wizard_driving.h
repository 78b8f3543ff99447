// Driving the installer's wizard from an end-to-end test: where its buttons
// and boxes are, how to find its native controls in another process, and how
// to tell a masked button or a changed part of the window from a screenshot.
#pragma once

#include <windows.h>
// after windows.h
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver/driver.h"

namespace setup_e2e {

using namespace e2e;

inline const std::wstring kSetup = L"setup/win/PelorinSetup.exe";
// The reader's program image as the build embedded it.
inline const std::wstring kPayload = L"setup/win/payload/Pelorin.exe";

// Places of the wizard's hot spots and controls, in window twips: the centre
// of each design rectangle.
constexpr Twips kBack{2880 + 727, 5240 + 247};
constexpr Twips kNext{4400 + 727, 5240 + 247};
constexpr Twips kCancel{5880 + 727, 5240 + 247};
constexpr Twips kCloseBox{7080 + 187, 187};
constexpr Twips kFinish{4440 + 690, 5310 + 157};
// On the pages, which start-up moves to (80, 1400).
constexpr Twips kAccept{80 + 240 + 600, 1400 + 2880 + 127};
constexpr Twips kPathBox{80 + 360 + 2400, 1400 + 1680 + 187};
constexpr Twips kChange{80 + 5400 + 427, 1400 + 1680 + 187};

// The wizard's size in twips of its design (15 to a design pixel).
constexpr Twips kWizardSize{7530, 5940};

constexpr COLORREF kMaskColour = RGB(0xEE, 0xF4, 0xEA);  // the bottom band's colour

inline int displayDpi() {
  int dpi = 96;
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return dpi;
}

// Device pixels per design pixel, as the installer should choose them: the
// dpi / 96, less where the work area is too small for the whole window.
inline double wizardScale() {
  const RECT work = workArea();
  return std::min({displayDpi() / 96.0, (work.right - work.left) / (kWizardSize.x / 15.0),
                   (work.bottom - work.top) / (kWizardSize.y / 15.0)});
}

// A point of the design as a client pixel of the scaled window.
inline Pixel scaled(Twips twips) {
  const double scale = wizardScale();
  return {static_cast<int>(std::lround(twips.x * scale / 15)),
          static_cast<int>(std::lround(twips.y * scale / 15))};
}

// A screenshot's name, with the dpi it was taken at.
inline std::wstring shotName(const std::wstring& name) {
  return name + L"-" + std::to_wstring(displayDpi()) + L"dpi";
}

inline std::vector<char> readFile(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of a control of the installer: GetWindowText does not ask another
// process's controls, WM_GETTEXT does.
inline std::wstring textOf(const Window& window) {
  wchar_t text[4096] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window.handle(), WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 5000, &length);
  return text;
}

// The native child control of the wizard with that class whose text matches.
inline std::optional<Window> childWithText(const Window& wizard, const std::wstring& cls,
                                           const std::wstring& prefix) {
  for (const Window& child : wizard.children()) {
    if (lstrcmpiW(child.className().c_str(), cls.c_str()) == 0 &&
        textOf(child).rfind(prefix, 0) == 0)
      return child;
  }
  return std::nullopt;
}

// The edit boxes: the agreement (multi-line) and the install path.
inline Window agreementBox(const Window& wizard) {
  auto box = childWithText(wizard, L"Edit", L"《Pelorin》");
  if (!box) throw Failure("no agreement box");
  return *box;
}

// Whether the agreement shows. Before the agreement page has shown, the
// wizard has made no native window yet, so there may be no box at all.
inline bool agreementShows(const Window& wizard) {
  const auto box = childWithText(wizard, L"Edit", L"《Pelorin》");
  return box && box->visible();
}

inline Window pathBox(const Window& wizard) {
  for (const Window& child : wizard.children()) {
    if (lstrcmpiW(child.className().c_str(), L"Edit") == 0 &&
        !(GetWindowLongW(child.handle(), GWL_STYLE) & ES_MULTILINE)) {
      return child;
    }
  }
  throw Failure("no path box");
}

// Share of the rectangle around a twips point that shows the mask colour.
inline double maskedShare(const Window& wizard, Twips centre) {
  const Screenshot shot = Screenshot::ofClientArea(wizard);
  const Pixel middle = scaled(centre);
  const RECT area{middle.x - 40, middle.y - 10, middle.x + 40, middle.y + 10};
  return static_cast<double>(shot.count(kMaskColour, area)) / (80 * 20);
}

inline bool looksMasked(const Window& wizard, Twips button) {
  return maskedShare(wizard, button) > 0.99;
}

// The native control of the wizard's process that has the keyboard focus.
inline HWND focusOf(const Window& wizard) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(wizard.handle(), nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// The option buttons and the check box, by their captions.
inline Window buttonWithText(const Window& wizard, const std::wstring& prefix) {
  auto button = childWithText(wizard, L"Button", prefix);
  if (!button) throw Failure("no button " + utf8(prefix));
  return *button;
}

inline bool isChecked(const Window& button) {
  DWORD_PTR state = 0;
  SendMessageTimeoutW(button.handle(), BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
  return state == BST_CHECKED;
}

// How many pixels of a rectangle of the client area differ between two shots.
inline int differingPixels(const Screenshot& a, const Screenshot& b, const RECT& area) {
  int count = 0;
  for (LONG y = area.top; y < area.bottom; ++y) {
    for (LONG x = area.left; x < area.right; ++x) {
      if (a.pixel(Pixel{x, y}) != b.pixel(Pixel{x, y})) ++count;
    }
  }
  return count;
}

// The hot spot of a navigation button in client pixels, from its centre.
inline RECT buttonArea(Twips centre) {
  const Pixel middle = scaled(centre);
  const int halfWidth = static_cast<int>(std::lround(48 * wizardScale()));
  const int halfHeight = static_cast<int>(std::lround(16 * wizardScale()));
  return {middle.x - halfWidth, middle.y - halfHeight, middle.x + halfWidth, middle.y + halfHeight};
}

// Replaces the text of the focused path box by real key strokes.
inline void typePath(const Window& wizard, const std::wstring& path) {
  wizard.click(scaled(kPathBox));
  wizard.key(VK_END);
  wizard.key(VK_HOME, kShift);
  wizard.key(VK_DELETE);
  wizard.type(path);
}

// The program file of each running process that can be asked, by process id.
inline std::vector<std::pair<DWORD, std::wstring>> runningPrograms() {
  std::vector<std::pair<DWORD, std::wstring>> programs;
  DWORD ids[1024];
  DWORD bytes = 0;
  if (!EnumProcesses(ids, sizeof ids, &bytes)) return programs;
  for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ids[i]);
    if (!process) continue;
    wchar_t image[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (QueryFullProcessImageNameW(process, 0, image, &size)) programs.emplace_back(ids[i], image);
    CloseHandle(process);
  }
  return programs;
}

// A running process whose program file is that path; 0 when there is none.
inline DWORD processRunning(const std::wstring& programFile) {
  for (const auto& [id, image] : runningPrograms()) {
    if (lstrcmpiW(image.c_str(), programFile.c_str()) == 0) return id;
  }
  return 0;
}

// Ends a program this test had started, by its own process id.
inline void endProcess(DWORD id) {
  if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
  }
}

// The process's visible top-level window of that class; nullptr when none.
inline HWND visibleWindowOf(DWORD id, const wchar_t* windowClass) {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, windowClass, nullptr)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == id && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// Welcome -> agreement (accepted) -> the folder page.
inline void goToFolderPage(const Window& wizard) {
  wizard.click(scaled(kNext));
  wizard.click(scaled(kAccept));
  wizard.click(scaled(kNext));
}

// From the folder page: the folder typed, Next (Yes when asked about an
// existing folder), then Next on the ready page, which installs.
inline void installFromFolderPage(const Process& setup, const Window& wizard,
                                  const std::wstring& folder) {
  typePath(wizard, folder);
  wizard.click(scaled(kNext));
  if (auto question = MessageDialog::find(setup)) question->press(IDYES);
  wizard.click(scaled(kNext));
}

}  // namespace setup_e2e
