#include "setup/core/folder_rules.h"

#include <array>

#include "setup/core/product.h"
#include "setup/core/texts.h"

namespace setup {

namespace {

constexpr std::u16string_view kForbidden = u"<>:\"|?*";

bool isSeparator(char16_t ch) {
  return ch == u'\\' || ch == u'/';
}

bool isAsciiLetter(char16_t ch) {
  return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
}

char16_t upper(char16_t ch) {
  return ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - u'a' + u'A') : ch;
}

// The device names Windows keeps for itself, whatever the extension.
bool isReservedName(std::u16string_view name) {
  std::u16string base(name.substr(0, name.find(u'.')));
  while (!base.empty() && base.back() == u' ') base.pop_back();
  for (char16_t& ch : base) ch = upper(ch);
  static constexpr std::array<std::u16string_view, 4> kDevices = {u"CON", u"PRN", u"AUX", u"NUL"};
  for (std::u16string_view device : kDevices) {
    if (base == device) return true;
  }
  return base.size() == 4 && (base.starts_with(u"COM") || base.starts_with(u"LPT")) &&
         base[3] >= u'1' && base[3] <= u'9';
}

// The first fault of one name of the path, if any. An empty name (two
// separators in a row, or the trailing one) is no fault: Windows reads it away.
FolderCheck checkName(std::u16string_view name) {
  FolderCheck check;
  for (char16_t ch : name) {
    if (ch < 0x20 || kForbidden.find(ch) != std::u16string_view::npos) {
      check.fault = FolderFault::ForbiddenCharacter;
      check.culprit = std::u16string(1, ch);
      return check;
    }
  }
  if (!name.empty() && (name.back() == u' ' || name.back() == u'.')) {
    check.fault = FolderFault::BadNameEnd;
    check.culprit = name;
  } else if (isReservedName(name)) {
    check.fault = FolderFault::ReservedName;
    check.culprit = name;
  }
  return check;
}

// Splits off the next name of the path, up to a separator or the end.
std::u16string_view takeName(std::u16string_view& rest) {
  std::size_t end = 0;
  while (end < rest.size() && !isSeparator(rest[end])) ++end;
  const std::u16string_view name = rest.substr(0, end);
  rest.remove_prefix(end < rest.size() ? end + 1 : end);
  return name;
}

// The last line of every refusal: the folder offered at first, as an example.
std::u16string example() {
  return joinTexts({u"\r\n例如：", defaultInstallFolder()});
}

// A character the message can show: control characters by their code.
std::u16string shown(const std::u16string& character) {
  if (character.size() == 1 && character[0] < 0x20) {
    return joinTexts({u"控制字符（代码 ", decimalText(character[0]), u"）"});
  }
  return joinTexts({u"“", character, u"”"});
}

}  // namespace

FolderCheck checkFolder(std::u16string_view folder) {
  FolderCheck check;
  std::u16string_view rest = folder;
  std::u16string_view server;
  std::u16string_view share;
  if (folder.size() >= 3 && isAsciiLetter(folder[0]) && folder[1] == u':' &&
      isSeparator(folder[2])) {
    check.root = std::u16string(folder.substr(0, 2)) + u"\\";
    rest.remove_prefix(3);
  } else if (folder.size() >= 2 && isSeparator(folder[0]) && isSeparator(folder[1])) {
    rest.remove_prefix(2);
    server = takeName(rest);
    share = takeName(rest);
    if (server.empty() || share.empty()) check.fault = FolderFault::NotAbsolute;
    check.root = u"\\\\" + std::u16string(server) + u"\\" + std::u16string(share) + u"\\";
  } else {
    check.fault = FolderFault::NotAbsolute;
  }
  if (check.fault != FolderFault::None) {
    check.root.clear();
    return check;
  }

  // The share's two names first, then every name of the folder in turn.
  std::u16string_view names[] = {server, share};
  for (int i = 0; i < 2 || !rest.empty(); ++i) {
    FolderCheck named = checkName(i < 2 ? names[i] : takeName(rest));
    if (named.fault != FolderFault::None) {
      named.root = check.root;
      return named;
    }
  }

  check.programFileLength = programFilePath(folder).size();
  if (check.programFileLength > kMaxProgramFilePath) check.fault = FolderFault::TooLong;
  return check;
}

std::u16string refusalMessage(const FolderCheck& check) {
  switch (check.fault) {
    case FolderFault::None:
      return {};
    case FolderFault::NotAbsolute:
      return joinTexts(
          {u"请输入完整的安装路径：以驱动器号（如 C:\\）或网络共享（如 "
           u"\\\\服务器\\共享）开头。",
           example()});
    case FolderFault::ForbiddenCharacter:
      return joinTexts({u"安装路径中不能有", shown(check.culprit),
                        u"。\r\n文件夹名称中不能使用这些字符：< > : \" | ? *", example()});
    case FolderFault::BadNameEnd:
      return joinTexts({u"文件夹名称“", check.culprit,
                        u"”以空格或句点结尾，Windows 不能使用这样的名称。", example()});
    case FolderFault::ReservedName:
      return joinTexts(
          {u"“", check.culprit, u"”是 Windows 保留的名称，不能用作文件夹名称。", example()});
    case FolderFault::TooLong:
      return joinTexts({u"安装路径太长：程序文件的完整路径将有 ",
                        decimalText(check.programFileLength), u" 个字符，最多只能有 ",
                        decimalText(kMaxProgramFilePath), u" 个。\r\n请选择短一些的路径。",
                        example()});
  }
  return {};
}

std::u16string missingDriveMessage(std::u16string_view root) {
  const bool share = root.starts_with(u"\\\\");
  std::u16string_view named = root;
  if (!share) named.remove_suffix(1);  // "Q:" rather than "Q:\"
  return joinTexts({share ? u"找不到网络共享 " : u"找不到驱动器 ", named,
                    u"，或者它还没有准备好。\r\n请选择一个已有驱动器上的文件夹。", example()});
}

}  // namespace setup
