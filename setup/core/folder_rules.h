// The rules a typed install folder must meet before the wizard leaves the
// folder page: a full path Windows can make folders in, and room in its
// length for the program file and the desktop shortcut that points at it.
// Whether the drive is there is the platform's to say; everything else is
// decided here, from the text alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace setup {

// The longest path of the program file: Windows' MAX_PATH (260) less the
// terminating NUL. Folders are made only up to that length less room for an
// 8.3 file name (248), and a shell link keeps a target of at most
// MAX_PATH - 1 characters: with "\Pelorin.exe" after the folder the program
// file's limit is the tighter of them all.
inline constexpr std::size_t kMaxProgramFilePath = 259;

enum class FolderFault {
  None,
  NotAbsolute,         // no drive letter with its root, and no network share
  ForbiddenCharacter,  // one of < > : " | ? * or a control character in a name
  BadNameEnd,          // a name ending in a blank or a dot
  ReservedName,        // a device name such as CON or LPT1
  TooLong,             // the program file's path would pass kMaxProgramFilePath
};

struct FolderCheck {
  FolderFault fault = FolderFault::None;
  // The root the folder lies under, "C:\" or "\\server\share\"; set when the
  // path is absolute.
  std::u16string root;
  // What the message names: the character, the name, or (TooLong) empty.
  std::u16string culprit;
  // The length of the program file's path.
  std::size_t programFileLength = 0;
};

// Checks a non-empty typed folder. Both slashes separate names, as Windows
// reads them; a trailing separator is allowed.
FolderCheck checkFolder(std::u16string_view folder);

// The message for a refused folder: what is wrong and an example of a good
// folder. For FolderFault::None, empty.
std::u16string refusalMessage(const FolderCheck& check);
// The message for a folder whose drive or share is not there.
std::u16string missingDriveMessage(std::u16string_view root);

}  // namespace setup
