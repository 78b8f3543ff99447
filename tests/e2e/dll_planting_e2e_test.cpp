// Both programs run from a folder where a stranger has left DLLs under the
// names of system ones, as a downloads folder may hold them, and load none of
// them. Wine is told to prefer native DLLs of those names over its own: like
// Windows with a DLL that is not one of its known DLLs, it then takes the
// first file of that name the search finds, and the program's own folder
// comes first unless the program restricts the search.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "e2e/driver.h"
#include "setup/win/desktop_shortcut.h"
#include "setup_wizard_driving.h"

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

class DllPlanting : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    downloads = std::wstring(temp) + L"pelorin-planted-" + std::to_wstring(GetCurrentProcessId()) +
                L"-" + std::to_wstring(GetTickCount64());
    ASSERT_TRUE(CreateDirectoryW(downloads.c_str(), nullptr));
    installFolder = downloads + L"-installed";
    for (const wchar_t* name : kPlantedNames) {
      ASSERT_TRUE(CopyFileW(besideTestProgram(L"planted.dll").c_str(),
                            (downloads + L"\\" + name + L".dll").c_str(), FALSE))
          << "planting " << utf8(name) << ".dll";
    }
    // Native first for the planted names, Wine's own when there is none: the
    // per-program setting of Wine's registry, which the programs' own start
    // reads (WINEDLLOVERRIDES is read from the environment Wine itself
    // started with, not from the one a Windows program hands on).
    for (const wchar_t* program : kPrograms) {
      HKEY key = nullptr;
      ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, overridesKey(program).c_str(), 0, nullptr, 0,
                                KEY_SET_VALUE, nullptr, &key, nullptr),
                ERROR_SUCCESS);
      for (const wchar_t* name : kPlantedNames) {
        const wchar_t order[] = L"native,builtin";
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
      }
      RegCloseKey(key);
    }
  }

  void TearDown() override {
    for (const wchar_t* program : kPrograms) {
      for (const wchar_t* name : kPlantedNames) {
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
  const std::wstring program = download(kPayload, L"Pelorin.exe");
  Process reader = Process::start(program, L"", downloads);
  const Window window = reader.waitForWindow({L"PelorinReader", L"Pelorin"});
  window.waitIdle();
  Screenshot::ofClientArea(window).save(L"planted-reader-start");
  reader.kill();
  EXPECT_TRUE(marks().empty()) << "loaded from the reader's folder: " << joined(marks());
}

}  // namespace
