// Timeouts and waiting. Every wait of the driver ends: when what it waits for
// does not happen in time it throws e2e::Failure, which GoogleTest reports as
// the failure of the running test, with the message saying what was awaited.
#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

namespace e2e {

using Duration = std::chrono::milliseconds;

// Long enough for a cold Wine start of a program, short enough that a test
// that waits for something that never comes fails quickly.
inline constexpr Duration kDefaultTimeout{5000};

// A step of a test could not be done: a program did not start, a window did
// not show, a wait timed out. Thrown, so that a helper deep in a test ends the
// test at once; GoogleTest prints what() as the reason.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& what) : std::runtime_error(what) {}
};

// Calls `done` every few milliseconds until it returns true. Throws Failure
// ("timed out after N ms waiting for <what>") when `timeout` passes first.
void waitUntil(const std::function<bool()>& done, const std::string& what,
               Duration timeout = kDefaultTimeout);

// Like waitUntil, but returns false on timeout instead of throwing: for tests
// that check that something does *not* happen within a time.
bool waitFor(const std::function<bool()>& done, Duration timeout);

// Sleeps. Only for settle times after input; prefer waitUntil.
void pause(Duration duration);

// Text for messages: UTF-16 to UTF-8 (window titles in failure messages).
std::string utf8(const std::wstring& text);

// The last Win32 error as "error N: message" for failure messages.
std::string lastErrorText();

}  // namespace e2e
