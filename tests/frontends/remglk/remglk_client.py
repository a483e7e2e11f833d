#!/usr/bin/env python3
"""A client of `yol --remglk`, written from the RemGlk protocol alone: it
drives the real player through pipes as RegTest and a GlkOte page do, keeps
the display as they would, and checks every update against the rules those
clients live by.

    remglk_client.py YOL QLNMAKE SOURCE_DIR

Plays MIRETON's walkthrough to the win; checks the two windows and their
geometry, the status row's fields, gens (a stale event is ignored), char
input at the introduction's pause, the timer, arrange and refresh, the
paragraphs joined at soft line ends, bad input, saving and --restore; and
runs docs/mireton.regtest with a reader of RegTest's test files.
"""
import json
import os
import re
import select
import subprocess
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from client_games import SOURCE, YOL, compile_hostile, compile_mireton, scratch, walkthrough  # noqa: E402

ROOT = scratch("yol-remglk-")
GAME_DIR = os.path.join(ROOT, "mireton")
os.mkdir(GAME_DIR)
GAME = os.path.join(GAME_DIR, "MIRETON")

# What RegTest and a GlkOte page send as their metrics.
REGTEST_METRICS = {"width": 800, "height": 480, "charwidth": 10, "charheight": 12}
GLKOTE_METRICS = {"width": 899, "height": 699, "gridcharwidth": 8.375, "gridcharheight": 16,
                  "gridmarginx": 20, "gridmarginy": 12, "buffercharwidth": 8.5, "buffercharheight": 17,
                  "buffermarginx": 20, "buffermarginy": 12, "outspacingx": 0, "outspacingy": 0,
                  "inspacingx": 0, "inspacingy": 0}
SUPPORT = ["timer", "hyperlinks", "graphics", "graphicswin", "graphicsext"]
STYLES = {"normal", "emphasized", "preformatted", "header", "subheader", "alert", "note", "blockquote",
          "input", "user1", "user2"}
FUNCTION_KEYS = ["func%d" % k for k in range(1, 11)]
STATUS = re.compile(r"^ (.+?) +SCORE: (\d+) +MOVE: (\d+)$")


def runs(content):
    """A line's or paragraph's runs as (style, text), in either form."""
    out, flat = [], list(content)
    while flat:
        run = flat.pop(0)
        if isinstance(run, str):
            style, text = run, flat.pop(0)
        else:
            style, text = run["style"], run["text"]
        assert style in STYLES, run
        assert "\n" not in text, run
        out.append((style, text))
    return out


def text(paragraph):
    return "".join(t for _, t in paragraph)


class Display:
    """The windows as a client keeps them, every update checked on the way."""

    def __init__(self):
        self.gen = 0
        self.windows = {}
        self.rows = {}
        self.paragraphs = []
        self.inputs = {}
        self.latest = []  # the paragraphs of the latest update with buffer text, as RegTest sees them

    def apply(self, update, same_gen=False):
        assert update["type"] == "update", update
        assert update["gen"] == self.gen + (0 if same_gen else 1), (self.gen, update["gen"])
        self.gen = update["gen"]
        if "windows" in update:
            self.windows = {w["id"]: w for w in update["windows"]}
            for w in update["windows"]:
                assert w["type"] in ("grid", "buffer") and w["id"] > 0, w
                assert all(isinstance(w[k], int) for k in ("left", "top", "width", "height")), w
        added = False
        for c in update.get("content", []):
            window = self.windows[c["id"]]  # content for an unknown window stops a client
            if window["type"] == "grid":
                for line in c["lines"]:
                    assert 0 <= line["line"] < window["gridheight"], line
                    self.rows[line["line"]] = text(runs(line.get("content", [])))
                continue
            if c.get("clear"):
                self.paragraphs = []
            latest = []
            for i, p in enumerate(c.get("text", [])):
                assert set(p) <= {"append", "content", "flowbreak"}, p
                got = runs(p.get("content", []))
                if p.get("append"):
                    assert i == 0, c
                    if self.paragraphs:
                        self.paragraphs[-1] = self.paragraphs[-1] + got
                        latest.append(self.paragraphs[-1])
                        continue
                self.paragraphs.append(got)
                latest.append(got)
                added = True
            if latest or c.get("clear"):
                self.latest = latest
        if "input" in update:
            posted = {i["id"]: i for i in update["input"]}
            for i in update["input"]:
                assert i["id"] in self.windows and i["type"] in ("line", "char"), i
        else:
            posted = self.inputs
        # A line field left open under new text is fatal to GlkOte (a
        # refresh builds the display anew).
        old = self.inputs.get(2)
        if added and not same_gen and old and old["type"] == "line":
            assert 2 not in posted or posted[2]["gen"] > old["gen"], update
        self.inputs = posted
        return update

    def status(self):
        found = STATUS.match(self.rows.get(0, ""))
        assert found, self.rows
        return found.group(1), int(found.group(2)), int(found.group(3))

    def last_text(self):
        return text(self.paragraphs[-1]) if self.paragraphs else ""


class Game:
    """The player process: events in, updates out, each followed by an empty line."""

    def __init__(self, *options, no_delay=True, args=None):
        args = args or [YOL, "--remglk", *(["--no-delay"] if no_delay else []), "--seed", "1", *options, GAME]
        self.process = subprocess.Popen(
            args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.watchdog = threading.Timer(60, self.process.kill)
        self.watchdog.daemon = True
        self.watchdog.start()
        self.errors = []
        self.error_thread = threading.Thread(target=self._read_errors)
        self.error_thread.start()
        self.pending = b""
        self.display = Display()

    def _read_errors(self):
        for line in self.process.stderr:
            self.errors.append(line.decode())

    def send_raw(self, data):
        self.process.stdin.write(data)
        self.process.stdin.flush()

    def send(self, event):
        self.send_raw(json.dumps(event).encode() + b"\n")

    def read(self, timeout=20):
        """The next update, or None when none comes within the timeout (or the output ended)."""
        fd = self.process.stdout.fileno()
        while b"\n\n" not in self.pending:
            ready, _, _ = select.select([fd], [], [], timeout)
            if not ready:
                return None
            chunk = os.read(fd, 65536)
            if not chunk:
                assert self.pending.strip() == b"", self.pending
                return None
            self.pending += chunk
        raw, self.pending = self.pending.split(b"\n\n", 1)
        assert raw.startswith(b"{"), raw[:80]  # nothing but updates on the output
        return json.loads(raw)

    def answer(self, event, same_gen=False):
        self.send(event)
        update = self.read()
        assert update is not None, ("no update for", event, self.errors)
        return self.display.apply(update, same_gen)

    def init(self, metrics=REGTEST_METRICS, support=SUPPORT):
        return self.answer({"type": "init", "gen": 0, "metrics": metrics, "support": support})

    def line(self, value, **fields):
        field = self.display.inputs.get(2)
        assert field and field["type"] == "line", ("not expecting line input", self.display.inputs)
        return self.answer({"type": "line", "gen": self.display.gen, "window": 2, "value": value, **fields})

    def char(self, value):
        field = self.display.inputs.get(2)
        assert field and field["type"] == "char", ("not expecting char input", self.display.inputs)
        return self.answer({"type": "char", "gen": self.display.gen, "window": 2, "value": value})

    def to_prompt(self):
        self.init()
        self.char("return")
        return self.line("N")

    def silent(self, timeout=0.4):
        update = self.read(timeout)
        assert update is None, update

    def close(self):
        self.process.stdin.close()
        rest = []
        while (update := self.read()) is not None:
            rest.append(self.display.apply(update))
        code = self.process.wait()
        self.error_thread.join()
        self.watchdog.cancel()
        self.process.stdout.close()
        self.process.stderr.close()
        return rest, code


def setUpModule():
    compile_mireton(GAME_DIR)


class RemglkTest(unittest.TestCase):
    def test_walkthrough_wins_in_two_windows(self):
        g = Game()
        # The player waits for the client's init before it writes anything.
        g.silent()
        first = g.init()
        self.assertEqual(first["windows"], [
            {"id": 1, "type": "grid", "rock": 1, "gridwidth": 80, "gridheight": 1,
             "left": 0, "top": 0, "width": 800, "height": 12},
            {"id": 2, "type": "buffer", "rock": 2, "left": 0, "top": 12, "width": 800, "height": 468}])
        self.assertEqual(first["input"], [{"id": 2, "gen": 1, "type": "char"}])
        # The introduction is one paragraph, its lines joined at their soft ends.
        self.assertTrue(first["content"][0]["clear"])
        self.assertEqual(text(g.display.paragraphs[0]),
                         "The road from the uplands ends in reeds and black water. Somewhere ahead lies Mireton,"
                         " half sunk into the marsh, and with it the treasures the villagers left behind.")
        self.assertEqual(g.display.paragraphs[-1], [("input", " " * 20 + "-- Hit <RETURN> to continue --")])

        update = g.char("return")
        self.assertEqual(update["input"], [{"id": 2, "gen": 2, "type": "line", "maxlen": 80}])
        self.assertEqual(g.display.last_text(), "Would you like to read the instructions ? ")
        update = g.line("n")
        self.assertEqual(update["input"], [{"id": 2, "gen": 3, "type": "line", "maxlen": 80,
                                            "terminators": FUNCTION_KEYS}])
        self.assertEqual(g.display.status(), ("Causeway End", 0, 0))
        self.assertEqual(g.display.last_text(), "What Now? ")

        statuses = {}
        green = None
        for line in walkthrough():
            prompt = len(g.display.paragraphs) - 1
            update = g.line(line.lower())
            # The typed line is echoed after the prompt in the input style, as the game shows it.
            self.assertEqual(update["content"][0]["text"][0]["append"], True)
            self.assertEqual(g.display.paragraphs[prompt][-1], ("input", line))
            statuses.setdefault(line, g.display.status())
            if green is None and g.display.status()[0] == "Village Green":
                green = [text(p) for p in g.display.latest if "village green" in text(p)]
        # The village green's description, three lines in the game, is one paragraph.
        self.assertEqual(len(green), 1)
        self.assertIn("ringed by empty cottages. A smithy stands to the east, the chapel to the north", green[0])
        self.assertEqual(update["input"], [])
        self.assertIs(update["exit"], True)
        shown = [text(p) for p in g.display.paragraphs]
        self.assertIn("*** Congratulations. You have won the game. ***", shown)
        self.assertIn("Your score is 100 out of a possible 100 points.", shown)
        self.assertEqual(g.close(), ([], 0))

        # The status row: the room on the left, the score and the moves on the right.
        self.assertEqual(statuses["READ SIGN"], ("Causeway End", 0, 1))
        self.assertEqual(statuses["N"], ("Village Green", 0, 2))
        self.assertEqual(statuses["DROP TORC"], ("Ferry Landing", 100, 42))
        moves = [s[2] for s in statuses.values()]
        self.assertEqual(moves, sorted(moves))

    def test_arrange_and_refresh(self):
        g = Game()
        g.to_prompt()
        field = g.display.inputs[2]
        # Arrange: the windows laid out anew, the status row drawn for the
        # new width, the same field with its old gen, and no buffer text.
        update = g.answer({"type": "arrange", "gen": g.display.gen, "metrics": GLKOTE_METRICS})
        self.assertEqual(update["windows"], [
            {"id": 1, "type": "grid", "rock": 1, "gridwidth": 104, "gridheight": 1,
             "left": 0, "top": 0, "width": 899, "height": 28},
            {"id": 2, "type": "buffer", "rock": 2, "left": 0, "top": 28, "width": 899, "height": 671}])
        self.assertEqual([c["id"] for c in update["content"]], [1])
        self.assertEqual(update["input"], [field])
        self.assertEqual(g.display.status(), ("Causeway End", 0, 0))
        # A grid too narrow for the template keeps the score and moves in a short form.
        g.answer({"type": "arrange", "gen": g.display.gen,
                  "metrics": {"width": 200, "height": 300, "charwidth": 10, "charheight": 12, "spacing": 2.5}})
        self.assertEqual(g.display.windows[1]["gridwidth"], 19)
        self.assertEqual(g.display.windows[2]["top"], 3 + 12 + 3)
        self.assertEqual(g.display.rows[0], " Causeway  S:0 M:0")
        g.line("read sign")
        self.assertEqual(g.display.rows[0], " Causeway  S:0 M:1")
        # Refresh, whatever its gen: everything again, at the same gen.
        shown = [text(p) for p in g.display.paragraphs]
        update = g.answer({"type": "refresh", "gen": 0}, same_gen=True)
        self.assertEqual(update["windows"], list(g.display.windows.values()))
        self.assertTrue(update["content"][0]["clear"])
        self.assertEqual([text(p) for p in g.display.paragraphs], shown)
        self.assertEqual(update["input"], [g.display.inputs[2]])
        self.assertEqual(g.display.rows[0], " Causeway  S:0 M:1")
        g.line("n")
        self.assertEqual(g.display.rows[0], " Village G S:0 M:2")
        g.close()

    def test_stale_and_bad_input_is_ignored_with_one_line_each(self):
        g = Game()
        g.init()
        # A line at the pause, a key with no name, and a stale key: nothing.
        for event in ({"type": "line", "gen": 1, "window": 2, "value": ""},
                      {"type": "char", "gen": 1, "window": 2, "value": "nokey"},
                      {"type": "char", "gen": 0, "window": 2, "value": "return"}):
            g.send(event)
            g.silent()
        self.assertEqual(len(g.errors), 3, g.errors)
        self.assertIn("stale", g.errors[-1])
        g.char("x")  # any key ends the pause
        g.line("n")
        gen = g.display.gen
        # Each with the lines it brings on standard error: the unfinished
        # object is told when a whole one comes after it.
        bad = [
            b"GET LAMP",
            b'{"type":"line","gen":%d,"window":2,"value":"N"' % gen,
            b'["line"]',
            b'{"type":"line","gen":%d,"window":2,"value":"N","value":"S"}' % gen,
            b'{"type":"walk","gen":%d}' % gen,
            b'{"gen":%d,"window":2,"value":"N"}' % gen,
            b'{"type":"line","gen":"%d","window":2,"value":"N"}' % gen,
            b'{"type":"line","gen":%d,"window":2,"value":7}' % gen,
            b'{"type":"line","gen":%d,"window":1,"value":"N"}' % gen,
            b'{"type":"line","gen":%d,"window":2,"value":"N\\tS"}' % gen,
            b'{"type":"line","gen":%d,"window":2,"value":"N","terminator":"func11"}' % gen,
            b'{"type":"char","gen":%d,"window":2,"value":"return"}' % gen,
            b'{"type":"timer","gen":%d}' % gen,
            b'{"type":"arrange","gen":%d,"metrics":{"width":"wide","height":3}}' % gen,
            b'{"type":"arrange","gen":%d}' % gen,
            b'{"type":"init","gen":0,"metrics":{"width":80,"height":24}}',
            b'{"type":"hyperlink","gen":%d,"window":2,"value":1}' % gen,
            b'{"type":"line","gen":%d,"window":2,"value":"N"}' % (gen - 1),
            b'{"type":"line","gen":%d,"window":2,"value":"' % gen + b"N" * 5000 + b'"}',
            b'{"type":"line","gen":%d,"window":2,"value":"\xff"}' % gen,
        ]
        for raw in bad:
            before = len(g.errors)
            g.send_raw(raw + b"\n")
            g.silent(0.2)
            self.assertEqual(len(g.errors), before + {1: 0, 2: 2}.get(bad.index(raw), 1), (raw[:70], g.errors))
        self.assertIn("never finished", g.errors[-len(bad) + 1])
        # The game still waits for the same line, and nothing was played.
        self.assertEqual(g.display.gen, gen)
        self.assertTrue(all(e.startswith("yol: --remglk: ignored ") and e.endswith("\n") for e in g.errors))
        # An object spread over lines, and blanks around it, count.
        g.send_raw(b'  {"type":"line",\n "gen":%d,\n "window":2, "value":"n"}  \n' % gen)
        g.display.apply(g.read())
        self.assertEqual(g.display.status(), ("Village Green", 0, 1))
        # Two on one line: the second was sent for the same gen, so it is stale.
        before = len(g.errors)
        g.send_raw(b'{"type":"line","gen":%d,"window":2,"value":"s"} {"type":"line","gen":%d,"window":2,"value":"s"}\n'
                   % (gen + 1, gen + 1))
        g.display.apply(g.read())
        g.silent()
        self.assertEqual(g.display.status(), ("Causeway End", 0, 2))
        self.assertEqual(len(g.errors), before + 1)
        rest, code = g.close()
        self.assertEqual((rest[-1]["exit"], rest[-1]["input"], code), (True, [], 0))
        self.assertIn("Your score is 0 out of a possible 100 points.", [text(p) for p in g.display.paragraphs])

    def test_the_credits_wait_is_the_clients_timer(self):
        g = Game(no_delay=False)
        update = g.init()
        self.assertEqual((update["timer"], update["input"]), (5000, []))
        self.assertIn("Quillorn is distributed by", [text(p).strip() for p in g.display.paragraphs])
        # No input is open during the wait; a stale timer is not the one.
        for event in ({"type": "char", "gen": 1, "window": 2, "value": "return"}, {"type": "timer", "gen": 0}):
            g.send(event)
            g.silent()
        update = g.answer({"type": "timer", "gen": 1})
        self.assertIsNone(update["timer"])
        self.assertEqual(update["input"], [{"id": 2, "gen": 2, "type": "char"}])
        g.close()
        # A client without a timer: the player waits the five seconds itself.
        g = Game(no_delay=False)
        update = g.init(support=[])
        self.assertNotIn("timer", update)
        self.assertEqual(update["input"], [{"id": 2, "gen": 1, "type": "char"}])
        g.close()

    def test_a_function_key_ends_a_line_and_a_line_left_open_is_asked_again(self):
        g = Game()
        g.to_prompt()
        # F7 puts INVENTORY in place of what was typed and ends the line.
        g.line("xyz", terminator="func7")
        self.assertIn("You are carrying the following:", [text(p) for p in g.display.paragraphs])
        self.assertIn([("normal", "What Now? "), ("input", "INVENTORY")], g.display.paragraphs)
        # F1 puts "GET " in and leaves the line open: the field comes back with it.
        update = g.line("", terminator="func1")
        self.assertEqual(update["input"][0]["initial"], "GET ")
        self.assertNotIn("content", update)
        # The player edits the text in the field; the game reads the whole line.
        g.line("GEX sign")
        self.assertIn([("normal", "What Now? "), ("input", "GEX SIGN")], g.display.paragraphs)
        self.assertIn("I don't understand GEX as a verb.", [text(p) for p in g.display.paragraphs])
        # "?" shows the key chart: its frame in a fixed-width style, then a pause.
        update = g.line("?")
        self.assertEqual(update["input"][0]["type"], "char")
        frame = [p for p in g.display.latest if any("\u2500" <= c <= "\u259f" for c in text(p))]
        self.assertEqual(len(frame), 16)
        self.assertEqual({s for p in frame for s, _ in p}, {"preformatted"})
        g.char("return")
        self.assertEqual(g.display.last_text(), "What Now? ")
        g.close()

    def test_save_names_are_lines_and_restore_starts_there(self):
        g = Game()
        g.to_prompt()
        g.line("N")
        update = g.line("SAVE")
        self.assertEqual(update["input"], [{"id": 2, "gen": g.display.gen, "type": "line", "maxlen": 80}])
        self.assertTrue(g.display.last_text().startswith("Name to save under"))
        g.line("REMSAVE")
        saved = g.display.status()
        g.close()
        g = Game("--restore", "REMSAVE")
        g.to_prompt()
        self.assertEqual(g.display.status(), saved)
        self.assertEqual(saved[0], "Village Green")
        g.close()
        # A game that cannot be played waits for init, then ends with its reason.
        g = Game("--restore", "NOSUCH")
        g.silent()
        update = g.init()
        self.assertEqual((update["input"], update["exit"]), ([], True))
        self.assertIn("alert", [s for p in g.display.paragraphs for s, _ in p])
        self.assertEqual(g.close(), ([], 1))

    def test_no_other_console_goes_with_it(self):
        for other in ("--plain", "--json"):
            run = subprocess.run([YOL, "--remglk", other, GAME], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, timeout=30)
            first = sorted(["--remglk", other], key=["--json", "--remglk", "--plain"].index)
            self.assertEqual((run.returncode, run.stdout), (2, b""))
            self.assertTrue(run.stderr.startswith(b"yol: options %s and %s cannot be used together\n"
                                                  % tuple(o.encode() for o in first)), run.stderr)

    def test_control_bytes_in_the_status_row_are_their_pictures(self):
        # A hostile game's room name with a title sequence and a bell: the
        # grid shows the code page's pictures, as the buffer does.
        hostile = compile_hostile(ROOT, "yol-remglk-hostile-", "Y\\x1B]0;PWNED\\x07 Hall")
        g = Game(args=[YOL, "--remglk", "--no-delay", hostile])
        g.init()
        self.assertEqual(g.display.status()[0], "Y\u2190]0;PWNED\u2022 Hall")
        self.assertIn("Red \u2190[31m here.", [text(p).strip() for p in g.display.paragraphs])
        g.close()


class RegTestFile:
    """RegTest's test files: `** game:` and `** interpreter:`, `* name` for
    each test, `>` for commands and the checks after them."""

    def __init__(self, path):
        self.tests = []
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line.strip() or line.startswith("#"):
                    continue
                if line.startswith("** "):
                    key, _, value = line[3:].partition(":")
                    setattr(self, key.strip(), value.strip())
                elif line.startswith("* "):
                    self.tests.append((line[2:].strip(), [(None, [])]))
                elif line.startswith(">"):
                    self.tests[-1][1].append((line[1:], []))
                else:
                    self.tests[-1][1][-1][1].append(line)

    @staticmethod
    def check(check, display):
        """None when the check holds, else what failed."""
        inverse = check.startswith("!")
        if inverse:
            check = check[1:]
        where = [text(p) for p in display.latest]
        count = None
        while (found := re.match(r"\{(\w+)(?:=(\d+))?\}\s*", check)):
            if found.group(1) == "status":
                where = [display.rows[k] for k in sorted(display.rows)]
            elif found.group(1) == "count":
                count = int(found.group(2))
            check = check[found.end():]
        if check.startswith("/"):
            hits = sum(len(re.findall(check[1:], line)) for line in where)
        else:
            hits = sum(line.count(check) for line in where)
        holds = hits == count if count is not None else hits > 0
        return None if holds != inverse else check

    def run(self, test, game):
        failures = []
        for command, checks in test:
            if command is not None:
                if command.startswith("{char}"):
                    key = command[6:].strip()
                    game.char({"space": " "}.get(key, key))
                elif command.startswith("{timer}"):
                    game.answer({"type": "timer", "gen": game.display.gen})
                elif command.startswith("{arrange}"):
                    width, height = (int(n) for n in command[9:].split())
                    game.answer({"type": "arrange", "gen": game.display.gen,
                                 "metrics": {**REGTEST_METRICS, "width": width, "height": height}})
                elif command.startswith("{refresh}"):
                    game.answer({"type": "refresh", "gen": game.display.gen}, same_gen=True)
                else:
                    game.line(command.strip())
            failures += [(command, c) for c in checks if self.check(c, game.display) is not None]
        return failures


class RegTestFileTest(unittest.TestCase):
    def test_the_documented_regtest_file_passes(self):
        tests = RegTestFile(os.path.join(SOURCE, "docs/mireton.regtest"))
        self.assertEqual(tests.game, "build/games/mireton/MIRETON")
        program, *options = tests.interpreter.split()
        self.assertEqual((program, options[0]), ("build/yol", "--remglk"))
        self.assertEqual([name for name, _ in tests.tests], ["introduction", "walkthrough", "keys and the window"])
        for name, test in tests.tests:
            with self.subTest(name):
                # The file's game and player, here the ones built for the tests.
                g = Game(args=[YOL, *options, GAME])
                g.init()
                self.assertEqual(tests.run(test, g), [])
                g.close()
        # The reader catches a check that fails.
        g = Game()
        g.init()
        self.assertEqual(tests.run([(None, ["No such text", "!reeds and black water", "{status} /x"])], g),
                         [(None, "No such text"), (None, "!reeds and black water"), (None, "{status} /x")])
        g.close()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
