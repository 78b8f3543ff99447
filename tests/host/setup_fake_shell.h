// A recording stand-in for the installer's platform: it keeps every request
// in order as a line of text, answers message boxes from a script, and keeps
// a small file system of its own so the installation's checks can be steered.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "forms/core/control.h"
#include "setup/core/setup_shell.h"

namespace setup::testing {

// Encodes each UTF-16 code unit on its own as one, two or three bytes. For example, 0xE9 (below
// 0x800) becomes 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
inline std::string utf8(std::u16string_view text) {
  std::string out;
  for (char16_t ch : text) {
    const unsigned c = ch;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Every override that records a request appends its line before doing anything else, so a test can
// compare the whole log vector. The public fields are set before the run to steer each answer. The
// sets, maps and flags change as the installer's calls succeed, so later existence checks see
// earlier steps.
class FakeShell : public SetupShell {
 public:
  // The log, one line per request, e.g. "message 提示|请选择安装路径|ok".
  std::vector<std::string> log;
  // The same queue also answers Retry/Cancel boxes, where an empty queue gives Cancel.
  std::deque<MessageAnswer> answers;  // for Yes/No questions, in order; empty: No
  std::u16string pickedFolder;        // what the folder dialog returns
  std::set<std::u16string> folders;   // existing ordinary folders
  std::set<std::u16string> files;     // existing ordinary files
  std::set<std::u16string> drives = {u"C:\\", u"D:\\", u"E:\\", u"F:\\", u"Z:\\"};
  // What creating the folder, deleting a file and writing the payload end
  // with; anything but Done is a failure.
  FileOutcome createFolderOutcome = FileOutcome::Done;
  FileOutcome deleteOutcome = FileOutcome::Done;
  FileOutcome writeOutcome = FileOutcome::Done;
  // 791,552 bytes is exactly 773 × 1024, which is why the disk-full messages in the tests say 773
  // KB.
  std::uint64_t payloadBytes = 791552;
  bool failShortcut = false;
  // This flag governs `copyInstaller` as well as `writePayload`.
  bool writeLeavesPartialFile = true;           // a failed write leaves its file behind
  bool payloadGood = true;                      // the payload matches its digest
  FileOutcome copyOutcome = FileOutcome::Done;  // copying the installer
  bool failStartMenuShortcut = false;
  bool failEntry = false;     // writing or removing the uninstall entry fails
  // It is set by a successful `writeUninstallEntry` and cleared by a successful
  // `removeUninstallEntry`.
  bool entryWritten = false;  // the uninstall entry is there
  // `removeUninstallEntry` leaves this value in place; only `entryWritten` tells whether it
  // counts.
  UninstallEntry entry;       // what was written last
  // The shortcuts there are, by place and name, and their targets.
  std::map<std::pair<ShortcutPlace, std::u16string>, std::u16string> shortcuts;
  std::deque<bool> readerRunningAnswers;  // in order; empty: not running
  std::u16string ownFile = u"C:\\Program Files\\Pelorin\\Uninstall.exe";
  std::u16string appData = u"C:\\Users\\Mum\\AppData\\Roaming";
  // A path with no key lists as an empty folder.
  std::map<std::u16string, std::vector<std::u16string>> contents;  // entries of folders
  std::set<std::u16string> failRestartRemoval;                     // paths removeAtRestart refuses
  // It runs at every pump, so a test can inspect state between steps, as the progress-bar test
  // does.
  std::function<void()> onPendingMessages;  // runs inside processPendingMessages
  // Stays -1 unless `endProgram` is called, which a successful install never does.
  int exitCode = -1;

  // The log line holds the title, the text and the buttons. Any button set other than Ok or YesNo
  // is logged and answered as Retry/Cancel. An Ok box never consumes a queued answer.
  MessageAnswer message(std::u16string_view text, std::u16string_view title,
                        MessageButtons buttons) override {
    log.push_back("message " + utf8(title) + "|" + utf8(text) + "|" +
                  (buttons == MessageButtons::Ok      ? "ok"
                   : buttons == MessageButtons::YesNo ? "yesno"
                                                      : "retrycancel"));
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (buttons == MessageButtons::RetryCancel) {
      if (answers.empty()) return MessageAnswer::Cancel;
      const MessageAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    }
    if (answers.empty()) return MessageAnswer::No;
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::u16string pickFolder(std::u16string_view title) override {
    log.push_back("pick " + utf8(title));
    return pickedFolder;
  }
  void focusControl(const forms::Control& control) override {
    log.push_back("focus " + control.name);
  }
  bool driveExists(std::u16string_view root) override {
    log.push_back("drive? " + utf8(root));
    return drives.count(std::u16string(root)) > 0;
  }
  // True when the path is in either set, so a file standing where a folder should be also counts.
  bool folderOrFileExists(std::u16string_view path) override {
    log.push_back("exists " + utf8(path));
    return folders.count(std::u16string(path)) || files.count(std::u16string(path));
  }
  bool fileExists(std::u16string_view path) override {
    log.push_back("file? " + utf8(path));
    return files.count(std::u16string(path)) > 0;
  }
  // The folder is recorded only on Done, so a failed create leaves it missing for later checks.
  FileOutcome createFolder(std::u16string_view path) override {
    log.push_back("mkdir " + utf8(path));
    if (createFolderOutcome == FileOutcome::Done) folders.insert(std::u16string(path));
    return createFolderOutcome;
  }
  // The file is removed only on Done, so a failed delete leaves it in `files`. The failure rows
  // check this through `programFileLeft`.
  FileOutcome deleteFile(std::u16string_view path) override {
    log.push_back("delete " + utf8(path));
    if (deleteOutcome == FileOutcome::Done) files.erase(std::u16string(path));
    return deleteOutcome;
  }
  // The file appears on success, or on failure when `writeLeavesPartialFile` is set. That partial
  // file is what the installer's cleanup then finds and deletes.
  FileOutcome writePayload(std::u16string_view path) override {
    log.push_back("write " + utf8(path));
    if (writeOutcome == FileOutcome::Done || writeLeavesPartialFile) {
      files.insert(std::u16string(path));
    }
    return writeOutcome;
  }
  // Unlike `payloadIntact`, this query is not logged, so it never shows up in the expected logs.
  std::uint64_t payloadSize() override { return payloadBytes; }
  bool payloadIntact() override {
    log.push_back("check payload");
    return payloadGood;
  }
  // The target is recorded only on success, so `shortcuts` holds only shortcuts that were really
  // made.
  bool createDesktopShortcut(std::u16string_view name, std::u16string_view target) override {
    log.push_back("shortcut " + utf8(name) + " -> " + utf8(target));
    if (!failShortcut) shortcuts[{ShortcutPlace::Desktop, std::u16string(name)}] = target;
    return !failShortcut;
  }
  bool createStartMenuShortcut(std::u16string_view name, std::u16string_view target) override {
    log.push_back("start menu shortcut " + utf8(name) + " -> " + utf8(target));
    if (!failStartMenuShortcut)
      shortcuts[{ShortcutPlace::StartMenu, std::u16string(name)}] = target;
    return !failStartMenuShortcut;
  }
  static std::string placeName(ShortcutPlace place) {
    return place == ShortcutPlace::Desktop ? "desktop" : "start menu";
  }
  // Returns an empty string when no shortcut of that place and name exists.
  std::u16string shortcutTarget(ShortcutPlace place, std::u16string_view name) override {
    log.push_back("target? " + placeName(place) + " " + utf8(name));
    const auto found = shortcuts.find({place, std::u16string(name)});
    return found == shortcuts.end() ? u"" : found->second;
  }
  // Always reports Done, even when nothing was there to delete.
  FileOutcome deleteShortcut(ShortcutPlace place, std::u16string_view name) override {
    log.push_back("delete shortcut " + placeName(place) + " " + utf8(name));
    shortcuts.erase({place, std::u16string(name)});
    return FileOutcome::Done;
  }
  FileOutcome copyInstaller(std::u16string_view path) override {
    log.push_back("copy installer " + utf8(path));
    if (copyOutcome == FileOutcome::Done || writeLeavesPartialFile) {
      files.insert(std::u16string(path));
    }
    return copyOutcome;
  }
  std::u16string ownProgramFile() override { return ownFile; }
  // Returns 0 for unknown paths and 1,000,000 for a path ending in Uninstall.exe; any other known
  // file has `payloadBytes`. With `payloadBytes` at 918,016, the two files total 1,918,016 bytes,
  // and 1,918,016 / 1024 = 1873.06, which rounds up to 1874 KB.
  std::uint64_t fileSize(std::u16string_view path) override {
    if (!files.count(std::u16string(path))) return 0;
    return std::u16string_view(path).ends_with(u"Uninstall.exe") ? 1000000 : payloadBytes;
  }
  std::u16string productVersion() override { return u"1.2.0.0"; }
  bool writeUninstallEntry(const UninstallEntry& written) override {
    log.push_back("write entry");
    if (failEntry) return false;
    entry = written;
    entryWritten = true;
    return true;
  }
  // Returns the install location of the last written entry, or an empty string when none is
  // recorded.
  std::u16string uninstallEntryFolder() override {
    log.push_back("entry folder?");
    return entryWritten ? entry.installLocation : u"";
  }
  bool removeUninstallEntry() override {
    log.push_back("remove entry");
    if (failEntry) return false;
    entryWritten = false;
    return true;
  }
  bool readerRunning() override {
    log.push_back("reader running?");
    if (readerRunningAnswers.empty()) return false;
    const bool running = readerRunningAnswers.front();
    readerRunningAnswers.pop_front();
    return running;
  }
  std::u16string roamingAppDataFolder() override { return appData; }
  std::vector<std::u16string> folderContents(std::u16string_view path) override {
    const auto found = contents.find(std::u16string(path));
    return found == contents.end() ? std::vector<std::u16string>{} : found->second;
  }
  // Always reports Done. It does not touch `contents` or `files`.
  FileOutcome removeFolder(std::u16string_view path) override {
    log.push_back("rmdir " + utf8(path));
    folders.erase(std::u16string(path));
    return FileOutcome::Done;
  }
  // Refuses only the paths listed in `failRestartRemoval`.
  bool removeAtRestart(std::u16string_view path) override {
    log.push_back("remove at restart " + utf8(path));
    return !failRestartRemoval.count(std::u16string(path));
  }
  void processPendingMessages() override {
    log.push_back("pump");
    if (onPendingMessages) onPendingMessages();
  }
  void startProgram(std::u16string_view path) override { log.push_back("start " + utf8(path)); }
  void openAddress(std::u16string_view address) override { log.push_back("open " + utf8(address)); }
  // Records the code and returns, so the code under test keeps running after this call.
  void endProgram(int code) override {
    log.push_back("end " + std::to_string(code));
    exitCode = code;
  }

  // Matches whole lines exactly, anywhere in the log, including lines from earlier runs on the
  // same shell.
  bool logged(const std::string& line) const {
    for (const auto& entry : log) {
      if (entry == line) return true;
    }
    return false;
  }
};

}  // namespace setup::testing
