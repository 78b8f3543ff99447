#include "setup/win/folder_picker.h"

#include <shlobj.h>

#include "forms/win/handles.h"

namespace setup::win {

// The wide forms of the shell calls: on Chinese Windows they behave as the
// ANSI ones, and elsewhere the prompt and folders named in other scripts
// still come through unchanged instead of as question marks.
std::wstring FolderPicker::chooseFolder(HWND owner, const std::wstring& title) {
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pidlRoot = nullptr;
  info.pszDisplayName = nullptr;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = nullptr;
  info.lParam = 0;
  info.iImage = 0;

  const forms::win::TaskMemory<PIDLIST_ABSOLUTE> chosen(SHBrowseForFolderW(&info));
  if (!chosen) return {};

  wchar_t path[MAX_PATH] = {};  // 260 characters, all NUL
  SHGetPathFromIDListW(chosen.get(), path);
  return std::wstring(path);  // up to the first NUL; empty when no path came back
}

}  // namespace setup::win
