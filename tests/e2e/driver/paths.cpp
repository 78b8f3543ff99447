/*
 * Finds the files of a test run: the folder of the test program, files of the Windows build and
 * environment values, turning Unix paths into the drive paths Wine gives them. windowsBuildPath
 * decodes the build folder from UTF-8 and passes it through windowsPath before joining the
 * relative path to it with backslashes.
 */
#include "tests/e2e/driver/paths.h"

#include <windows.h>

#include "tests/e2e/driver/wait.h"

namespace e2e {

namespace {

std::wstring fromUtf8(const std::string& text) {
  // MultiByteToWideChar fails on an empty input, so that case returns early.
  if (text.empty()) return {};
  // Called without a buffer it returns the number of wide characters needed, with no terminator
  // since the input length is given.
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) throw Failure("not UTF-8: " + text);
  std::wstring result(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
  return result;
}

// Wine's own mapping of Unix paths to drive letters, when running under Wine.
using DosFileName = WCHAR* (*)(const char*);

}  // namespace

std::wstring testProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // GetModuleFileNameW fills the whole buffer when the path is longer, so only a length below
    // the size means the path is complete; otherwise the buffer doubles: 260, 520, 1040 and so on.
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) throw Failure("no path of the test program (" + lastErrorText() + ")");
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  // Keeps up to and including the last slash or backslash; with none, npos + 1 is 0 and the result
  // is empty.
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::wstring besideTestProgram(const std::wstring& fileName) {
  return testProgramDirectory() + fileName;
}

std::wstring windowsBuildPath(const std::wstring& relativePath) {
  std::wstring path = windowsPath(fromUtf8(E2E_WINDOWS_BUILD_DIR));
  // Example: "Z:\b" and "reader/win/x.exe" give "Z:\b\reader\win\x.exe".
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  for (const wchar_t c : relativePath) path += c == L'/' ? L'\\' : c;
  return path;
}

std::wstring windowsPath(const std::wstring& path) {
  if (path.empty() || path.front() != L'/') return path;
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const auto toDos = kernel ? reinterpret_cast<DosFileName>(reinterpret_cast<void*>(
                                  GetProcAddress(kernel, "wine_get_dos_file_name")))
                            : nullptr;
  // When kernel32 has no such export, GetProcAddress gives null and the Z: mapping below is used.
  if (toDos) {
    if (WCHAR* converted = toDos(utf8(path).c_str())) {
      std::wstring result(converted);
      // The converted string lies on the process heap and belongs to the caller, so it is freed
      // once copied.
      HeapFree(GetProcessHeap(), 0, converted);
      return result;
    }
  }
  // Wine maps the Unix root to drive Z: in every new prefix.
  std::wstring result = L"Z:";
  for (const wchar_t c : path) result += c == L'/' ? L'\\' : c;
  return result;
}

std::wstring environmentVariable(const wchar_t* name) {
  // The size counts the terminating null; 0 means the variable is unset.
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
  // The length leaves the null out: "abc" gives size 4 and length 3. A value that grew between the
  // two calls yields a length of size or more, and the result is then empty.
  value.resize(length < size ? length : 0);
  return value;
}

}  // namespace e2e
