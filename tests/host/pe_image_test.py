#!/usr/bin/env python3
"""Checks that each program is a 32-bit Windows GUI image that imports only
the system's own DLLs, so a parent can run the one downloaded file as it is.

usage: pe_image_test.py OBJDUMP PROGRAM.exe...
"""
import subprocess
import sys

SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "gdiplus.dll",
    "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "uxtheme.dll", "version.dll",
}


def check(objdump, program):
    out = subprocess.run([objdump, "-p", program], check=True, capture_output=True,
                         text=True).stdout
    problems = []
    if "file format pei-i386" not in out:
        problems.append("not a 32-bit PE image")
    if "Subsystem\t\t00000002" not in out:
        problems.append("not a GUI program (subsystem 2)")
    dlls = {line.split(":", 1)[1].strip().lower()
            for line in out.splitlines() if "DLL Name:" in line}
    foreign = sorted(dlls - SYSTEM_DLLS)
    if foreign:
        problems.append("imports DLLs that are not the system's: " + ", ".join(foreign))
    if not dlls:
        problems.append("imports nothing: objdump output not understood")
    for p in problems:
        print(f"{program}: {p}")
    if not problems:
        print(f"{program}: PE32 GUI, imports {', '.join(sorted(dlls))}")
    return not problems


def main():
    objdump, programs = sys.argv[1], sys.argv[2:]
    ok = all([check(objdump, p) for p in programs])
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
