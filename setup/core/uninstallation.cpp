/*
 * Removes one installation, with the paths taken from the uninstaller's own file. run asks, waits
 * until the reader is closed, then works through the parts in a fixed order: program file,
 * shortcuts, uninstall entry, reading position, and the uninstaller with its folder. Each step
 * appends to one of three lists: removed, kept or failed. finish turns those lists into the exit
 * code and the last message. The path fields are set in run before any removal step reads them.
 */
#include "setup/core/uninstallation.h"

#include <string>
#include <vector>

#include "reader/core/reader_traces.h"
#include "setup/core/product.h"
#include "setup/core/texts.h"

namespace setup {

namespace {

// Maps '/' to '\' and only ASCII capitals to lower case, so every other character, Chinese ones
// included, must match exactly. For example, "C:/A" folds like "c:\a".
char16_t folded(char16_t ch) {
  if (ch == u'/') return u'\\';
  return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch - u'A' + u'a') : ch;
}

// Windows paths name the same file whatever the case of Latin letters and
// whichever slash separates the names.
bool samePath(std::u16string_view a, std::u16string_view b) {
  // A path with a trailing separator never matches one without. removeUninstallEntry strips such
  // separators first.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (folded(a[i]) != folded(b[i])) return false;
  }
  return true;
}

std::u16string_view withoutEndSeparator(std::u16string_view path) {
  while (path.size() > 1 && (path.back() == u'\\' || path.back() == u'/')) path.remove_suffix(1);
  return path;
}

std::u16string joinPath(std::u16string_view folder, std::u16string_view name) {
  // Adds a backslash only when the folder does not already end in a separator. An empty folder
  // yields "\" followed by the name.
  const bool separated = !folder.empty() && (folder.back() == u'\\' || folder.back() == u'/');
  return joinTexts({folder, separated ? u"" : u"\\", name});
}

std::u16string_view whyNotRemoved(FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::InUse:
      return u"它正被另一个程序使用。请关闭那个程序，然后重新卸载。";
    case FileOutcome::ReadOnly:
      return u"它是只读的。请在它的属性中去掉“只读”，然后重新卸载。";
    // Every other outcome, Done included, gets the general advice to check the right to change the
    // file.
    default:
      return u"请确认你有权修改它，然后重新卸载。";
  }
}

class Uninstallation {
 public:
  // Meant for one run: the lists only grow, and the fields keep the paths of that run.
  Uninstallation(SetupShell& shell, bool silent) : shell_(shell), silent_(silent) {}

  int run() {
    // When not silent, any answer but Yes ends normally with nothing removed and no closing
    // message.
    if (!silent_ && shell_.message(kUninstallQuestion, kUninstallTitle, MessageButtons::YesNo) !=
                        MessageAnswer::Yes) {
      return kExitNormal;
    }
    // The check is repeated after every Retry. A silent run, or a Cancel, gives up at once with
    // kExitReaderRunning before anything is touched.
    while (shell_.readerRunning()) {
      if (silent_ || shell_.message(kCloseReaderMessage, kUninstallTitle,
                                    MessageButtons::RetryCancel) != MessageAnswer::Retry) {
        return kExitReaderRunning;
      }
    }

    // For example, "C:\Program Files\Pelorin\Uninstall.exe" gives the folder "C:\Program
    // Files\Pelorin" and the program file "C:\Program Files\Pelorin\Pelorin.exe".
    uninstaller_ = shell_.ownProgramFile();
    folder_ = std::u16string(folderOf(uninstaller_));
    programFile_ = programFilePath(folder_);
    // An own path without any separator leaves the folder empty. Nothing is removed, and the
    // failure makes the exit code kExitUninstallIncomplete.
    if (folder_.empty()) {
      notRemoved(u"《Pelorin》", u"无法确定它的安装文件夹。");
      return finish();
    }

    // Stopping here keeps the shortcuts and the uninstall entry, so the uninstaller can run again
    // once the program file can be deleted.
    if (!removeProgramFile()) return finish();
    removeShortcut(ShortcutPlace::Desktop, u"桌面上的快捷方式");
    removeShortcut(ShortcutPlace::StartMenu, u"「开始」菜单中的快捷方式");
    removeUninstallEntry();
    removeReadingPosition();
    removeUninstallerAndFolder();
    return finish();
  }

 private:
  bool removeProgramFile() {
    // A program file that is already gone counts as success, unreported, so a repeated run carries
    // on with the other parts.
    if (!shell_.fileExists(programFile_)) return true;
    const FileOutcome deleted = shell_.deleteFile(programFile_);
    if (deleted == FileOutcome::Done) {
      removed(joinTexts({u"程序文件 ", programFile_}));
      return true;
    }
    notRemoved(joinTexts({u"程序文件 ", programFile_}), whyNotRemoved(deleted));
    return false;
  }

  // Only a shortcut that still points at this program file is this
  // installation's: one the user pointed elsewhere is the user's.
  void removeShortcut(ShortcutPlace place, std::u16string_view what) {
    const std::u16string name = shortcutFileName();
    // A missing or unreadable shortcut has an empty target, which never equals the non-empty
    // program path, so it is skipped without a report.
    if (!samePath(shell_.shortcutTarget(place, name), programFile_)) return;
    const FileOutcome deleted = shell_.deleteShortcut(place, name);
    if (deleted == FileOutcome::Done) {
      removed(what);
    } else {
      notRemoved(what, whyNotRemoved(deleted));
    }
  }

  // The entry is this installation's while it names this folder; one that
  // names another folder belongs to a later installation there.
  void removeUninstallEntry() {
    const std::u16string listed = shell_.uninstallEntryFolder();
    // Trailing separators are stripped on both sides, so "C:\Pelorin\" in the entry matches the
    // folder "C:\Pelorin".
    if (listed.empty() || !samePath(withoutEndSeparator(listed), withoutEndSeparator(folder_))) {
      return;
    }
    if (shell_.removeUninstallEntry()) {
      removed(u"“应用和功能”中的登记");
    } else {
      notRemoved(u"“应用和功能”中的登记", u"请确认你有管理员权限，然后重新卸载。");
    }
  }

  // The reading position of the user who runs the uninstaller; the record's
  // folder goes too once it is empty. No record is no fault.
  void removeReadingPosition() {
    const std::u16string appData = shell_.roamingAppDataFolder();
    if (appData.empty()) return;
    // The roaming folder belongs to the signed-in user, so only that user's record is removed.
    // Records of other accounts stay.
    const std::u16string record = joinPath(appData, pelorin::kReadingPositionFile);
    if (shell_.fileExists(record)) {
      const FileOutcome deleted = shell_.deleteFile(record);
      if (deleted == FileOutcome::Done) {
        removed(u"你的阅读位置记录");
      } else {
        notRemoved(joinTexts({u"阅读位置记录 ", record}), whyNotRemoved(deleted));
      }
    }
    const std::u16string dataFolder = joinPath(appData, pelorin::kReaderDataFolder);
    // The data folder is removed only when it holds nothing, hidden entries included. The result
    // of removeFolder is neither checked nor reported.
    if (shell_.folderOrFileExists(dataFolder) && shell_.folderContents(dataFolder).empty()) {
      shell_.removeFolder(dataFolder);
    }
  }

  // The uninstaller runs from its own file, which cannot be deleted while it
  // runs: the system deletes it, and the folder when nothing else is in it,
  // when the computer next starts.
  void removeUninstallerAndFolder() {
    // The uninstaller's name after the folder and its separator, such as "Uninstall.exe". folder_
    // was cut at the last separator of uninstaller_, so the name starts right after it.
    const std::u16string_view ownName =
        std::u16string_view(uninstaller_).substr(folder_.size() + 1);
    bool othersInFolder = false;
    for (const std::u16string& name : shell_.folderContents(folder_)) {
      // Any entry other than the uninstaller itself keeps the folder, compared case-insensitively.
      if (!samePath(name, ownName)) othersInFolder = true;
    }
    // If its own deletion cannot be scheduled, the folder is not scheduled either and is not
    // listed as kept.
    if (!shell_.removeAtRestart(uninstaller_)) {
      notRemoved(joinTexts({u"卸载程序 ", uninstaller_}), u"请在重新启动电脑后手动删除它。");
      return;
    }
    // The folder is scheduled only when it holds nothing else. A kept folder is reported on its
    // own line but does not change the exit code.
    if (othersInFolder) {
      removed(u"卸载程序（重新启动电脑时删除）");
      kept_.push_back(joinTexts({u"安装文件夹 ", folder_, u"：其中还有别的文件，已保留。"}));
    } else if (shell_.removeAtRestart(folder_)) {
      removed(joinTexts({u"卸载程序和安装文件夹 ", folder_, u"（重新启动电脑时删除）"}));
    } else {
      removed(u"卸载程序（重新启动电脑时删除）");
      kept_.push_back(joinTexts({u"安装文件夹 ", folder_, u"：请在重新启动电脑后手动删除它。"}));
    }
  }

  void removed(std::u16string_view what) { removed_.push_back(std::u16string(what)); }
  void notRemoved(std::u16string_view what, std::u16string_view why) {
    // The reason goes on an indented second line below the item.
    failed_.push_back(joinTexts({what, u"\r\n    ", why}));
  }

  int finish() {
    // Only failures decide the exit code. A silent run returns it without showing anything.
    const int exitCode = failed_.empty() ? kExitNormal : kExitUninstallIncomplete;
    if (silent_) return exitCode;
    std::u16string text;
    if (!removed_.empty()) {
      // The sentence saying the program was removed from the computer leads only when nothing
      // failed; otherwise only the removed list is introduced.
      text += failed_.empty() ? u"《Pelorin》已从你的电脑上删除。已删除：" : u"已删除：";
      for (const std::u16string& line : removed_) text += joinTexts({u"\r\n  ", line});
    }
    for (const std::u16string& line : kept_) text += joinTexts({u"\r\n  ", line});
    if (!failed_.empty()) {
      // A blank line sets the failures apart from whatever text comes before them.
      if (!text.empty()) text += u"\r\n\r\n";
      text += u"无法删除：";
      for (const std::u16string& line : failed_) text += joinTexts({u"\r\n  ", line});
    }
    shell_.message(text, kUninstallTitle, MessageButtons::Ok);
    return exitCode;
  }

  SetupShell& shell_;
  const bool silent_;
  std::u16string uninstaller_;
  std::u16string folder_;
  std::u16string programFile_;
  std::vector<std::u16string> removed_;
  std::vector<std::u16string> kept_;
  std::vector<std::u16string> failed_;
};

}  // namespace

int uninstall(SetupShell& shell, bool silent) {
  // A fresh Uninstallation each call, so no lists carry over from an earlier run.
  return Uninstallation(shell, silent).run();
}

}  // namespace setup
