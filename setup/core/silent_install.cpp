#include "setup/core/silent_install.h"

#include <string>

#include "forms/core/control.h"
#include "setup/core/folder_rules.h"
#include "setup/core/installation.h"
#include "setup/core/product.h"

namespace setup {

int installSilently(std::u16string_view folder, SetupShell& shell) {
  const std::u16string installFolder =
      folder.empty() ? defaultInstallFolder() : std::u16string(folder);
  const FolderCheck check = checkFolder(installFolder);
  if (check.fault != FolderFault::None || !shell.driveExists(check.root)) {
    return kExitFolderRefused;
  }
  // No window: the bar has a track of its own that nobody sees.
  forms::Control track;
  forms::Control bar;
  return install(installFolder, {track, bar}, shell);
}

}  // namespace setup
