#!/usr/bin/env python3
"""YOL side by side with the Z-machine interpreter dfrotz, in one interleaved run: each case is a whole
process reading its input from a pipe and writing into one. Absolute times on a shared machine vary by a
factor of two from run to run, so the script prints ratios measured within the one run.

    bench/peers.py [BUILD_DIR]          (BUILD_DIR holds yol and qlnmake; build/ by default)

Cases: a 10,000-command session (MIRETON in YOL, its Inform 6 port in dfrotz, the same command cycle),
the start-up to the first prompt and exit at the end of input, and as floors `cat` of MIRETON's compiled
files and `/bin/true`. Installs frotz, inform6-compiler and inform6-library (Debian) where missing.
Not part of the tests: it reports, it does not pass or fail."""
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
ROUNDS = int(os.environ.get("YOL_PEERS_ROUNDS", "11"))


def installed(package, tail):
    """The first file Debian's package installed whose path ends with tail."""
    p = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True)
    return next((f for f in p.stdout.split("\n") if f.endswith(tail)), None)


def main():
    subprocess.run(["bash", "-c", "source scripts/ensure_packages.sh && "
                    "ensure_packages frotz inform6-compiler inform6-library"], cwd=ROOT, check=True)
    yol, qlnmake = os.path.join(BUILD, "yol"), os.path.join(BUILD, "qlnmake")
    dfrotz, inform6 = installed("frotz", "/dfrotz"), installed("inform6-compiler", "/inform6")
    library = os.path.dirname(installed("inform6-library", "/parser.h"))
    d = tempfile.mkdtemp(prefix="yol-peers-")
    try:
        subprocess.run([qlnmake, os.path.join(ROOT, "games/mireton/MIRETON.qln"), "-o", d], check=True,
                       capture_output=True)
        subprocess.run([inform6, "-v5", "+include_path=" + library, os.path.join(HERE, "peers", "mireton6.inf"),
                        os.path.join(d, "m6.z5")], check=True, capture_output=True)
        cycle = open(os.path.join(HERE, "peers", "cycle.txt")).read().split("\n")[:-1]
        session = "\n".join(cycle[i % len(cycle)] for i in range(10000)) + "\n"
        # YOL's MIRETON asks two things first: RETURN after the introduction, N to the instructions.
        inputs = {"s": session, "ys": "\nN\n" + session, "y0": "\nN\n", "e": ""}
        for name, text in inputs.items():
            with open(os.path.join(d, name), "w") as f:
                f.write(text)
        game_files = sorted(os.path.join(d, f) for f in os.listdir(d) if f.startswith("MIRETON."))
        yol_argv = [yol, "--plain", "--no-delay", "MIRETON"]
        dfrotz_argv = [dfrotz, "-m", "-p", "-q", "m6.z5"]
        cases = {"yol 10k": (yol_argv, "ys"), "dfrotz 10k": (dfrotz_argv, "s"),
                 "yol start": (yol_argv, "y0"), "dfrotz start": (dfrotz_argv, "e"),
                 "cat files": (["cat"] + game_files, "e"), "/bin/true": (["/bin/true"], "e")}
        times = {k: [] for k in cases}
        # The processor time the process took (user and system), which the
        # other engineers' builds on the machine disturb less than the time
        # on the clock.
        cpu = {k: [] for k in cases}
        for rnd in range(ROUNDS):
            for k in (list(cases) if rnd % 2 else list(reversed(cases))):
                argv, inp = cases[k]
                # The start-up cases are short: each sample is the median of a few runs.
                runs = 1 if k.endswith("10k") else 5
                samples = []
                cpu_samples = []
                for _ in range(runs):
                    with open(os.path.join(d, inp)) as f:
                        before = resource.getrusage(resource.RUSAGE_CHILDREN)
                        s = time.perf_counter()
                        subprocess.run(argv, cwd=d, stdin=f, capture_output=True, timeout=300)
                        samples.append(time.perf_counter() - s)
                        after = resource.getrusage(resource.RUSAGE_CHILDREN)
                        cpu_samples.append(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
                if rnd:  # the first round warms the caches
                    times[k].append(statistics.median(samples))
                    cpu[k].append(statistics.median(cpu_samples))
        m = {k: statistics.median(v) for k, v in times.items()}
        c = {k: statistics.median(v) for k, v in cpu.items()}
        for k, v in times.items():
            print("%-13s median %9.2f ms  [%.2f - %.2f]   processor %9.2f ms"
                  % (k, m[k] * 1e3, min(v) * 1e3, max(v) * 1e3, c[k] * 1e3))
        print("10,000 commands: YOL %.1f times faster than dfrotz (target: at least 50)"
              % (m["dfrotz 10k"] / m["yol 10k"]))
        print("start-up: YOL takes %.2f times dfrotz's (target: at most 1)" % (m["yol start"] / m["dfrotz start"]))
        print("start-up: YOL takes %.2f times /bin/true's (target: within 1.3), %.2f times cat of its files"
              % (m["yol start"] / m["/bin/true"], m["yol start"] / m["cat files"]))
        print("processor time of the start-up: %.2f times dfrotz's, %.2f times /bin/true's"
              % (c["yol start"] / c["dfrotz start"], c["yol start"] / c["/bin/true"]))
    finally:
        shutil.rmtree(d, ignore_errors=True)


if __name__ == "__main__":
    main()
