// A program under test, started by the test and ended by it: the destructor
// ends the process if it still runs, so a failing test never leaves it behind.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window.h"

namespace e2e {

// Which top-level windows of a process count. Empty fields match anything.
struct WindowQuery {
  std::wstring className;
  std::wstring title;
};

class Process {
 public:
  // Starts the program at this full path (the command line is the quoted path,
  // then `arguments`), in `workingDirectory` or the test's own, and waits until
  // it is idle waiting for input. Throws Failure when it cannot start.
  static Process start(const std::wstring& program, const std::wstring& arguments = L"",
                       const std::wstring& workingDirectory = L"",
                       Duration idleTimeout = kDefaultTimeout);

  // Takes over a process the caller started itself (with `process` a handle
  // it hands over, `program` the path it started) and waits, as start() does,
  // until it is idle waiting for input. Throws Failure on timeout.
  static Process adopt(HANDLE process, DWORD id, const std::wstring& program,
                       Duration idleTimeout = kDefaultTimeout);

  Process() = default;  // no process: a placeholder to move a started one into
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();  // ends the process when it still runs

  DWORD id() const { return id_; }
  HANDLE handle() const { return process_; }
  bool running() const;

  // Its visible top-level windows (those matching the query), in Z order.
  std::vector<Window> windows(const WindowQuery& query = {}) const;
  // Waits for a visible top-level window matching the query and returns it
  // once its thread is idle and it has painted. Throws Failure on timeout.
  Window waitForWindow(const WindowQuery& query = {}, Duration timeout = kDefaultTimeout) const;

  // Waits until the process has ended and returns its exit code; throws
  // Failure on timeout (the destructor then ends it).
  DWORD waitForExit(Duration timeout = kDefaultTimeout) const;
  // The exit code once it has ended; nothing while it runs.
  std::optional<DWORD> exitCode() const;

  // Ends the process at once (TerminateProcess) and waits until it has gone.
  void kill();

 private:
  Process(HANDLE process, DWORD id) : process_(process), id_(id) {}
  void release();

  HANDLE process_ = nullptr;
  DWORD id_ = 0;
  std::wstring name_;
};

}  // namespace e2e
