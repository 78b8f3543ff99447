#!/usr/bin/env python3
"""The generated pictures in art/ are what tools/art/make_art.py makes now.

Runs the generator into a fresh temporary folder and compares every file it
writes, byte for byte, with the committed file of the same name under art/.
Fails naming each file that differs or is missing, so an SVG edited by hand
(or a generator changed without rerunning it) is caught.

Usage: generated_art_test.py GENERATOR ART_DIR
"""

import pathlib
import subprocess
import sys
import tempfile


def differing_files(generator, art):
    """Paths (relative to art) of generated files whose committed copy differs."""
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp)
        run = subprocess.run([sys.executable, str(generator), "--out", str(out)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"{generator} failed ({run.returncode}):\n{run.stderr}")
        generated = sorted(p.relative_to(out) for p in out.rglob("*") if p.is_file())
        if not generated:
            sys.exit(f"{generator} wrote nothing into {out}")
        differing = []
        for rel in generated:
            committed = art / rel
            if not committed.is_file():
                differing.append(f"{rel} (missing)")
            elif committed.read_bytes() != (out / rel).read_bytes():
                differing.append(str(rel))
        return generated, differing


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    generator, art = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    generated, differing = differing_files(generator, art)
    if differing:
        print(f"These files under {art} differ from what {generator.name} generates "
              "(edit the generator and run it, not the files):", file=sys.stderr)
        for rel in differing:
            print(f"  {rel}", file=sys.stderr)
        return 1
    print(f"{len(generated)} generated files match {art}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
