// The installer's fixed names: the product it installs, the files it writes and
// the maker it links to. Everything that varies between builds is here, once.
#pragma once

#include <string>
#include <string_view>

namespace setup {

inline constexpr std::u16string_view kProductTitle = u"Pelorin";

// The title in Chinese book-title marks, as every page and message writes it.
inline std::u16string bracketedTitle() {
  return u"《" + std::u16string(kProductTitle) + u"》";
}

// "Pelorin.exe": the program file the installer writes into the install folder.
inline std::u16string programFileName() {
  return std::u16string(kProductTitle) + u".exe";
}

// "Pelorin.lnk": the shortcut the installer puts on the user's desktop.
inline std::u16string shortcutFileName() {
  return std::u16string(kProductTitle) + u".lnk";
}

// "Uninstall.exe": the uninstaller, a copy of the installer written beside the
// program file and started with /uninstall.
inline std::u16string_view uninstallerFileName() {
  return u"Uninstall.exe";
}

// The product title inside "C:\Program Files": the folder offered when the box is empty.
inline std::u16string defaultInstallFolder() {
  return u"C:\\Program Files\\" + std::u16string(kProductTitle);
}

// The program file inside an install folder: the folder as typed, a backslash
// unless the folder already ends in one (or in a slash), and the file name.
// The path names the file as Windows stores it, so the shortcut's target does.
inline std::u16string programFilePath(std::u16string_view installFolder) {
  const bool separated =
      !installFolder.empty() && (installFolder.back() == u'\\' || installFolder.back() == u'/');
  return std::u16string(installFolder) + (separated ? u"" : u"\\") + programFileName();
}

// The uninstaller inside an install folder, joined the same way.
inline std::u16string uninstallerPath(std::u16string_view installFolder) {
  const bool separated =
      !installFolder.empty() && (installFolder.back() == u'\\' || installFolder.back() == u'/');
  return std::u16string(installFolder) + (separated ? u"" : u"\\") +
         std::u16string(uninstallerFileName());
}

// The folder a program file lies in: its path up to the last separator.
inline std::u16string_view folderOf(std::u16string_view file) {
  const std::size_t separator = file.find_last_of(u"\\/");
  return separator == std::u16string_view::npos ? std::u16string_view() : file.substr(0, separator);
}

// The maker of the book, and its web site. The address is the only one the
// installer ever opens; nothing the user types reaches a command line.
inline constexpr std::u16string_view kMakerName = u"小禾苗教育软件工作室";
inline constexpr std::u16string_view kMakerWebAddress = u"http://www.xiaohemiao.example/";

}  // namespace setup
