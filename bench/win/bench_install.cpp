// bench_install: the installer's step 4, timed whole, against the bare
// platform cost of what it leaves on the machine:
//
//   installer  setup::install with the installer's own platform shell, into
//              a folder that does not exist yet: the folder made, the
//              program file written from the payload resource (the reader's
//              Pelorin.exe, carried here exactly as PelorinSetup.exe carries
//              it) after its SHA-256 is checked, the progress bar moved and
//              drawn on a window that shows the wizard's installing page,
//              and Pelorin.lnk saved on the desktop (the uninstaller's copy,
//              the Start menu link and the uninstall entry are left out)
//   baseline   the same folder made with CreateDirectoryW, the same bytes
//              copied into it with CopyFileW from a file written once
//              beforehand, and one shell link saved on the desktop through
//              IShellLinkW and IPersistFile
//
// The folder lies in a temporary folder with a blank in its name. After each
// run the program file, the shortcut and the folder are deleted again, so
// every run starts from nothing; the two take turns to go first. Both save
// the shortcut the installer makes, Pelorin.lnk on the desktop: when one is
// there before the benchmark starts it belongs to somebody else, and the
// benchmark stops without touching it. No message box is ever shown: a
// failure the installer would report ends the benchmark with its message.
// Besides the totals it prints where the time goes: the folder, the program
// file, the bar with the messages, the shortcut.
//
// Run it in a private Wine prefix, as tools/bench.sh does.
// Usage: bench_install [RUNS]
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/win/bench_support.h"
#include "setup/core/installation.h"
#include "setup/core/product.h"
#include "setup/core/wizard.h"
#include "setup/win/desktop_shortcut.h"
#include "setup/win/payload.h"
#include "setup/win/platform_shell.h"
#include "setup/win/wizard_window.h"

namespace {

using setup::win::toWideString;
using setup::win::utf16;

std::string utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  if (size <= 0) return "?";
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                      nullptr, nullptr);
  return result;
}

std::string utf8(std::u16string_view text) {
  return utf8(toWideString(text));
}

bool exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The size of a file in bytes; -1 when there is no such file.
long long fileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Where the time of one installation goes, in milliseconds.
struct Parts {
  double folder = 0;    // the folder looked up and made
  double file = 0;      // the program file written or copied
  double window = 0;    // the bar drawn, messages handled (the installer only)
  double shortcut = 0;  // the desktop found, the link saved
};

// Runs the call and adds the time it took to `total`.
template <typename Call>
auto timedInto(double& total, Call call) {
  bench::Stopwatch watch;
  auto result = call();
  total += watch.milliseconds();
  return result;
}

// The size of this program's payload resource; 0 when it has none.
DWORD payloadSize() {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(setup::win::kPayloadResourceId), L"custom");
  return found ? SizeofResource(nullptr, found) : 0;
}

// The installer's own window, showing the installing page; as in the
// installer, what changed is drawn each time the installation lets messages
// through. Message boxes and the end of the installer are recorded instead:
// nobody is there to answer a box, and the benchmark must go on to clean up.
class InstallingPage : public setup::win::WizardWindow {
 public:
  using WizardWindow::WizardWindow;

  // Makes the window and shows the installing page on it as step 4 shows it
  // before the installation starts. False when the window could not be made.
  bool open() {
    if (!WizardWindow::open(SW_SHOWNORMAL)) return false;
    wizard().showStep(setup::WizardStep::Ready);
    wizard().showInstallingPage();
    designBarWidth_ = wizard().controls().progressBar.rect.width;
    WizardWindow::processPendingMessages();
    return true;
  }

  setup::ProgressDisplay progress() {
    return {wizard().controls().progressTrack, wizard().controls().progressBar};
  }
  std::int32_t barWidth() const { return wizard().controls().progressBar.rect.width; }
  std::int32_t trackWidth() const { return wizard().controls().progressTrack.rect.width; }

  // Puts the bar back to its design width, as a new installation finds it,
  // and draws the page.
  void resetBar() {
    wizard().controls().progressBar.rect.width = designBarWidth_;
    WizardWindow::processPendingMessages();
  }

  // Where the time of the installations since the last call went.
  Parts takeParts() {
    const Parts taken = parts_;
    parts_ = {};
    return taken;
  }

  // What the installer would have told the user; empty while all went well.
  const std::u16string& failure() const { return failure_; }
  bool ended() const { return ended_; }

  setup::MessageAnswer message(std::u16string_view text, std::u16string_view,
                               setup::MessageButtons buttons) override {
    failure_ = text;
    return buttons == setup::MessageButtons::Ok ? setup::MessageAnswer::Ok
                                                : setup::MessageAnswer::No;
  }
  void processPendingMessages() override {
    timedInto(parts_.window, [&] {
      WizardWindow::processPendingMessages();
      return true;
    });
  }
  // The platform's own calls, timed part by part.
  bool folderOrFileExists(std::u16string_view path) override {
    return timedInto(parts_.folder, [&] { return PlatformShell::folderOrFileExists(path); });
  }
  setup::FileOutcome createFolder(std::u16string_view path) override {
    return timedInto(parts_.folder, [&] { return PlatformShell::createFolder(path); });
  }
  bool fileExists(std::u16string_view path) override {
    return timedInto(parts_.file, [&] { return PlatformShell::fileExists(path); });
  }
  setup::FileOutcome deleteFile(std::u16string_view path) override {
    return timedInto(parts_.file, [&] { return PlatformShell::deleteFile(path); });
  }
  setup::FileOutcome writePayload(std::u16string_view path) override {
    return timedInto(parts_.file, [&] { return PlatformShell::writePayload(path); });
  }
  bool createDesktopShortcut(std::u16string_view name, std::u16string_view target) override {
    return timedInto(parts_.shortcut,
                     [&] { return PlatformShell::createDesktopShortcut(name, target); });
  }
  // The payload's check is timed with the program file it guards.
  bool payloadIntact() override {
    return timedInto(parts_.file, [&] { return PlatformShell::payloadIntact(); });
  }
  // What the installation records for its uninstaller (the uninstaller's
  // copy, the Start menu link, the uninstall entry) is left out: the
  // baseline compares the work of the program file and the desktop link.
  setup::FileOutcome copyInstaller(std::u16string_view) override {
    return setup::FileOutcome::Done;
  }
  bool createStartMenuShortcut(std::u16string_view, std::u16string_view) override { return true; }
  bool writeUninstallEntry(const setup::UninstallEntry&) override { return true; }
  void endProgram(int) override { ended_ = true; }

 private:
  forms::Form& form() { return wizard().form(); }
  const forms::Form& form() const { return wizard().form(); }

  std::int32_t designBarWidth_ = 0;
  std::u16string failure_;
  bool ended_ = false;
  Parts parts_;
};

// Where the benchmark installs and what it leaves while it runs, all of it
// deleted again when it ends: the program file, the shortcut, the install
// folder, the copy source and the temporary folder around them.
struct Workspace {
  std::wstring root;         // %TEMP%\Pelorin install bench <process id>
  std::wstring folder;       // the install folder inside it
  std::wstring programFile;  // the folder's Pelorin.exe
  std::wstring source;       // the payload's bytes, for the plain copy
  std::wstring shortcut;     // the desktop's Pelorin.lnk

  Workspace() = default;
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;
  ~Workspace() {
    removeInstallation();
    if (!source.empty()) DeleteFileW(source.c_str());
    if (created) RemoveDirectoryW(root.c_str());
  }

  // Deletes what one run made: the program file, the shortcut, the folder.
  // Another process may hold the new program file open for a moment (the
  // shell may read a new shortcut and its target's icon): the file is then
  // gone only once that process closes it, and the folder has to wait for
  // that. False when anything is still there after two seconds.
  bool removeInstallation() const {
    if (!created) return true;
    for (int waited = 0;; waited += 10) {
      if (exists(programFile)) DeleteFileW(programFile.c_str());
      if (exists(shortcut)) DeleteFileW(shortcut.c_str());
      if (exists(folder)) RemoveDirectoryW(folder.c_str());
      if (!exists(programFile) && !exists(shortcut) && !exists(folder)) return true;
      if (waited >= 2000) return false;
      if (waited == 0) ++waitsForOthers;
      Sleep(10);
    }
  }

  // How many times removeInstallation had to wait for another process.
  mutable int waitsForOthers = 0;
  bool created = false;  // root was made by this benchmark
};

// Chooses the places and makes the temporary folder. False, with the reason
// printed, when the desktop cannot be found, a shortcut of the installer's
// name is already on it, or the temporary folder cannot be made.
bool prepare(Workspace& work) {
  const std::wstring desktop = setup::win::desktopFolder();
  if (desktop.empty()) {
    std::fprintf(stderr, "bench_install: the shell does not tell where the desktop is\n");
    return false;
  }
  work.shortcut = desktop + L"\\" + toWideString(setup::shortcutFileName());
  if (exists(work.shortcut)) {
    std::fprintf(stderr,
                 "bench_install: %s is already there; it is not this benchmark's, so nothing "
                 "was run (run the benchmark in a Wine prefix of its own)\n",
                 utf8(work.shortcut).c_str());
    return false;
  }
  wchar_t temp[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  if (length == 0 || length > MAX_PATH) {
    std::fprintf(stderr, "bench_install: no temporary folder\n");
    return false;
  }
  std::wstring root(temp, length);
  if (!root.empty() && root.back() == L'\\') root.pop_back();
  work.root = root + L"\\Pelorin install bench " + std::to_wstring(GetCurrentProcessId());
  if (!CreateDirectoryW(work.root.c_str(), nullptr)) {
    std::fprintf(stderr, "bench_install: %s could not be made\n", utf8(work.root).c_str());
    return false;
  }
  work.created = true;
  work.folder = work.root + L"\\Pelorin";
  work.programFile = toWideString(setup::programFilePath(utf16(work.folder)));
  work.source = work.root + L"\\payload.bin";
  return true;
}

// The same result made with the bare platform calls: the folder, a plain
// copy of the payload's bytes, and a shell link on the desktop, which has to
// be found first as the installer finds it. False when a call fails. Plain
// Win32 and COM by design, without the installer's owners of handles: the
// bare cost of the platform.
bool bareInstall(const Workspace& work, Parts& parts) {
  bench::Stopwatch watch;
  if (!CreateDirectoryW(work.folder.c_str(), nullptr)) return false;
  parts.folder = watch.milliseconds();
  watch.restart();
  if (!CopyFileW(work.source.c_str(), work.programFile.c_str(), FALSE)) return false;
  parts.file = watch.milliseconds();
  watch.restart();
  PWSTR desktop = nullptr;
  const bool found = SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &desktop));
  const std::wstring linkPath =
      found ? std::wstring(desktop) + L"\\" + toWideString(setup::shortcutFileName()) : L"";
  CoTaskMemFree(desktop);
  if (!found) return false;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return false;
  }
  bool saved = false;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->SetPath(work.programFile.c_str())) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    saved = SUCCEEDED(file->Save(linkPath.c_str(), TRUE));
    file->Release();
  }
  link->Release();
  parts.shortcut = watch.milliseconds();
  return saved;
}

// Both leave the folder with the whole payload in it and the shortcut on the
// desktop; prints what is missing otherwise.
bool checkResult(const char* who, const Workspace& work, DWORD payloadBytes) {
  const long long size = fileSize(work.programFile);
  if (size != static_cast<long long>(payloadBytes)) {
    std::fprintf(stderr, "bench_install: after the %s, %s holds %lld bytes, not %lu\n", who,
                 utf8(work.programFile).c_str(), size, static_cast<unsigned long>(payloadBytes));
    return false;
  }
  if (fileSize(work.shortcut) <= 0) {
    std::fprintf(stderr, "bench_install: after the %s, there is no shortcut %s\n", who,
                 utf8(work.shortcut).c_str());
    return false;
  }
  return true;
}

// The median of one part over many installations.
double medianOf(const std::vector<Parts>& runs, double Parts::*part) {
  std::vector<double> values;
  for (const Parts& run : runs) values.push_back(run.*part);
  return bench::median(values);
}

void printParts(const char* who, const std::vector<Parts>& runs) {
  std::printf("  %-10s %8.3f %14.3f %14.3f %10.3f\n", who, medianOf(runs, &Parts::folder),
              medianOf(runs, &Parts::file), medianOf(runs, &Parts::window),
              medianOf(runs, &Parts::shortcut));
}

class Benchmark {
 public:
  Benchmark(InstallingPage& page, const Workspace& work, DWORD payloadBytes)
      : page_(page), work_(work), payloadBytes_(payloadBytes) {}

  // One installation by the installer, timed; a negative figure when it
  // failed (the reason printed).
  double installer() {
    page_.resetBar();
    page_.takeParts();
    const std::u16string folder = utf16(work_.folder);
    bench::Stopwatch watch;
    const bool installed = setup::install(folder, page_.progress(), page_) == setup::kExitNormal;
    GdiFlush();
    const double elapsed = watch.milliseconds();
    installerParts.push_back(page_.takeParts());
    if (!installed || !page_.failure().empty() || page_.ended()) {
      std::fprintf(stderr, "bench_install: the installation failed: %s\n",
                   utf8(page_.failure()).c_str());
      return -1;
    }
    if (page_.barWidth() != page_.trackWidth()) {
      std::fprintf(stderr, "bench_install: the bar is %ld twips wide, the track %ld\n",
                   static_cast<long>(page_.barWidth()), static_cast<long>(page_.trackWidth()));
      return -1;
    }
    return finish("installer", elapsed);
  }

  // One installation by the bare calls, timed; negative when it failed.
  double baseline() {
    Parts parts;
    bench::Stopwatch watch;
    const bool installed = bareInstall(work_, parts);
    const double elapsed = watch.milliseconds();
    const DWORD error = GetLastError();
    baselineParts.push_back(parts);
    if (!installed) {
      std::fprintf(stderr, "bench_install: the bare installation failed (error %lu)\n", error);
      return -1;
    }
    return finish("bare installation", elapsed);
  }

  std::vector<Parts> installerParts;
  std::vector<Parts> baselineParts;

 private:
  // Checks what the run left, then deletes it.
  double finish(const char* who, double elapsed) {
    const bool complete = checkResult(who, work_, payloadBytes_);
    if (!work_.removeInstallation()) {
      std::fprintf(stderr, "bench_install: what the %s made could not all be deleted\n", who);
      return -1;
    }
    return complete ? elapsed : -1;
  }

  InstallingPage& page_;
  const Workspace& work_;
  DWORD payloadBytes_;
};

int run(int runs) {
  const DWORD payloadBytes = payloadSize();
  if (payloadBytes == 0) {
    std::fprintf(stderr, "bench_install: this program carries no payload\n");
    return 1;
  }
  Workspace work;
  if (!prepare(work)) return 1;
  if (setup::win::writeResourceToFile(nullptr, setup::win::kPayloadResourceId, work.source) !=
      setup::FileOutcome::Done) {
    std::fprintf(stderr, "bench_install: the payload could not be written to %s\n",
                 utf8(work.source).c_str());
    return 1;
  }
  InstallingPage page(GetModuleHandleW(nullptr));
  if (!page.open()) {
    std::fprintf(stderr, "bench_install: the window could not be made\n");
    return 1;
  }
  page.processPendingMessages();

  Benchmark benchmark(page, work, payloadBytes);
  // Once each untimed: the first shell link loads the shell's objects.
  if (benchmark.installer() < 0 || benchmark.baseline() < 0) return 1;
  benchmark.installerParts.clear();
  benchmark.baselineParts.clear();

  bench::Pairs pairs;
  for (int i = 0; i < runs; ++i) {
    // Taking turns to go first: neither always finds the disk just written.
    const bool installerFirst = i % 2 == 0;
    const double first = installerFirst ? benchmark.installer() : benchmark.baseline();
    if (first < 0) return 1;
    const double second = installerFirst ? benchmark.baseline() : benchmark.installer();
    if (second < 0) return 1;
    if (installerFirst) {
      pairs.add(first, second);
    } else {
      pairs.add(second, first);
    }
  }

  std::printf("payload %lu bytes; install folder %s\n", static_cast<unsigned long>(payloadBytes),
              utf8(work.folder).c_str());
  std::printf("clean-up waited %d times for another process to close the program file\n",
              work.waitsForOthers);
  std::printf("where the time goes (medians, ms):\n");
  std::printf("  %-10s %8s %14s %14s %10s\n", "", "folder", "program file", "bar, messages",
              "shortcut");
  printParts("installer", benchmark.installerParts);
  printParts("bare", benchmark.baselineParts);
  bench::Result result = bench::resultOf("Install, step 4 (folder, program file, shortcut)", pairs);
  result.ratioTarget = 1.5;
  std::printf("%-30s installer %8.3f ms   bare %8.3f ms   (medians of %zu pairs)\n",
              "Install, step 4", result.reader, result.baseline, pairs.reader.size());
  bench::print(result);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = bench::runsFromArguments(argc, argv, 11);
  bench::printBuildAndMachine();
  // As in the installer: COM for the shell link on this thread, and the
  // common controls for the wizard's native controls.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const int code = run(runs);
  if (SUCCEEDED(com)) CoUninitialize();
  return code;
}
