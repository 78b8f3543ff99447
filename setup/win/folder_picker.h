// The installer's folder picker: the system's folder browse dialog, asked for
// a file-system folder and answered with its path.
#pragma once

#include <windows.h>

#include <string>

namespace setup::win {

class FolderPicker {
 public:
  // Shows the modal dialog owned by `owner` with the title as its prompt
  // above the folder tree, which starts at the desktop; only folders of the
  // file system can be accepted. Returns the chosen folder's path, or empty
  // when the user cancels or the path cannot be obtained.
  std::wstring chooseFolder(HWND owner, const std::wstring& title);
};

}  // namespace setup::win
