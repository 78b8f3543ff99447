// Both programs run from a folder where a stranger has left DLLs under the
// names of system ones, as a downloads folder may hold them, and load none of
// them. Wine is told to prefer native DLLs of those names over its own: like
// Windows with a DLL that is not one of its known DLLs, it then takes the
// first file of that name the search finds, and the program's own folder
// comes first unless the program restricts the search.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "setup/win/desktop_shortcut.h"
#include "tests/e2e/driver/driver.h"
#include "tests/e2e/setup_wizard_driving.h"

namespace {

using namespace setup_e2e;

// GDI+ and the common controls, which the programs load themselves, and the
// DLLs system components load by name on their behalf: themes, window
// composition, cryptography, shell helpers. Not version.dll: Wine's own
// system DLLs import it, and Wine resolves those imports when the process
// starts, before any program code runs (Windows takes the imports of its
// known DLLs from the system folder). Not propsys.dll: Wine's GDI+
// delay-loads Wine's image codecs, and Wine resolves delay-loaded DLLs and
// their imports along the search path of the process's start, not along the
// one the program set (Windows' own GDI+ loads neither, and Windows resolves
// delay-loads along the path the program set).
constexpr const wchar_t* kPlantedNames[] = {
    L"gdiplus", L"comctl32", L"uxtheme",  L"dwmapi",  L"cryptbase",
    L"profapi", L"userenv",  L"linkinfo", L"ntmarta", L"apphelp",
};

// Beside the reader also shcore.dll, which both programs ask for (the
// monitor's dpi) and Windows 7 lacks: there a search by name would take the
// planted one. Not beside the installer: it imports shell32, Wine's shell32
// imports shlwapi, and Wine's shlwapi imports shcore, which Wine resolves
// while the process starts, as it does version.dll (Windows takes those
// imports from the system folder, and its shlwapi does not import shcore on
// Windows 7). The installer asks for it through the same code as the reader.
constexpr const wchar_t* kPlantedBesideReader[] = {L"shcore"};

// The programs run from the downloads folder, under these names.
constexpr const wchar_t* kPrograms[] = {L"PelorinSetup.exe", L"Pelorin.exe"};

const std::wstring kAppDefaults = L"Software\\Wine\\AppDefaults\\";

// Wine's DLL load order for one program.
std::wstring overridesKey(const wchar_t* program) {
  return kAppDefaults + program + L"\\DllOverrides";
}

// The files in a folder whose names end in `suffix`.
std::vector<std::wstring> filesEndingIn(const std::wstring& folder, const std::wstring& suffix) {
  std::vector<std::wstring> found;
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW((folder + L"\\*" + suffix).c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    found.push_back(entry.cFileName);
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}

std::string joined(const std::vector<std::wstring>& names) {
  std::string text;
  for (const std::wstring& name : names) text += (text.empty() ? "" : ", ") + utf8(name);
  return text;
}

// Reads a `T` at `address` of another process.
template <typename T>
bool readFrom(HANDLE process, const void* address, T& value) {
  SIZE_T read = 0;
  return ReadProcessMemory(process, address, &value, sizeof value, &read) && read == sizeof value;
}

// Renames the export `name` of the module at `base` in `process`, when that
// module is kernel32, so that a lookup of the export by name finds nothing.
// The last letter becomes 'z', which keeps the sorted order of the names the
// loader searches. True when it did.
bool hideKernel32Export(HANDLE process, const BYTE* base, const char* name) {
  IMAGE_DOS_HEADER dos{};
  IMAGE_NT_HEADERS nt{};
  IMAGE_EXPORT_DIRECTORY exports{};
  char moduleName[16] = {};
  if (!readFrom(process, base, dos) || !readFrom(process, base + dos.e_lfanew, nt)) return false;
  const IMAGE_DATA_DIRECTORY& directory =
      nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (directory.VirtualAddress == 0 ||
      !readFrom(process, base + directory.VirtualAddress, exports) ||
      !readFrom(process, base + exports.Name, moduleName)) {
    return false;
  }
  moduleName[sizeof moduleName - 1] = '\0';
  if (lstrcmpiA(moduleName, "kernel32.dll") != 0) return false;
  const std::size_t length = std::strlen(name);
  for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
    DWORD nameAddress = 0;
    char candidate[64] = {};
    if (!readFrom(process, base + exports.AddressOfNames + i * sizeof(DWORD), nameAddress) ||
        !readFrom(process, base + nameAddress, candidate) ||
        std::memcmp(candidate, name, length + 1) != 0) {
      continue;
    }
    BYTE* last = const_cast<BYTE*>(base) + nameAddress + length - 1;
    DWORD protection = 0;
    if (!VirtualProtectEx(process, last, 1, PAGE_READWRITE, &protection)) return false;
    const char renamed = 'z';
    SIZE_T written = 0;
    const bool done = WriteProcessMemory(process, last, &renamed, 1, &written) && written == 1;
    VirtualProtectEx(process, last, 1, protection, &protection);
    return done;
  }
  return false;
}

// Starts a program as on Windows 7 without its loader update, whose kernel32
// has no SetDefaultDllDirectories: there the DLL search cannot be restricted
// to the system folder, and a DLL loaded by its name alone is looked for in
// the program's folder first. The test starts the program as its debugger,
// hides that export in the program's kernel32 as soon as kernel32 is mapped,
// before any code of the program runs, and lets the program go.
Process startWithoutSearchFlags(const std::wstring& program, const std::wstring& folder) {
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      DEBUG_ONLY_THIS_PROCESS, nullptr, folder.c_str(), &startup, &info)) {
    throw Failure("could not start " + utf8(program) + " (" + lastErrorText() + ")");
  }
  CloseHandle(info.hThread);
  bool hidden = false;
  bool ended = false;
  while (!hidden && !ended) {
    DEBUG_EVENT event{};
    if (!WaitForDebugEvent(&event, 30000)) break;
    DWORD answer = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case CREATE_PROCESS_DEBUG_EVENT:
        if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
        hidden =
            hideKernel32Export(info.hProcess, static_cast<const BYTE*>(event.u.LoadDll.lpBaseOfDll),
                               "SetDefaultDllDirectories");
        break;
      case EXCEPTION_DEBUG_EVENT:
        if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
          answer = DBG_EXCEPTION_NOT_HANDLED;
        }
        break;
      case EXIT_PROCESS_DEBUG_EVENT:
        ended = true;
        break;
      default:
        break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, answer);
  }
  DebugSetProcessKillOnExit(FALSE);
  const bool detached = DebugActiveProcessStop(info.dwProcessId);
  Process process = Process::adopt(info.hProcess, info.dwProcessId, program);
  if (!hidden) throw Failure("found no SetDefaultDllDirectories to hide in " + utf8(program));
  if (!detached) throw Failure("could not let " + utf8(program) + " go (" + lastErrorText() + ")");
  return process;
}

class DllPlanting : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    downloads = std::wstring(temp) + L"pelorin-planted-" + std::to_wstring(GetCurrentProcessId()) +
                L"-" + std::to_wstring(GetTickCount64());
    ASSERT_TRUE(CreateDirectoryW(downloads.c_str(), nullptr));
    installFolder = downloads + L"-installed";
    for (const wchar_t* name : kPlantedNames) ASSERT_NO_FATAL_FAILURE(plant(name));
    // Native first for the planted names, Wine's own when there is none: the
    // per-program setting of Wine's registry, which the programs' own start
    // reads (WINEDLLOVERRIDES is read from the environment Wine itself
    // started with, not from the one a Windows program hands on).
    for (const wchar_t* program : kPrograms) {
      HKEY key = nullptr;
      ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, overridesKey(program).c_str(), 0, nullptr, 0,
                                KEY_SET_VALUE, nullptr, &key, nullptr),
                ERROR_SUCCESS);
      for (const wchar_t* name : plantable()) {
        const wchar_t order[] = L"native,builtin";
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
      }
      RegCloseKey(key);
    }
  }

  void TearDown() override {
    for (const wchar_t* program : kPrograms) {
      for (const wchar_t* name : plantable()) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, overridesKey(program).c_str(), name);
      }
      RegDeleteKeyW(HKEY_CURRENT_USER, overridesKey(program).c_str());
      RegDeleteKeyW(HKEY_CURRENT_USER, (kAppDefaults + program).c_str());  // when left empty
    }
    for (const std::wstring& name : filesEndingIn(downloads, L"")) {
      DeleteFileW((downloads + L"\\" + name).c_str());
    }
    RemoveDirectoryW(downloads.c_str());
    DeleteFileW((installFolder + L"\\Pelorin.exe").c_str());
    DeleteFileW((installFolder + L"\\Uninstall.exe").c_str());
    RemoveDirectoryW(installFolder.c_str());
    DeleteFileW((setup::win::desktopFolder() + L"\\Pelorin.lnk").c_str());
  }

  // Every name the tests plant.
  static std::vector<const wchar_t*> plantable() {
    std::vector<const wchar_t*> names(std::begin(kPlantedNames), std::end(kPlantedNames));
    names.insert(names.end(), std::begin(kPlantedBesideReader), std::end(kPlantedBesideReader));
    return names;
  }

  // Leaves a planted DLL named `name`.dll in the downloads folder.
  void plant(const wchar_t* name) {
    ASSERT_TRUE(CopyFileW(besideTestProgram(L"planted.dll").c_str(),
                          (downloads + L"\\" + name + L".dll").c_str(), FALSE))
        << "planting " << utf8(name) << ".dll";
  }

  // The reader, downloaded beside the planted DLLs and those it alone meets.
  std::wstring downloadReader() {
    for (const wchar_t* name : kPlantedBesideReader) plant(name);
    return download(kPayload, L"Pelorin.exe");
  }

  // Copies a program of the Windows build into the downloads folder.
  std::wstring download(const std::wstring& buildPath, const std::wstring& name) {
    const std::wstring copy = downloads + L"\\" + name;
    if (!CopyFileW(windowsBuildPath(buildPath).c_str(), copy.c_str(), FALSE)) {
      throw Failure("could not copy " + utf8(buildPath) + " (" + lastErrorText() + ")");
    }
    return copy;
  }

  // The planted DLLs that were loaded: each left its mark.
  std::vector<std::wstring> marks() const { return filesEndingIn(downloads, L".loaded"); }

  std::wstring downloads;      // the program's folder and the current folder
  std::wstring installFolder;  // where the installer puts the reader
};

// The marks the test looks for are real: a planted DLL loaded from the folder
// leaves one under its own name.
TEST_F(DllPlanting, APlantedDllLoadedLeavesItsMark) {
  const std::wstring probe = downloads + L"\\probe.dll";
  ASSERT_TRUE(CopyFileW(besideTestProgram(L"planted.dll").c_str(), probe.c_str(), FALSE));
  const HMODULE loaded = LoadLibraryW(probe.c_str());
  ASSERT_NE(loaded, nullptr);
  FreeLibrary(loaded);
  EXPECT_EQ(marks(), std::vector<std::wstring>{L"probe.dll.loaded"});
}

TEST_F(DllPlanting, InstallerLoadsNoneFromItsFolder) {
  const std::wstring program = download(kSetup, L"PelorinSetup.exe");
  Process setup = Process::start(program, L"", downloads);
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  wizard.click(scaled(kNext));
  wizard.click(scaled(kAccept));
  wizard.click(scaled(kNext));
  // The folder picker: the shell's dialog, with all it loads.
  wizard.click(scaled(kChange));
  MessageDialog::waitFor(setup).press(IDCANCEL);
  typePath(wizard, installFolder);
  wizard.click(scaled(kNext));
  wizard.click(scaled(kNext));
  waitUntil([&] { return !looksMasked(wizard, kFinish); }, "the finished page");
  // Finish without starting the installed program.
  const Window startBox = buttonWithText(wizard, L"启动");
  wizard.key(VK_TAB, kShift);
  wizard.key(VK_SPACE);
  EXPECT_FALSE(isChecked(startBox));
  wizard.click(scaled(kFinish));
  EXPECT_EQ(setup.waitForExit(), 0u);
  EXPECT_NE(GetFileAttributesW((installFolder + L"\\Pelorin.exe").c_str()), INVALID_FILE_ATTRIBUTES)
      << "installed";
  EXPECT_TRUE(marks().empty()) << "loaded from the installer's folder: " << joined(marks());
}

TEST_F(DllPlanting, ReaderLoadsNoneFromItsFolder) {
  const std::wstring program = downloadReader();
  Process reader = Process::start(program, L"", downloads);
  const Window window = reader.waitForWindow({L"PelorinReader", L"Pelorin"});
  window.waitIdle();
  Screenshot::ofClientArea(window).save(L"planted-reader-start");
  reader.kill();
  EXPECT_TRUE(marks().empty()) << "loaded from the reader's folder: " << joined(marks());
}

// Windows 7 without its loader update: the programs load the DLLs they ask
// for by name from the system folder themselves.
TEST_F(DllPlanting, InstallerWithoutSearchFlagsLoadsNoneFromItsFolder) {
  const std::wstring program = download(kSetup, L"PelorinSetup.exe");
  Process setup = startWithoutSearchFlags(program, downloads);
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  wizard.waitIdle();
  setup.kill();
  EXPECT_TRUE(marks().empty()) << "loaded from the installer's folder: " << joined(marks());
}

TEST_F(DllPlanting, ReaderWithoutSearchFlagsLoadsNoneFromItsFolder) {
  const std::wstring program = downloadReader();
  Process reader = startWithoutSearchFlags(program, downloads);
  const Window window = reader.waitForWindow({L"PelorinReader", L"Pelorin"});
  window.waitIdle();
  reader.kill();
  EXPECT_TRUE(marks().empty()) << "loaded from the reader's folder: " << joined(marks());
}

}  // namespace
