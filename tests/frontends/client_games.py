"""What the protocol clients play: the programs they are given, a scratch
folder of their own, MIRETON compiled there, its walkthrough, and a hostile
game whose room name holds control characters. Only the set-up is shared;
each client speaks its protocol by itself.

A client is run as `CLIENT.py YOL QLNMAKE SOURCE_DIR`.
"""
import atexit
import os
import shutil
import subprocess
import sys
import tempfile

YOL, QLNMAKE, SOURCE = sys.argv[1:4]


def scratch(prefix):
    """A folder of the client's own, removed when it exits."""
    root = tempfile.mkdtemp(prefix=prefix)
    atexit.register(shutil.rmtree, root, ignore_errors=True)
    return root


def compile_game(source, out_dir):
    """Compiles the source into out_dir; its messages are shown only when it fails."""
    run = subprocess.run([QLNMAKE, source, "-o", out_dir], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if run.returncode != 0:
        raise AssertionError("qlnmake %s failed:\n%s" % (source, run.stdout.decode(errors="replace")))


def compile_mireton(out_dir):
    compile_game(os.path.join(SOURCE, "games/mireton/MIRETON.qln"), out_dir)


def walkthrough():
    """MIRETON's walkthrough, a typed line each, blank lines left out."""
    with open(os.path.join(SOURCE, "games/mireton/walkthrough.txt"), encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip()]


def compile_hostile(root, prefix, room_name):
    """A game of one hall whose shown name is room_name (escapes as the source
    writes them) and whose description holds a colour sequence; its path."""
    hostile = tempfile.mkdtemp(prefix=prefix, dir=root)
    with open(os.path.join(hostile, "HOSTILE.qln"), "w", encoding="utf-8") as f:
        f.write('game HOSTILE\nstart hall\nroom hall "%s"\n'
                '  description {\n    Red \x1b[31m here.\n  }\nend\n' % room_name)
    compile_game(os.path.join(hostile, "HOSTILE.qln"), hostile)
    return os.path.join(hostile, "HOSTILE")
