// A modal message box (a "#32770" dialog) shown by the program under test:
// what it says and which buttons it offers, and answering it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver/process.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window.h"

namespace e2e {

// The standard icons a message box can show.
enum class MessageIcon { None, Question, Warning, Error, Information };
const char* iconName(MessageIcon icon);

struct DialogButton {
  int id = 0;              // IDOK, IDYES, IDNO, IDCANCEL ...
  std::wstring caption;    // e.g. L"是(&Y)"
  bool isDefault = false;  // drawn as the default button (answers Return)
  Window window;
};

class MessageDialog {
 public:
  // Waits for a visible dialog of the process and returns it once it has
  // painted. Throws Failure on timeout or when the process ends meanwhile.
  static MessageDialog waitFor(const Process& process, Duration timeout = kDefaultTimeout);
  // The process's visible dialog, if it shows one now.
  static std::optional<MessageDialog> find(const Process& process);

  explicit MessageDialog(Window window)
      : window_(window), owner_(GetWindow(window.handle(), GW_OWNER)) {}
  const Window& window() const { return window_; }

  std::wstring title() const;
  std::wstring text() const;                  // the message (static control 0xFFFF)
  std::vector<DialogButton> buttons() const;  // in tab order
  std::vector<std::wstring> buttonCaptions() const;
  std::optional<int> defaultButton() const;  // id of the default button
  bool hasIcon() const;                      // a visible SS_ICON static showing an icon
  // Which standard icon it shows, found by comparing the screen with the
  // system's own icons; None when it shows none.
  MessageIcon icon() const;

  // Answers with the button of this id: BM_CLICK, as the keyboard would.
  void press(int buttonId) const;
  // Answers with a real mouse click on the button of this id.
  void click(int buttonId) const;
  // Answers with the real Return key (the default button) or Escape.
  void pressReturn() const;
  void pressEscape() const;
  // Waits until the dialog has closed.
  void waitClosed(Duration timeout = kDefaultTimeout) const;

 private:
  DialogButton button(int id) const;

  Window window_;
  HWND owner_ = nullptr;  // the program's window, waited for once the box has closed
};

}  // namespace e2e
