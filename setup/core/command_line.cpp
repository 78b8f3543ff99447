/*
 * Splits the installer's command line into switches and sets the run mode, the folder and any
 * fault. parseCommandLine skips the program path, then reads arguments one at a time, quoted or
 * blank-separated; an unquoted /D= takes the rest of the line. The first fault stops the loop.
 * After a fault, asksForSilence rescans the raw line so that /S still picks a silent mode, and the
 * folder is cleared. argumentFaultMessage turns the fault and its culprit into a usage message.
 */
#include "setup/core/command_line.h"

#include "setup/core/texts.h"

namespace setup {

namespace {

bool isBlank(char16_t ch) {
  return ch == u' ' || ch == u'\t';
}

// Folds only ASCII A-Z; every other character compares as it is.
char16_t lower(char16_t ch) {
  return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch - u'A' + u'a') : ch;
}

// Switch names are matched without regard to case, as Windows programs do.
bool sameSwitch(std::u16string_view argument, std::u16string_view name) {
  if (argument.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (lower(argument[i]) != lower(name[i])) return false;
  }
  return true;
}

// Compares only the first three characters, so "/d=x" matches, while "/D" is too short to match.
bool startsWithFolderSwitch(std::u16string_view text) {
  return text.size() >= 3 && sameSwitch(text.substr(0, 3), u"/D=");
}

std::u16string_view trimEndBlanks(std::u16string_view text) {
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The position after the program's own path, which Windows puts first:
// quoted up to the closing quote, else up to the first blank.
std::size_t afterProgramPath(std::u16string_view line) {
  std::size_t at = 0;
  // An unclosed quote makes the whole line the program path, which leaves no arguments.
  if (!line.empty() && line[0] == u'"') {
    const std::size_t close = line.find(u'"', 1);
    return close == std::u16string_view::npos ? line.size() : close + 1;
  }
  while (at < line.size() && !isBlank(line[at])) ++at;
  return at;
}

// Whether "/S" stands anywhere on the line as an argument of its own, quoted
// or not: a line with a fault still asks for silence, and gets it.
bool asksForSilence(std::u16string_view line) {
  // Walks the same quoted or blank-separated pieces as the parser, but never treats /D= specially
  // and never stops at a fault.
  std::size_t at = afterProgramPath(line);
  while (at < line.size()) {
    while (at < line.size() && isBlank(line[at])) ++at;
    const bool quoted = at < line.size() && line[at] == u'"';
    const std::size_t start = quoted ? at + 1 : at;
    std::size_t end = start;
    while (end < line.size() && (quoted ? line[end] != u'"' : !isBlank(line[end]))) ++end;
    if (sameSwitch(line.substr(start, end - start), u"/S")) return true;
    // Steps past the closing quote so that it is not read as the start of another quoted argument.
    at = quoted && end < line.size() ? end + 1 : end;
  }
  return false;
}

}  // namespace

Arguments parseCommandLine(std::u16string_view line) {
  Arguments result;
  bool silent = false;
  bool uninstall = false;
  bool folderGiven = false;
  // Setting the fault ends the while loop at its next test.
  auto fail = [&result](ArgumentFault fault, std::u16string_view culprit) {
    result.fault = fault;
    result.culprit = std::u16string(culprit);
  };

  std::size_t at = afterProgramPath(line);
  while (result.fault == ArgumentFault::None) {
    while (at < line.size() && isBlank(line[at])) ++at;
    if (at >= line.size()) break;

    std::u16string_view argument;
    bool quoted = false;
    // The quotes are stripped: "\"/D=C:\\a b\"" gives the argument /D=C:\a b, and `at` moves past
    // the closing quote.
    if (line[at] == u'"') {
      quoted = true;
      const std::size_t close = line.find(u'"', at + 1);
      const std::size_t end = close == std::u16string_view::npos ? line.size() : close;
      argument = line.substr(at + 1, end - at - 1);
      at = close == std::u16string_view::npos ? line.size() : close + 1;
    } else if (startsWithFolderSwitch(line.substr(at))) {
      // Unquoted, the folder is the rest of the line: blanks belong to it.
      argument = trimEndBlanks(line.substr(at));
      at = line.size();
    } else {
      std::size_t end = at;
      while (end < line.size() && !isBlank(line[end])) ++end;
      argument = line.substr(at, end - at);
      at = end;
    }

    // Tested on the argument, not on the line, so a quoted /D= is recognised too.
    if (startsWithFolderSwitch(argument)) {
      const std::u16string_view folder = argument.substr(3);
      // Only a quoted /D= can have anything after it, because an unquoted one has already taken
      // the rest of the line.
      if (quoted) {
        std::size_t rest = at;
        while (rest < line.size() && isBlank(line[rest])) ++rest;
        if (rest < line.size()) {
          fail(ArgumentFault::FolderNotLast, argument);
          break;
        }
      }
      // Both "/D=" and "/D=   " end up empty, since the unquoted form had its trailing blanks
      // trimmed.
      if (folder.empty()) {
        fail(ArgumentFault::EmptyFolder, argument);
        break;
      }
      result.folder = std::u16string(folder);
      folderGiven = true;
    } else if (sameSwitch(argument, u"/S")) {
      silent = true;
    } else if (sameSwitch(argument, u"/uninstall")) {
      uninstall = true;
    } else {
      fail(ArgumentFault::UnknownSwitch, argument);
    }
  }

  // Checked after the loop, because /uninstall may come before or after /D=; the culprit is
  // rebuilt with the "/D=" prefix.
  if (result.fault == ArgumentFault::None && uninstall && folderGiven) {
    fail(ArgumentFault::FolderForUninstall, u"/D=" + result.folder);
  }
  // The loop stops at the first fault: for "setup.exe /x /S" it never reaches /S, and this rescan
  // still finds it.
  if (result.fault != ArgumentFault::None) silent = asksForSilence(line);
  if (uninstall) {
    result.mode = silent ? RunMode::SilentUninstall : RunMode::Uninstall;
  } else {
    result.mode = silent ? RunMode::SilentInstall : RunMode::Wizard;
  }
  // A line with a fault never passes on a folder, even one it had already read.
  if (result.fault != ArgumentFault::None) result.folder.clear();
  return result;
}

std::u16string argumentFaultMessage(const Arguments& arguments) {
  constexpr std::u16string_view kUsage =
      u"可以使用的参数：\r\n"
      u"/S  不显示窗口，安装到默认文件夹\r\n"
      u"/D=文件夹  安装到这个文件夹（必须是最后一个参数）\r\n"
      u"/uninstall  卸载（与 /S 一起使用时不显示窗口）";
  switch (arguments.fault) {
    case ArgumentFault::None:
      return {};
    case ArgumentFault::UnknownSwitch:
      return joinTexts({u"无法识别的参数：", arguments.culprit, u"\r\n\r\n", kUsage});
    case ArgumentFault::FolderNotLast:
      return joinTexts({u"参数 /D= 必须是最后一个参数：", arguments.culprit, u"\r\n\r\n", kUsage});
    case ArgumentFault::EmptyFolder:
      return joinTexts({u"参数 /D= 后面缺少安装文件夹。\r\n\r\n", kUsage});
    case ArgumentFault::FolderForUninstall:
      return joinTexts({u"卸载时不能指定文件夹：", arguments.culprit, u"\r\n\r\n", kUsage});
  }
  // Reached only for a value outside the enum.
  return {};
}

}  // namespace setup
