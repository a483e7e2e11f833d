#!/usr/bin/env python3
"""A client of `yol --json`: drives the real player through pipes, as a
program that plays would, and checks what the protocol promises.

    protocol_client.py YOL QLNMAKE SOURCE_DIR

Plays MIRETON's walkthrough to the win; checks the first and last events,
the status fields, the kinds of input asked for, that nothing typed comes
back as text, that the text equals the plain console's word for word, and
that bad messages are refused with an error while the game waits again.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from client_games import SOURCE, YOL, compile_game, compile_hostile, compile_mireton, scratch, walkthrough  # noqa: E402

ROOT = scratch("yol-json-")
GAME_DIR = os.path.join(ROOT, "mireton")
os.mkdir(GAME_DIR)
GAME = os.path.join(GAME_DIR, "MIRETON")
EVENT_TYPES = {"hello", "text", "status", "input", "echo", "clear", "tone", "error", "end"}


class Player:
    """The player process, one JSON event a line out, one message a line in."""

    def __init__(self, *options, game=GAME):
        self.process = subprocess.Popen(
            [YOL, "--json", "--no-delay", "--seed", "1", *options, game],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.watchdog = threading.Timer(60, self.process.kill)
        self.watchdog.start()
        self.events = []

    def next_event(self):
        line = self.process.stdout.readline()
        if not line:
            raise AssertionError("the player's output ended without an end event")
        assert line.endswith(b"\n")
        event = json.loads(line)
        assert isinstance(event, dict) and event.get("type") in EVENT_TYPES, line
        self.events.append(event)
        return event

    def until_input(self):
        """The events up to and including the next request for input (or the end)."""
        got = []
        while True:
            event = self.next_event()
            got.append(event)
            if event["type"] in ("input", "end"):
                return got

    def send_raw(self, data):
        self.process.stdin.write(data)
        self.process.stdin.flush()

    def send(self, message):
        self.send_raw(json.dumps(message).encode() + b"\n")

    def line(self, text):
        self.send({"type": "line", "text": text})
        return self.until_input()

    def close(self):
        self.process.stdin.close()
        rest = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                break
            rest.append(json.loads(line))
        self.events.extend(rest)
        self.process.stdout.close()
        code = self.process.wait()
        self.watchdog.cancel()
        return rest, code


def text_of(events):
    return "".join(e["text"] for e in events if e["type"] == "text")


def last(events, kind):
    found = [e for e in events if e["type"] == kind]
    return found[-1] if found else None


class ProtocolTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        compile_mireton(GAME_DIR)

    def test_walkthrough_wins_with_status_kinds_and_no_echo(self):
        p = Player()
        hello = p.next_event()
        self.assertEqual(hello, {"type": "hello", "protocol": 1, "game": "MIRETON", "player": "yol",
                                 "version": hello["version"]})
        # The introduction's pause, then the instructions question.
        got = p.until_input()
        self.assertEqual(got[-1], {"type": "input", "kind": "return"})
        self.assertTrue(text_of(got).endswith("-- Hit <RETURN> to continue --"))
        got = p.line("")
        self.assertEqual(got[-1]["kind"], "yesno")
        self.assertTrue(text_of(got).endswith("Would you like to read the instructions ? "))
        got = p.line("N")
        self.assertEqual(got[-1]["kind"], "command")
        self.assertTrue(text_of(got).endswith("What Now? "))
        self.assertEqual(last(got, "status"), {"type": "status", "room": "Causeway End", "score": 0, "moves": 0})

        # Questions on the way, each answered so that nothing changes:
        # quitting, and the name of a saved game.
        for line, kind, prompt, answer in [
                ("QUIT", "yesno", "Are you sure you want to quit now? (y/n) ", "N"),
                ("SAVE", "filename", "Name to save under (1-8 characters, CR to abort): ", ""),
        ]:
            got = p.line(line)
            self.assertEqual(got[-1]["kind"], kind, line)
            self.assertTrue(text_of(got).endswith(prompt), text_of(got))
            got = p.line(answer)
            self.assertEqual(got[-1]["kind"], "command", line)

        # F7 is a key: the text it puts into the line comes as an echo.
        p.send({"type": "key", "key": "F7"})
        got = p.until_input()
        self.assertEqual(got[0], {"type": "echo", "text": "INVENTORY"})
        self.assertIn("You are carrying the following:", text_of(got))

        moves_before = last(p.events, "status")["moves"]
        statuses = []
        for line in walkthrough():
            got = p.line(line)
            # Nothing typed comes back: the answer starts with the line end of the RETURN.
            answer = text_of(got)
            self.assertTrue(answer.startswith("\n"), (line, answer))
            self.assertNotIn(line, answer.split("\n")[0])
            if last(got, "status"):
                statuses.append((line, last(got, "status")))
        self.assertEqual(got[-1], {"type": "end", "code": 0})
        self.assertIn("*** Congratulations. You have won the game. ***", text_of(got))
        self.assertIn("Your score is 100 out of a possible 100 points.", text_of(got))
        rest, code = p.close()
        self.assertEqual((rest, code), ([], 0))

        # The status line as fields: a status event whenever it changes.
        status_after = {}
        for line, status in statuses:
            status_after.setdefault(line, status)
        self.assertEqual(status_after["READ SIGN"], {"type": "status", "room": "Causeway End", "score": 0,
                                                     "moves": moves_before + 1})
        self.assertEqual(status_after["N"]["room"], "Village Green")
        self.assertEqual(status_after["N"]["moves"], moves_before + 2)
        moves = [s["moves"] for _, s in statuses]
        self.assertEqual(moves, sorted(moves))
        scores = [s["score"] for _, s in statuses]
        self.assertEqual(scores, sorted(scores))
        self.assertGreater(scores[-1], 0)

        # The text, with the lines typed put back in where they were asked
        # for, is what the plain console shows for the same keys.
        typed, rebuilt = [], []
        sent = iter(["", "N", "QUIT", "N", "SAVE", "", None] + walkthrough())
        for event in p.events:
            if event["type"] == "text":
                rebuilt.append(event["text"])
            elif event["type"] == "echo":
                rebuilt.append(event["text"])
            elif event["type"] == "input":
                line = next(sent)
                if line is None:  # the F7 key
                    typed.append("\x1bA")
                    continue
                typed.append(line + "\n")
                rebuilt.append(line)
        plain = subprocess.run([YOL, "--plain", "--no-delay", "--seed", "1", GAME], input="".join(typed).encode(),
                               stdout=subprocess.PIPE, check=True).stdout.decode()
        self.assertEqual("".join(rebuilt), plain)

    def test_every_kind_of_question_and_a_tone(self):
        kinds_dir = tempfile.mkdtemp(prefix="yol-json-kinds-", dir=ROOT)
        compile_game(os.path.join(SOURCE, "tests/frontends/json/KINDS.qln"), kinds_dir)
        p = Player(game=os.path.join(kinds_dir, "KINDS"))
        p.next_event()
        self.assertEqual(p.until_input()[-1]["kind"], "command")
        # Each line sent, the prompt it brings and the kind of input asked for then.
        for line, prompt, kind in [
                ("GET LAMP", 'Which "LAMP", the BRASS LAMP or the OLD LAMP?\n', "which"),
                ("BRASS", "What Now? ", "command"),
                ("DIAL", "What number (from 1 to 9) ? ", "number"),
                ("12", "What number (from 1 to 9) ? ", "number"),
                ("5", "What Now? ", "command"),
                ("RIDDLE", "What has keys but opens no locks? ", "answer"),
                ("A PIANO", "What Now? ", "command"),
                ("CONFIRM", "Please answer Yes or No: ", "yesno"),
                ("Y", "What Now? ", "command"),
        ]:
            got = p.line(line)
            self.assertEqual(got[-1], {"type": "input", "kind": kind}, line)
            self.assertTrue(text_of(got).endswith(prompt), (line, text_of(got)))
        self.assertIn("Right!", text_of(p.events))
        self.assertIn("You said yes.", text_of(p.events))
        got = p.line("BEEP")
        self.assertIn({"type": "tone", "hz": 440, "ms": 250}, got)
        rest, code = p.close()
        self.assertEqual((rest[-1], code), ({"type": "end", "code": 0}, 0))

    def test_bad_messages_are_refused_and_the_game_waits_again(self):
        p = Player()
        p.next_event()
        p.until_input()
        # A key at the pause for RETURN is not expected.
        p.send({"type": "key", "key": "F1"})
        got = p.until_input()
        self.assertEqual([e["type"] for e in got], ["error", "input"])
        self.assertEqual(got[-1]["kind"], "return")
        p.line("")
        got = p.line("N")
        self.assertEqual(got[-1]["kind"], "command")
        bad = [
            (b"GET LAMP", "not a JSON object"),
            (b'{"type":"line","text":"LOOK"', "not a JSON object"),
            (b'["line","LOOK"]', "not a JSON object"),
            (b'{"type":"line","text":"LOOK"} {}', "not a JSON object"),
            (b'{"type":"line","text":"\xff"}', "not a JSON object"),
            (b'{"type":"walk","text":"N"}', 'unknown message type "walk"'),
            (b'{"text":"N"}', 'a message needs a "type" string'),
            (b'{"type":"line","text":"N","loud":true}', 'unknown field "loud"'),
            (b'{"type":"line","text":"N","text":"S"}', "is given twice"),
            (b'{"type":"line","text":7}', 'needs a "text" string'),
            (b'{"type":"line","text":"N\\nS"}', "control characters"),
            (b'{"type":"key","key":"F11"}', 'unknown key "F11"'),
            (b'{"type":"key","scan":256}', "from 0 to 255"),
            (b'{"type":"key","scan":59.5}', "from 0 to 255"),
            (b'{"type":"line","text":"' + b"N" * 5000 + b'"}', "longer than 4096 bytes"),
            (b"[" * 100000, "longer than 4096 bytes"),
            (b'{"a":' + b"[" * 40 + b"]" * 40 + b"}", "nested too deep"),
        ]
        for raw, reason in bad:
            p.send_raw(raw + b"\n")
            got = p.until_input()
            errors = [e for e in got if e["type"] == "error"]
            self.assertEqual([e["type"] for e in got], ["error", "input"], raw[:60])
            self.assertIn(reason, got[0]["message"], raw[:60])
            self.assertEqual(got[-1]["kind"], "command")
        # Nothing of it was played: the first move is still to come.
        got = p.line("N")
        self.assertEqual(last(got, "status")["moves"], 1)
        # The end of input ends the game with its score report.
        rest, code = p.close()
        self.assertIn("Your score is 0 out of a possible 100 points.", text_of(rest))
        self.assertEqual(rest[-1], {"type": "end", "code": 0})
        self.assertEqual(code, 0)

    def test_a_message_of_the_largest_size_plays_with_either_line_end(self):
        p = Player()
        p.next_event()
        p.until_input()
        p.line("")
        p.line("N")
        head, tail = b'{"type":"line",', b'"text":"N"}'
        largest = head + b" " * (4096 - len(head) - len(tail)) + tail
        self.assertEqual(len(largest), 4096)
        for moves, end in [(1, b"\n"), (2, b"\r\n")]:
            p.send_raw(largest + end)
            got = p.until_input()
            self.assertEqual([e for e in got if e["type"] == "error"], [], end)
            self.assertEqual(last(got, "status")["moves"], moves, end)
        for end in (b"\n", b"\r\n"):
            p.send_raw(largest[:15] + b" " + largest[15:] + end)
            got = p.until_input()
            self.assertEqual([e["type"] for e in got], ["error", "input"], end)
            self.assertIn("longer than 4096 bytes", got[0]["message"], end)
        p.close()

    def test_the_report_at_the_end_of_input_comes_in_the_text_colours(self):
        # Only the line end that closes the typed line is in the input colours;
        # the score report that follows looks as it does after QUIT.
        reports = []
        for answers in (["QUIT", "Y"], []):
            p = Player()
            p.next_event()
            p.until_input()
            p.line("")
            prompt = p.line("N")
            for answer in answers:
                p.line(answer)
            rest, code = p.close()
            self.assertEqual(code, 0)
            report = [e for e in p.events if e["type"] == "text" and "You have seen" in e["text"]]
            self.assertEqual(len(report), 1, p.events[-6:])
            reports.append((report[0]["fg"], report[0]["bg"]))
            self.assertEqual(reports[-1], (prompt[-2]["fg"], prompt[-2]["bg"]))
        self.assertEqual(reports[0], reports[1])

    def test_the_printer_copy_holds_what_was_typed(self):
        printer = os.path.join(tempfile.mkdtemp(prefix="yol-json-printer-", dir=ROOT), "copy.txt")
        p = Player("--printer", printer)
        p.next_event()
        p.until_input()
        p.line("")
        p.line("N")
        p.line("SCRIPT")
        got = p.line("read sign")
        self.assertNotIn("READ SIGN", text_of(got))
        p.line("UNSCRIPT")
        rest, code = p.close()
        self.assertEqual(code, 0)
        with open(printer, "rb") as f:
            copy = f.read().decode()
        self.assertIn("What Now? READ SIGN\r \r\n", copy)
        self.assertIn("Beware the mire", copy)

    def test_a_game_saved_through_the_protocol_starts_again_with_restore(self):
        p = Player()
        p.next_event()
        p.until_input()
        p.line("")
        p.line("N")
        p.line("N")
        self.assertEqual(p.line("SAVE")[-1]["kind"], "filename")
        got = p.line("JSONSAVE")
        self.assertEqual(got[-1]["kind"], "command")
        saved = last(p.events, "status")
        self.assertEqual(saved["room"], "Village Green")
        p.close()
        p = Player("--restore", "JSONSAVE")
        p.next_event()
        self.assertEqual(p.until_input()[-1]["kind"], "return")
        self.assertEqual(p.line("")[-1]["kind"], "yesno")
        got = p.line("N")
        self.assertEqual(got[-1]["kind"], "command")
        self.assertEqual(last(got, "status"), saved)
        p.close()
        run = subprocess.run([YOL, "--json", "--no-delay", "--restore", "NOSUCH", GAME], stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
        end = json.loads(run.stdout.splitlines()[-1])
        self.assertEqual((end["type"], end["code"], run.returncode), ("end", 1, 1))
        self.assertIn("NOSUCH", end["message"])

    def test_a_game_that_cannot_be_played_ends_with_its_reason(self):
        # A missing game is told as text, as the consoles tell it; a damaged
        # one ends with the reason in the end event.
        broken = tempfile.mkdtemp(prefix="yol-json-broken-", dir=ROOT)
        for name in os.listdir(GAME_DIR):
            with open(os.path.join(GAME_DIR, name), "rb") as src, open(os.path.join(broken, name), "wb") as dst:
                dst.write(src.read() if name != "MIRETON.DA2" else src.read()[:10])
        for game, reason in [(os.path.join(GAME_DIR, "NOSUCH"), "not present"),
                             (os.path.join(broken, "MIRETON"), "MIRETON.DA2")]:
            run = subprocess.run([YOL, "--json", "--no-delay", game], stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
            events = [json.loads(line) for line in run.stdout.splitlines()]
            self.assertEqual(events[0]["type"], "hello")
            self.assertEqual(events[-1]["type"], "end")
            self.assertEqual(events[-1]["code"], run.returncode)
            self.assertIn(reason, text_of(events) + events[-1].get("message", ""))

    def test_control_bytes_in_the_status_are_their_pictures_as_in_text(self):
        # A hostile game's room name and description with a title sequence,
        # a bell and a colour: the status shows them as the text does, as
        # the code page's pictures, never as control characters.
        p = Player(game=compile_hostile(ROOT, "yol-json-hostile-", "Y\\x1B]0;PWNED\\x07\\x01 Hall"))
        got = p.until_input()
        self.assertEqual(last(got, "status")["room"], "Y\u2190]0;PWNED\u2022\u263a Hall")
        self.assertIn("Red \u2190[31m here.", text_of(got))
        p.close()

    def test_an_order_form_that_cannot_be_read_ends_nothing(self):
        # A FIFO in its place: the game says the form is not on the disk,
        # plays on and ends well; the reason goes to standard error only.
        game_dir = tempfile.mkdtemp(prefix="yol-json-order-", dir=ROOT)
        for name in os.listdir(GAME_DIR):
            shutil.copy(os.path.join(GAME_DIR, name), game_dir)
        os.mkfifo(os.path.join(game_dir, "ORDERFRM.QLN"))
        run = subprocess.run([YOL, "--json", "--no-delay", os.path.join(game_dir, "MIRETON")],
                             input=b"".join(json.dumps({"type": "line", "text": t}).encode() + b"\n"
                                            for t in ["", "N", "PRINT ORDER FORM", "SCORE"]),
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
        events = [json.loads(line) for line in run.stdout.splitlines()]
        self.assertIn("IS NOT ON THE DISK.", text_of(events))
        self.assertIn("Your score is 10 out of", text_of(events))
        self.assertEqual((events[-1], run.returncode), ({"type": "end", "code": 0}, 0))
        self.assertEqual(run.stderr, b"yol: ORDERFRM.QLN: not printed (it is a FIFO, not a regular file)\n")

    def test_the_hello_names_the_game_in_upper_case_and_utf8(self):
        # The name as typed, without its directory; letters beyond ASCII as
        # the code page shows them, and bytes that are no UTF-8 as "?".
        for word, name in [("mireton", "MIRETON"), ("café", "CAFé"), (b"b\xffd", "B?D")]:
            arg = os.fsencode(os.path.join(GAME_DIR, word)) if isinstance(word, str) else \
                os.fsencode(GAME_DIR) + b"/" + word
            run = subprocess.run([YOL, "--json", "--no-delay", arg], stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
            hello = json.loads(run.stdout.splitlines()[0])
            self.assertEqual(hello["game"], name, word)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
