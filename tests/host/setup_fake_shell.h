// A recording stand-in for the installer's platform: it keeps every request
// in order as a line of text, answers message boxes from a script, and keeps
// a small file system of its own so the installation's checks can be steered.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "forms/core/control.h"
#include "setup/core/setup_shell.h"

namespace setup::testing {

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

class FakeShell : public SetupShell {
 public:
  // The log, one line per request, e.g. "message 提示|请选择安装路径|ok".
  std::vector<std::string> log;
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
  std::uint64_t payloadBytes = 791552;
  bool failShortcut = false;
  bool writeLeavesPartialFile = true;       // a failed write leaves its file behind
  std::function<void()> onPendingMessages;  // runs inside processPendingMessages
  int exitCode = -1;

  MessageAnswer message(std::u16string_view text, std::u16string_view title,
                        MessageButtons buttons) override {
    log.push_back("message " + utf8(title) + "|" + utf8(text) + "|" +
                  (buttons == MessageButtons::Ok ? "ok" : "yesno"));
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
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
  bool folderOrFileExists(std::u16string_view path) override {
    log.push_back("exists " + utf8(path));
    return folders.count(std::u16string(path)) || files.count(std::u16string(path));
  }
  bool fileExists(std::u16string_view path) override {
    log.push_back("file? " + utf8(path));
    return files.count(std::u16string(path)) > 0;
  }
  FileOutcome createFolder(std::u16string_view path) override {
    log.push_back("mkdir " + utf8(path));
    if (createFolderOutcome == FileOutcome::Done) folders.insert(std::u16string(path));
    return createFolderOutcome;
  }
  FileOutcome deleteFile(std::u16string_view path) override {
    log.push_back("delete " + utf8(path));
    if (deleteOutcome == FileOutcome::Done) files.erase(std::u16string(path));
    return deleteOutcome;
  }
  FileOutcome writePayload(std::u16string_view path) override {
    log.push_back("write " + utf8(path));
    if (writeOutcome == FileOutcome::Done || writeLeavesPartialFile) {
      files.insert(std::u16string(path));
    }
    return writeOutcome;
  }
  std::uint64_t payloadSize() override { return payloadBytes; }
  bool createDesktopShortcut(std::u16string_view name, std::u16string_view target) override {
    log.push_back("shortcut " + utf8(name) + " -> " + utf8(target));
    return !failShortcut;
  }
  void processPendingMessages() override {
    log.push_back("pump");
    if (onPendingMessages) onPendingMessages();
  }
  void startProgram(std::u16string_view path) override { log.push_back("start " + utf8(path)); }
  void openAddress(std::u16string_view address) override { log.push_back("open " + utf8(address)); }
  void endProgram(int code) override {
    log.push_back("end " + std::to_string(code));
    exitCode = code;
  }

  bool logged(const std::string& line) const {
    for (const auto& entry : log) {
      if (entry == line) return true;
    }
    return false;
  }
};

}  // namespace setup::testing
