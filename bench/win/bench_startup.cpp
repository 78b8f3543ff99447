// bench_startup: how long the reader takes from process start to its start
// screen painted, and how much memory it takes, against minimal_window, a
// program built the same way that only shows the 1024 x 768 start picture at
// the display's scale.
//
// A start is timed from just before CreateProcess until the program's window
// is visible and painted: the program has gone idle waiting for input
// (WaitForInputIdle) after showing its window, a WM_NULL sent to the window
// has come back (every message before it is handled), and the window has
// nothing left to paint (GetUpdateRect). The two programs start in turns;
// the figures are medians. Each program is then ended with TerminateProcess.
//
// Memory is the peak working set (GetProcessMemoryInfo): the minimal program's
// once it has painted; the reader's at its start screen, and after a reading
// session driven by the messages of clicks and keys (enter the chapter screen,
// open an article, page to its end). Beside it, the private working set at
// those moments: the resident memory the program made itself (its heap,
// pictures, buffers), without the files it maps. Under Wine the font files
// are mapped into each program, where Windows keeps them in the system's
// font cache, so only the private set compares with what Windows shows.
// Wine runs each program as a Linux process: its "Anonymous" resident
// memory, in /proc/PID/smaps_rollup, is that set; the process is the
// largest whose command line names the program.
//
// With --memory in place of RUNS, only the memory is measured, and where the
// private working set lies is printed at each step (printPrivateBreakdown).
//
// Usage: bench_startup READER.exe MINIMAL.exe [RUNS | --memory]
#include <windows.h>
// windows.h first: psapi.h needs its types.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/win/bench_support.h"
#include "forms/win/units.h"
#include "reader/core/reader_form.h"
#include "reader/win/screen_reading.h"

namespace {

constexpr DWORD kPatienceMs = 20000;

// A small file's bytes (a file of /proc), empty when it cannot be read.
std::string readSmallFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

struct FindWindowQuery {
  DWORD process;
  HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM query) {
  auto* q = reinterpret_cast<FindWindowQuery*>(query);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != q->process || !IsWindowVisible(window)) return TRUE;
  q->found = window;
  return FALSE;
}

HWND visibleWindowOf(DWORD process) {
  FindWindowQuery query{process, nullptr};
  EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

// True once every message sent or posted to the window so far is handled
// and nothing of it is left to paint.
bool waitUntilPainted(HWND window) {
  const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
  do {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kPatienceMs, &answer))
      return false;
    if (!GetUpdateRect(window, nullptr, FALSE)) return true;
    Sleep(0);
  } while (GetTickCount64() < deadline);
  return false;
}

// A started program, ended when the object goes.
class Started {
 public:
  explicit Started(const std::wstring& program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    std::wstring commandLine = L"\"" + program + L"\"";
    ok_ = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                         nullptr, &startup, &info_);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  ~Started() {
    if (!ok_) return;
    TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, kPatienceMs);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }

  // Waits for the program's window to show and be painted; nullptr when it
  // did not within the patience.
  HWND waitForPaintedWindow() {
    if (!ok_) return nullptr;
    WaitForInputIdle(info_.hProcess, kPatienceMs);
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    HWND window = nullptr;
    while (!(window = visibleWindowOf(info_.dwProcessId))) {
      if (GetTickCount64() > deadline || WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0)
        return nullptr;
      Sleep(1);
    }
    return waitUntilPainted(window) ? window : nullptr;
  }

  // Processor time the program has used so far, user and kernel, in
  // milliseconds; less swayed than the elapsed time by other programs
  // sharing the machine's processors. Negative when it cannot be read.
  double processorMilliseconds() const {
    FILETIME created, exited, kernel, user;
    if (!ok_ || !GetProcessTimes(info_.hProcess, &created, &exited, &kernel, &user)) return -1;
    const auto ticks = [](const FILETIME& t) {
      return static_cast<double>(static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;  // 100-ns ticks
  }

  HANDLE process() const { return info_.hProcess; }

  double peakWorkingSetMegabytes() const {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(info_.hProcess, &counters, sizeof counters)) return 0;
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
  }

 private:
  PROCESS_INFORMATION info_{};
  BOOL ok_ = FALSE;
};

// The Linux process that runs `program` under Wine, as its number in /proc;
// empty where there is none (not under Wine). Wine shows a program's Windows
// path as its process's command line; its loader stubs name the program too,
// and the program is the largest of them.
std::wstring linuxProcessOf(const std::wstring& program, double* anonymousMegabytes = nullptr) {
  std::string wanted;
  for (wchar_t c : program) wanted.push_back(static_cast<char>(c < 128 ? c : '?'));
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::wstring largest;
  double megabytes = 0;
  do {
    const std::wstring pid = found.cFileName;
    if (pid.empty() || pid.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
    std::string commandLine = readSmallFile(L"Z:\\proc\\" + pid + L"\\cmdline");
    std::replace(commandLine.begin(), commandLine.end(), '\0', ' ');
    if (commandLine.find(wanted) == std::string::npos) continue;
    const std::string rollup = readSmallFile(L"Z:\\proc\\" + pid + L"\\smaps_rollup");
    const std::size_t at = rollup.find("Anonymous:");
    if (at == std::string::npos) continue;
    const double anonymous = std::strtod(rollup.c_str() + at + 10, nullptr) / 1024.0;
    if (anonymous > megabytes) {
      megabytes = anonymous;
      largest = pid;
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  if (anonymousMegabytes) *anonymousMegabytes = megabytes;
  return largest;
}

// The resident anonymous memory, in megabytes, of the Linux process that runs
// `program` under Wine (0 where there is none: not under Wine), read through
// Wine's Z: drive.
double privateWorkingSetMegabytes(const std::wstring& program) {
  double megabytes = 0;
  linuxProcessOf(program, &megabytes);
  return megabytes;
}

// Where the private working set of `program` lies, from /proc/PID/smaps: each
// Linux mapping's resident anonymous memory, summed by what holds it. A
// mapping of a file is that file's (a Windows DLL's data and relocations, a
// Linux library's data); an anonymous one is the program's, made through
// Windows (a heap, a bitmap's pixels: `process` sees it committed) or Wine's
// own, made on the Linux side (its font engine, its X11 driver). Mappings of
// half a megabyte or more are listed one by one, with the Windows allocation
// at their start.
void printPrivateBreakdown(const std::wstring& program, HANDLE process, const char* stage) {
  const std::wstring pid = linuxProcessOf(program);
  if (pid.empty()) return;
  const std::string smaps = readSmallFile(L"Z:\\proc\\" + pid + L"\\smaps");
  std::map<std::string, double> byHolder;  // kilobytes
  std::vector<std::string> large;
  unsigned long long start = 0;
  unsigned long long end = 0;
  std::string holder;
  std::size_t line = 0;
  while (line < smaps.size()) {
    std::size_t next = smaps.find('\n', line);
    if (next == std::string::npos) next = smaps.size();
    const std::string text = smaps.substr(line, next - line);
    line = next + 1;
    char* after = nullptr;
    const unsigned long long from = std::strtoull(text.c_str(), &after, 16);
    if (after && *after == '-') {  // a mapping's first line: range, perms, offset, dev, inode, path
      start = from;
      end = std::strtoull(after + 1, nullptr, 16);
      std::size_t field = 0;
      std::size_t at = 0;
      while (field < 5 && at < text.size()) {
        at = text.find(' ', at);
        if (at == std::string::npos) break;
        while (at < text.size() && text[at] == ' ') ++at;
        ++field;
      }
      const std::string path = at < text.size() && field == 5 ? text.substr(at) : std::string();
      const std::size_t slash = path.find_last_of('/');
      holder =
          path.empty() ? std::string() : path.substr(slash == std::string::npos ? 0 : slash + 1);
      if (holder.empty()) {
        MEMORY_BASIC_INFORMATION info{};
        const bool windows =
            VirtualQueryEx(process, reinterpret_cast<const void*>(start), &info, sizeof info) &&
            info.State == MEM_COMMIT && info.Type == MEM_PRIVATE;
        holder = windows ? "(anonymous, made through Windows)" : "(anonymous, Wine's own)";
      }
      continue;
    }
    if (text.rfind("Anonymous:", 0) != 0) continue;
    const double kilobytes = std::strtod(text.c_str() + 10, nullptr);
    if (kilobytes <= 0) continue;
    byHolder[holder] += kilobytes;
    if (kilobytes >= 512) {
      MEMORY_BASIC_INFORMATION info{};
      VirtualQueryEx(process, reinterpret_cast<const void*>(start), &info, sizeof info);
      char row[256];
      std::snprintf(row, sizeof row, "    %8.2f MB  %llx-%llx (%.2f MB mapped; allocation %p) %s",
                    kilobytes / 1024, start, end, static_cast<double>(end - start) / 1048576.0,
                    info.AllocationBase, holder.c_str());
      large.push_back(row);
    }
  }
  std::vector<std::pair<double, std::string>> sorted;
  double total = 0;
  for (const auto& [name, kilobytes] : byHolder) {
    sorted.emplace_back(kilobytes, name);
    total += kilobytes;
  }
  std::sort(sorted.rbegin(), sorted.rend());
  std::printf("private working set by holder, %s: %.2f MB\n", stage, total / 1024);
  for (const auto& [kilobytes, name] : sorted) {
    if (kilobytes >= 64) std::printf("  %8.2f MB  %s\n", kilobytes / 1024, name.c_str());
  }
  std::printf("  mappings of half a megabyte or more:\n");
  for (const std::string& row : large) std::printf("%s\n", row.c_str());
}

// Start-up time in milliseconds, or a negative number when the program did
// not show a painted window; with it the processor time the start took.
double timeStart(const std::wstring& program, double* peakMegabytes,
                 double* processorMs = nullptr) {
  bench::Stopwatch watch;
  Started started(program);
  const HWND window = started.waitForPaintedWindow();
  const double elapsed = watch.milliseconds();
  if (peakMegabytes) *peakMegabytes = started.peakWorkingSetMegabytes();
  if (processorMs) *processorMs = started.processorMilliseconds();
  return window ? elapsed : -1;
}

// The reader's peak working set at each step of a reading session: at its
// start screen, the start screen's enter area clicked, Enter on the chapter
// screen, Page Down to the end.
struct SessionPeaks {
  double atStart = 0;
  double chapterScreen = 0;
  double articleOpen = 0;
  double afterReading = 0;
  // The private working set at each of those steps.
  double privateAtStart = 0;
  double privateChapterScreen = 0;
  double privateArticleOpen = 0;
  double privateAfterReading = 0;
};

// With `breakdown`, where the private working set lies is printed at each step.
bool readingSession(const std::wstring& reader, SessionPeaks& peaks, bool breakdown) {
  Started started(reader);
  const HWND window = started.waitForPaintedWindow();
  if (!window) return false;
  const auto showBreakdown = [&](const char* stage) {
    if (breakdown) printPrivateBreakdown(reader, started.process(), stage);
  };
  peaks.atStart = started.peakWorkingSetMegabytes();
  peaks.privateAtStart = privateWorkingSetMegabytes(reader);
  showBreakdown("reader at its start screen");

  forms::Form form("Form1");
  const pelorin::ReaderForm controls = pelorin::buildReaderForm(form);
  // Where the reader shows it, at the reader's scale for this display.
  const RECT enter =
      forms::win::pixelRect(form, controls.start.enterArea,
                            forms::win::twipsPerPixelFor(pelorin::readPrimaryDisplay().scale));
  DWORD_PTR answer = 0;
  const auto send = [&](UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kPatienceMs,
                               &answer) != 0 &&
           waitUntilPainted(window);
  };
  if (!send(WM_LBUTTONDOWN, MK_LBUTTON,
            MAKELPARAM((enter.left + enter.right) / 2, (enter.top + enter.bottom) / 2)))
    return false;
  peaks.chapterScreen = started.peakWorkingSetMegabytes();
  peaks.privateChapterScreen = privateWorkingSetMegabytes(reader);
  showBreakdown("reader, the chapter screen entered");
  if (!send(WM_KEYDOWN, VK_RETURN, 1)) return false;
  peaks.articleOpen = started.peakWorkingSetMegabytes();
  peaks.privateArticleOpen = privateWorkingSetMegabytes(reader);
  showBreakdown("reader, an article opened");
  for (int page = 0; page < 20; ++page) {
    if (!send(WM_KEYDOWN, VK_NEXT, 1)) return false;
  }
  peaks.afterReading = started.peakWorkingSetMegabytes();
  peaks.privateAfterReading = privateWorkingSetMegabytes(reader);
  showBreakdown("reader after paging to its end");
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_startup READER.exe MINIMAL.exe [RUNS | --memory]\n");
    return 2;
  }
  const std::wstring reader = argv[1];
  const std::wstring minimal = argv[2];
  const bool memoryOnly = argc > 3 && std::wstring(argv[3]) == L"--memory";
  const int runs = memoryOnly ? 0 : bench::runsFromArguments(argc - 2, argv + 2, 11);
  bench::printBuildAndMachine();

  // One start of each that is not counted: the first start of a program maps
  // its files for the first time.
  if (timeStart(reader, nullptr) < 0 || timeStart(minimal, nullptr) < 0) {
    std::fprintf(stderr, "bench_startup: a program did not show a painted window\n");
    return 1;
  }
  bench::Pairs starts;
  bench::Pairs processor;
  double minimalPeak = 0;
  for (int run = 0; run < runs; ++run) {
    // In turns, each first every other run.
    double readerMs = 0;
    double minimalMs = 0;
    double readerCpu = 0;
    double minimalCpu = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const bool readerNow = (run + turn) % 2 == 0;
      double peak = 0;
      double cpu = 0;
      const double ms = timeStart(readerNow ? reader : minimal, &peak, &cpu);
      if (ms < 0) {
        std::fprintf(stderr, "bench_startup: a program did not show a painted window\n");
        return 1;
      }
      (readerNow ? readerMs : minimalMs) = ms;
      (readerNow ? readerCpu : minimalCpu) = cpu;
      if (!readerNow) minimalPeak = std::max(minimalPeak, peak);
    }
    starts.add(readerMs, minimalMs);
    if (readerCpu > 0 && minimalCpu > 0) processor.add(readerCpu, minimalCpu);
  }

  double minimalPrivate = 0;
  {
    Started started(minimal);
    if (started.waitForPaintedWindow()) {
      minimalPrivate = privateWorkingSetMegabytes(minimal);
      if (memoryOnly) {
        minimalPeak = started.peakWorkingSetMegabytes();
        printPrivateBreakdown(minimal, started.process(), "minimal window");
      }
    }
  }
  SessionPeaks peaks;
  if (!readingSession(reader, peaks, memoryOnly)) {
    std::fprintf(stderr, "bench_startup: the reading session did not complete\n");
    return 1;
  }

  bench::Result startup;
  if (!memoryOnly) {
    std::printf("start-up, median of %d starts each:\n", runs);
    startup = bench::resultOf("Start-up to start screen painted", starts);
    startup.ratioTarget = 1.2;
    std::printf("  reader to its start screen painted  %8.1f ms\n", startup.reader);
    std::printf("  minimal window with its picture     %8.1f ms\n", startup.baseline);
    if (!processor.reader.empty()) {
      std::printf("processor time of those starts (user and kernel), median:\n");
      std::printf("  reader                              %8.1f ms\n",
                  bench::median(processor.reader));
      std::printf("  minimal window                      %8.1f ms\n",
                  bench::median(processor.baseline));
      const std::vector<double> ratios = processor.ratios();
      std::printf("  ratio                               %8.2f (%.2f-%.2f)\n", processor.ratio(),
                  *std::min_element(ratios.begin(), ratios.end()),
                  *std::max_element(ratios.begin(), ratios.end()));
    }
  }
  std::printf("peak working set:\n");
  std::printf("  reader at its start screen          %8.1f MB\n", peaks.atStart);
  std::printf("  reader, the chapter screen entered  %8.1f MB\n", peaks.chapterScreen);
  std::printf("  reader, an article opened           %8.1f MB\n", peaks.articleOpen);
  std::printf("  reader after paging to its end      %8.1f MB\n", peaks.afterReading);
  std::printf("  minimal window                      %8.1f MB\n", minimalPeak);
  std::printf("private working set (resident memory of its own, under Wine):\n");
  std::printf("  reader at its start screen          %8.1f MB\n", peaks.privateAtStart);
  std::printf("  reader, the chapter screen entered  %8.1f MB\n", peaks.privateChapterScreen);
  std::printf("  reader, an article opened           %8.1f MB\n", peaks.privateArticleOpen);
  std::printf("  reader after paging to its end      %8.1f MB\n", peaks.privateAfterReading);
  std::printf("  minimal window                      %8.1f MB\n", minimalPrivate);

  if (!memoryOnly) bench::print(startup);
  bench::Result memory;
  memory.what = "Peak working set (after reading)";
  memory.reader = peaks.afterReading;
  memory.baseline = minimalPeak;
  memory.unit = "MB";
  memory.ratioTarget = 1.5;
  bench::print(memory);
  if (peaks.privateAfterReading > 0 && minimalPrivate > 0) {
    bench::Result own;
    own.what = "Private working set (after reading)";
    own.reader = peaks.privateAfterReading;
    own.baseline = minimalPrivate;
    own.unit = "MB";
    own.ratioTarget = 1.3;
    bench::print(own);
  }
  return 0;
}
