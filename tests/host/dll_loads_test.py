#!/usr/bin/env python3
"""Every DLL the programs load themselves goes through the system-DLL loader.

A DLL loaded by its name alone is searched for in the program's own folder
first wherever the search cannot be restricted (Windows 7 without its loader
update), so the programs load DLLs only through forms/win/system_dlls.*, which
takes them from the system folder. This check reads the sources of both
programs and names, by FILE:LINE, every other call that loads a DLL
(LoadLibrary, LoadLibraryEx, LoadPackagedLibrary, LdrLoadDll, CoLoadLibrary)
or takes a module by its name (GetModuleHandle with a name, often the first
half of a load), outside comments. It prints the count of such calls and
fails when there is any.

Usage: dll_loads_test.py ROOT FOLDER...   (folders relative to ROOT)
"""

import pathlib
import re
import sys

LOADER = {"forms/win/system_dlls.cpp", "forms/win/system_dlls.h"}
SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".h", ".hpp"}

LOAD_CALL = re.compile(
    r"\b(LoadLibrary(?:Ex)?[AW]?|LoadPackagedLibrary|LdrLoadDll|CoLoadLibrary)\s*\(")
MODULE_BY_NAME = re.compile(r"\b(GetModuleHandle(?:Ex)?[AW]?)\s*\([^;]*?\"")


def without_comments(text):
    """The text with its comments blanked, line breaks and string literals kept."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            end = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:end]))
            i = end
        else:
            out.append(c)
            i += 1
    return "".join(out)


def stray_loads(root, folders):
    """(relative path, line number, call) of each load outside the loader."""
    found = []
    scanned = 0
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            scanned += 1
            relative = path.relative_to(root).as_posix()
            if relative in LOADER:
                continue
            code = without_comments(path.read_text(encoding="utf-8"))
            for number, line in enumerate(code.splitlines(), start=1):
                for pattern in (LOAD_CALL, MODULE_BY_NAME):
                    for match in pattern.finditer(line):
                        found.append((relative, number, match.group(1)))
    return found, scanned


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    root = pathlib.Path(sys.argv[1])
    folders = sys.argv[2:]
    for folder in folders:
        if not (root / folder).is_dir():
            sys.exit(f"no folder {root / folder}")
    found, scanned = stray_loads(root, folders)
    if scanned == 0:
        sys.exit(f"no sources under {', '.join(folders)} of {root}")
    for relative, number, call in found:
        print(f"{relative}:{number}: {call} outside the system-DLL loader "
              f"(forms/win/system_dlls.h)")
    print(f"DLL loads outside the system-DLL loader: {len(found)} "
          f"({scanned} source files read)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
