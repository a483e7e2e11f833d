#!/usr/bin/env python3
"""Writes cmake/start-up-order.txt: the symbols of the code and data the player runs and reads from its
start to MIRETON's first prompt and out, which the link lays out side by side (lld's
--symbol-ordering-file), so that the start-up maps a few runs of the program's pages rather than pieces of
all of it (the kernel maps a program's pages 64 kB at a time around each page it touches, and unmaps them
all again at the end).

    scripts/start_up_order.py [BUILD_DIR]      (BUILD_DIR holds yol and qlnmake; build/ by default)

Run it after a change to what the start-up runs; a symbol that is gone from the program is passed over by
the link, so a list that is behind costs time, never a failure. The run is traced by valgrind's lackey
(installed where missing): it sees the same instructions on every machine. The processors' own versions
of the C library's string functions (chosen at start-up) are all listed with the one that ran."""
import bisect
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
OUT = os.path.join(ROOT, "cmake", "start-up-order.txt")

# A C library function's versions for each processor: "__memmove_avx_unaligned_erms" and the like.
VERSION = re.compile(r"^(__[a-z0-9]+?)_(sse2|sse4_1|sse4_2|sse42|ssse3|avx|avx2|avx512|evex|erms)")


def symbols(program):
    """The program's symbols with an address, by address: (address, end, name, is code); end is None for one
    of no size (some of the C library's, written in assembler)."""
    out = subprocess.run(["nm", "-n", "-S", "--defined-only", program], capture_output=True, text=True, check=True)
    found = []
    for line in out.stdout.split("\n"):
        parts = line.split()
        if len(parts) == 4 and parts[2] in "tTwWrRdDbBiI":
            start = int(parts[0], 16)
            found.append((start, start + int(parts[1], 16), parts[3], parts[2] in "tTwWiI"))
        elif len(parts) == 3 and parts[1] in "tTwWiI":
            found.append((int(parts[0], 16), None, parts[2], True))
    return found


def touched(program, game, inputs):
    """The addresses of the instructions run and of the bytes read or written."""
    with tempfile.TemporaryDirectory() as d:
        log = os.path.join(d, "lackey")
        with open(inputs) as f:
            subprocess.run(["valgrind", "--tool=lackey", "--trace-mem=yes", "--log-file=" + log, program, "--plain",
                            "--no-delay", game], stdin=f, stdout=subprocess.DEVNULL, check=True)
        code, data = set(), set()
        with open(log) as f:
            for line in f:
                if line.startswith("I  "):
                    code.add(int(line[3:].split(",")[0], 16))
                elif line[:3] in (" L ", " S ", " M "):
                    data.add(int(line[3:].split(",")[0], 16))
        return code, data


def main():
    subprocess.run(["bash", "-c", "source scripts/ensure_packages.sh && ensure_packages valgrind"], cwd=ROOT,
                   check=True)
    program = os.path.join(BUILD, "yol")
    table = symbols(program)
    with tempfile.TemporaryDirectory() as d:
        subprocess.run([os.path.join(BUILD, "qlnmake"), os.path.join(ROOT, "games/mireton/MIRETON.qln"), "-o", d],
                       check=True, capture_output=True)
        # RETURN after the introduction, N to the instructions: the first prompt, then the end of the input.
        inputs = os.path.join(d, "input")
        with open(inputs, "w") as f:
            f.write("\nN\n")
        code, data = touched(program, os.path.join(d, "MIRETON"), inputs)
    starts = [start for start, _, _, _ in table]
    names = set()
    for addresses, want_code in ((code, True), (data, False)):
        for address in addresses:
            k = bisect.bisect_right(starts, address) - 1
            # Every name of the place that holds it (a constructor's two names, an alias); the stack and
            # the heap are no symbol's.
            first = starts[k] if k >= 0 else None
            while k >= 0 and starts[k] == first:
                start, end, name, is_code = table[k]
                if is_code == want_code and (address < end if end is not None else is_code):
                    names.add(name)
                k -= 1
    for name in list(names):
        m = VERSION.match(name)
        if m:
            names.update(n for _, _, n, is_code in table if is_code and n.startswith(m.group(1) + "_"))
    with open(OUT, "w") as f:
        f.write("\n".join(sorted(names)) + "\n")
    print("%s: %d symbols" % (os.path.relpath(OUT, ROOT), len(names)))


if __name__ == "__main__":
    main()
