// Driving the installer's wizard from outside, for its end-to-end tests: where
// its buttons and boxes are, what they show, and the moves through its pages.
#pragma once

#include <windows.h>
// after windows.h
#include <psapi.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "e2e/driver.h"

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

constexpr COLORREF kMaskColour = RGB(0xEE, 0xF4, 0xEA);  // the bottom band's colour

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
  const Pixel middle = toPixel(centre);
  const RECT area{middle.x - 40, middle.y - 10, middle.x + 40, middle.y + 10};
  return static_cast<double>(shot.count(kMaskColour, area)) / (80 * 20);
}

inline bool looksMasked(const Window& wizard, Twips button) {
  return maskedShare(wizard, button) > 0.99;
}

// Replaces the text of the focused path box by real key strokes.
inline void typePath(const Window& wizard, const std::wstring& path) {
  wizard.click(kPathBox);
  wizard.key(VK_END);
  wizard.key(VK_HOME, kShift);
  wizard.key(VK_DELETE);
  wizard.type(path);
}

// A running process whose program file is that path; 0 when there is none.
inline DWORD processRunning(const std::wstring& programFile) {
  DWORD ids[1024];
  DWORD bytes = 0;
  if (!EnumProcesses(ids, sizeof ids, &bytes)) return 0;
  for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ids[i]);
    if (!process) continue;
    wchar_t image[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool named = QueryFullProcessImageNameW(process, 0, image, &size);
    CloseHandle(process);
    if (named && lstrcmpiW(image, programFile.c_str()) == 0) return ids[i];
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
  wizard.click(kNext);
  wizard.click(kAccept);
  wizard.click(kNext);
}

// From the folder page: the folder typed, Next (Yes when asked about an
// existing folder), then Next on the ready page, which installs.
inline void installFromFolderPage(const Process& setup, const Window& wizard,
                                  const std::wstring& folder) {
  typePath(wizard, folder);
  wizard.click(kNext);
  if (auto question = MessageDialog::find(setup)) question->press(IDYES);
  wizard.click(kNext);
}

}  // namespace setup_e2e
