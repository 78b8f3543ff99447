#!/usr/bin/env python3
"""Where the bytes of a Windows program go: its file size, each section as
stored in the file, and inside the resource section the string table, each
picture and the other resources, each also as a ratio to a reference size.

    tools/pe_size.py PROGRAM.exe [--reference BYTES] [--limit BYTES]
                     [--payload-limit BYTES] [--result]

--limit BYTES          exit 1 when the file is larger (the breakdown is
                       printed either way)
--payload-limit BYTES  for an installer: exit 1 when the file is larger than
                       the program it carries (its CUSTOM resource) by more
--result               also print the lines tools/bench.sh puts in its table
"""
import argparse
import struct
import sys

RESOURCE_TYPES = {
    1: "cursor", 2: "bitmap", 3: "icon image", 4: "menu", 5: "dialog", 6: "string table",
    9: "accelerators", 10: "RCDATA", 12: "cursor group", 14: "icon group", 16: "version",
    24: "manifest",
}


class PeImage:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ image")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        sections, optional_size = struct.unpack_from("<2xH12xH", data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        self.size_of_headers = struct.unpack_from("<I", data, optional + 60)[0]
        self.resource_rva, self.resource_size = struct.unpack_from("<II", data, directories + 2 * 8)
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, vsize, rva, raw_size, raw_offset = struct.unpack_from(
                "<8sIIII", data, table + 40 * i)
            name = name.rstrip(b"\0").decode("ascii", "replace")
            if name == ".eh_fram":  # the linker cuts section names to 8 characters
                name = ".eh_frame"
            self.sections.append((name, vsize, rva, raw_size, raw_offset))

    def offset_of(self, rva):
        for _, vsize, start, raw_size, raw_offset in self.sections:
            if start <= rva < start + max(vsize, raw_size):
                return raw_offset + rva - start
        raise ValueError(f"RVA {rva:#x} lies in no section")

    def resources(self):
        """(type, name, language, size) of every resource."""
        if not self.resource_rva:
            return []
        base = self.offset_of(self.resource_rva)
        out = []

        def name_of(entry_name):
            if entry_name & 0x80000000:
                at = base + (entry_name & 0x7FFFFFFF)
                length = struct.unpack_from("<H", self.data, at)[0]
                return self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            return entry_name

        def walk(directory, path):
            named, numbered = struct.unpack_from("<12xHH", self.data, base + directory)
            for i in range(named + numbered):
                entry_name, target = struct.unpack_from("<II", self.data,
                                                        base + directory + 16 + 8 * i)
                key = path + [name_of(entry_name)]
                if target & 0x80000000:
                    walk(target & 0x7FFFFFFF, key)
                else:
                    _, size = struct.unpack_from("<II", self.data, base + target)
                    out.append((*key, size))

        walk(0, [])
        return out


def breakdown(path):
    data = open(path, "rb").read()
    image = PeImage(data)
    rows = [("file", len(data))]
    rows.append(("  headers", image.size_of_headers))
    for name, _, _, raw_size, _ in image.sections:
        if raw_size:
            rows.append((f"  section {name}", raw_size))
    stored = image.size_of_headers + sum(s[3] for s in image.sections)
    if len(data) > stored:
        rows.append(("  data after the sections", len(data) - stored))

    resources = image.resources()
    if resources:
        rows.append(("resources", sum(r[3] for r in resources)))
        strings = [r for r in resources if r[0] == 6]
        if strings:
            rows.append((f"  string table ({len(strings)} blocks, UTF-16)",
                         sum(r[3] for r in strings)))
        pictures = sorted((r for r in resources if r[0] == 10), key=lambda r: -r[3])
        for r in pictures:
            rows.append((f"  picture {str(r[1]).lower()}", r[3]))
        icons = [r for r in resources if r[0] in (3, 14)]
        if icons:
            rows.append((f"  icon ({len(icons) - 1} images)", sum(r[3] for r in icons)))
        for r in resources:
            if r[0] not in (3, 6, 10, 14):
                rows.append((f"  {RESOURCE_TYPES.get(r[0], r[0])} {r[1]}", r[3]))
    payload = sum(r[3] for r in resources if r[0] == "CUSTOM")
    if payload:
        rows.append(("beyond the carried program (CUSTOM)", len(data) - payload))
    return len(data), rows, payload


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("--reference", type=int, default=619008)
    parser.add_argument("--limit", type=int)
    parser.add_argument("--payload-limit", type=int)
    parser.add_argument("--result", action="store_true")
    args = parser.parse_args()

    size, rows, payload = breakdown(args.program)
    name = args.program.rsplit('/', 1)[-1]
    print(f"{'':44} {'bytes':>10} {'of the file':>12} {'of ' + format(args.reference, ','):>12}")
    for label, value in rows:
        print(f"{label:44} {value:>10,} {100.0 * value / size:>11.1f}% "
              f"{value / args.reference:>12.3f}")
    if args.result and not args.payload_limit:
        target = f"<= {args.limit:,} bytes" if args.limit else ""
        verdict = ("met" if size <= args.limit else "NOT met") if args.limit else "-"
        print(f"RESULT|Size of {name}|{size:,} bytes|"
              f"{args.reference:,} bytes|{size / args.reference:.2f}|{target}|{verdict}")
    beyond = size - payload
    if args.result and args.payload_limit:
        verdict = "met" if payload and beyond <= args.payload_limit else "NOT met"
        print(f"RESULT|{name} beyond the program it carries|{beyond:,} bytes|"
              f"{payload:,} bytes|-|<= {args.payload_limit:,} bytes|{verdict}")
    failed = False
    if args.limit and size > args.limit:
        print(f"{args.program}: {size:,} bytes, more than the limit of {args.limit:,}")
        failed = True
    if args.payload_limit and not payload:
        print(f"{args.program}: carries no program (no CUSTOM resource)")
        failed = True
    elif args.payload_limit and beyond > args.payload_limit:
        print(f"{args.program}: {beyond:,} bytes beyond the {payload:,} bytes it carries, "
              f"more than the limit of {args.payload_limit:,}")
        failed = True
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
