// Where things are: the programs under test and the folders of the test run.
#pragma once

#include <string>

namespace e2e {

// The folder of the running test program, with a trailing backslash.
std::wstring testProgramDirectory();

// A file next to the running test program (helper programs built with it).
std::wstring besideTestProgram(const std::wstring& fileName);

// A file of the Windows build, by its path relative to the build folder:
// windowsBuildPath(L"reader/win/Pelorin.exe"), windowsBuildPath(L"setup/win/PelorinSetup.exe").
std::wstring windowsBuildPath(const std::wstring& relativePath);

// A Unix path ("/work/...") as the Windows path Wine gives it ("Z:\work\...").
// Windows paths come back unchanged.
std::wstring windowsPath(const std::wstring& path);

// The value of an environment variable; empty when unset.
std::wstring environmentVariable(const wchar_t* name);

}  // namespace e2e
