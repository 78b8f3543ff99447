/*
 * Starts or adopts a process of the program under test, finds its visible top-level windows, and
 * waits for them or for the process to end. A Process owns its process handle: moving hands it
 * over, and destruction or move assignment terminates a process that still runs before closing the
 * handle. Window searches enumerate all top-level windows and keep those of the process's id that
 * are visible and match the query's class and title.
 */
#include "tests/e2e/driver/process.h"

namespace e2e {

namespace {

// What Process::kill returns as the exit code, to tell it from the program's own.
constexpr UINT kKilledExitCode = 0xE2E;

// Context for EnumWindows: the process id and query to filter by, and the windows kept so far.
struct WindowSearch {
  DWORD processId;
  const WindowQuery* query;
  std::vector<Window> found;
};

BOOL CALLBACK collectTopLevel(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<WindowSearch*>(context);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // Windows of other processes and hidden ones are skipped; returning TRUE keeps the enumeration
  // going over every window.
  if (process != search.processId || !IsWindowVisible(window)) return TRUE;
  const Window candidate(window);
  // Class names are compared exactly, case included.
  if (!search.query->className.empty() && candidate.className() != search.query->className) {
    return TRUE;
  }
  if (!search.query->title.empty()) {
    wchar_t title[512] = {};
    // InternalGetWindowText reads the title without sending a message to the window, so a hung
    // program cannot block the search; a title of 512 or more characters is cut and then never
    // matches.
    InternalGetWindowText(window, title, 512);
    if (search.query->title != title) return TRUE;
  }
  search.found.push_back(candidate);
  return TRUE;
}

std::string queryText(const WindowQuery& query) {
  std::string text = "a visible window";
  if (!query.className.empty()) text += " of class '" + utf8(query.className) + "'";
  if (!query.title.empty()) text += " titled '" + utf8(query.title) + "'";
  return text;
}

}  // namespace

Process Process::start(const std::wstring& program, const std::wstring& arguments,
                       const std::wstring& workingDirectory, Duration idleTimeout) {
  // The path is quoted so spaces in it do not split it; CreateProcessW may write into the command
  // line, hence the writable buffer.
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup,
                      &info)) {
    throw Failure("could not start " + utf8(program) + " (" + lastErrorText() + ")");
  }
  // Only the process handle is kept.
  CloseHandle(info.hThread);
  return adopt(info.hProcess, info.dwProcessId, program, idleTimeout);
}

Process Process::adopt(HANDLE handle, DWORD id, const std::wstring& program, Duration idleTimeout) {
  // The Process owns the handle from here on; if the wait below throws, its destructor ends the
  // process and closes the handle.
  Process process(handle, id);
  process.name_ = program;
  // WAIT_FAILED comes back for a program without a message queue (a console
  // program): nothing to wait for then.
  const DWORD idle = WaitForInputIdle(handle, static_cast<DWORD>(idleTimeout.count()));
  if (idle == WAIT_TIMEOUT) {
    throw Failure("timed out after " + std::to_string(idleTimeout.count()) + " ms waiting for " +
                  utf8(program) + " to be idle after its start");
  }
  return process;
}

Process::Process(Process&& other) noexcept
    : process_(other.process_), id_(other.id_), name_(std::move(other.name_)) {
  // The moved-from object keeps no handle, so its destructor ends nothing.
  other.process_ = nullptr;
  other.id_ = 0;
}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    // The process held so far is ended and its handle closed before the other one takes over.
    release();
    process_ = other.process_;
    id_ = other.id_;
    name_ = std::move(other.name_);
    other.process_ = nullptr;
    other.id_ = 0;
  }
  return *this;
}

Process::~Process() {
  release();
}

void Process::release() {
  if (!process_) return;
  if (running()) {
    TerminateProcess(process_, kKilledExitCode);
    // Waits up to the default timeout for the process to be gone before closing its handle; the
    // result is not checked.
    WaitForSingleObject(process_, static_cast<DWORD>(kDefaultTimeout.count()));
  }
  CloseHandle(process_);
  process_ = nullptr;
}

bool Process::running() const {
  // A zero-length wait times out only while the process has not ended.
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

std::vector<Window> Process::windows(const WindowQuery& query) const {
  WindowSearch search{id_, &query, {}};
  EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

Window Process::waitForWindow(const WindowQuery& query, Duration timeout) const {
  Window found;
  waitUntil(
      [&] {
        // Checked at each poll, so a program that has exited fails the test at once instead of
        // after the full timeout.
        if (!running()) {
          throw Failure(utf8(name_) + " ended (exit code " +
                        std::to_string(exitCode().value_or(0)) + ") while waiting for " +
                        queryText(query));
        }
        const std::vector<Window> list = windows(query);
        if (list.empty()) return false;
        // The first match, highest in Z order.
        found = list.front();
        return true;
      },
      queryText(query) + " of " + utf8(name_), timeout);
  // A new window's first image may reach the display before its X window
  // does (see window.cpp): have it paint once more.
  found.waitIdle(timeout);
  found.repaint();
  return found;
}

DWORD Process::waitForExit(Duration timeout) const {
  if (!process_) throw Failure("no process to wait for");
  // Any result other than the process ending, WAIT_FAILED included, is reported as a timeout.
  if (WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    throw Failure("timed out after " + std::to_string(timeout.count()) + " ms waiting for " +
                  utf8(name_) + " to end");
  }
  // Once the wait has succeeded, exitCode has a value unless GetExitCodeProcess fails, which gives
  // 0 here.
  return exitCode().value_or(0);
}

std::optional<DWORD> Process::exitCode() const {
  DWORD code = 0;
  // Nothing for an empty Process, a running one, or when the code cannot be read.
  if (!process_ || running() || !GetExitCodeProcess(process_, &code)) return std::nullopt;
  return code;
}

void Process::kill() {
  // Returns quietly when there is no running process to end.
  if (!running()) return;
  if (!TerminateProcess(process_, kKilledExitCode)) {
    throw Failure("could not end " + utf8(name_) + " (" + lastErrorText() + ")");
  }
  if (WaitForSingleObject(process_, static_cast<DWORD>(kDefaultTimeout.count())) != WAIT_OBJECT_0) {
    throw Failure(utf8(name_) + " did not end after TerminateProcess");
  }
}

}  // namespace e2e
