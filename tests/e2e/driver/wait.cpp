/*
 * Polls a condition until a deadline, sleeps, and turns Win32 text into UTF-8 for Failure
 * messages. waitUntil is waitFor plus a throw on timeout. waitFor checks the condition, then the
 * deadline, then sleeps kPollInterval.
 */
#include "tests/e2e/driver/wait.h"

#include <windows.h>

namespace e2e {

namespace {
constexpr Duration kPollInterval{10};
}

bool waitFor(const std::function<bool()>& done, Duration timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The condition is checked before the deadline, so a condition already true succeeds even with
    // a zero timeout. After the last pause, the condition gets one more check before false is
    // returned.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    pause(kPollInterval);
  }
}

void waitUntil(const std::function<bool()>& done, const std::string& what, Duration timeout) {
  if (!waitFor(done, timeout)) {
    throw Failure("timed out after " + std::to_string(timeout.count()) + " ms waiting for " + what);
  }
}

void pause(Duration duration) {
  Sleep(static_cast<DWORD>(duration.count()));
}

std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  // The first call, with no buffer, only returns the number of bytes needed.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  // When the text cannot be converted, the message shows "?" rather than nothing.
  if (size <= 0) return "?";
  std::string result(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                      nullptr, nullptr);
  return result;
}

std::string lastErrorText() {
  const DWORD error = GetLastError();
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring text = length && message ? std::wstring(message, length) : std::wstring();
  if (message) LocalFree(message);
  // System messages end with a line break, which is trimmed so the text fits on one line of a
  // failure message.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.pop_back();
  }
  return "error " + std::to_string(error) + (text.empty() ? "" : ": " + utf8(text));
}

}  // namespace e2e
