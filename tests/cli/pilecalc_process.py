"""pilecalc run as a process, as a batch runs it: whatever display the environment names it
typesets without one, prints only its own messages and leaves no file behind; an endless request
is refused at the bound; an answer to a full device is reported.

Usage: pilecalc_process.py PILECALC"""
import os
import subprocess
import sys
import tempfile
import threading
import unittest

PILECALC = sys.argv[1]
PILE = b'{"negativeFriction":true,"sideResistance":true}\n{}\n'


def environment(tmp, **changes):
    """The environment without any display or runtime folder, TMPDIR `tmp`, then `changes`."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR")}
    env["TMPDIR"] = tmp
    env.update(changes)
    return env


class Display(unittest.TestCase):
    def test_typesets_whatever_display_the_environment_names(self):
        cases = {
            "no display": {},
            "a display that is not there": {"DISPLAY": ":97"},
            "a Wayland display that is not there": {"WAYLAND_DISPLAY": "wayland-97"},
            "a platform that shows windows": {"DISPLAY": ":97", "QT_QPA_PLATFORM": "xcb"},
        }
        for name, changes in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp, \
                    tempfile.TemporaryDirectory() as work:
                pdf, odt = os.path.join(work, "计算书.pdf"), os.path.join(work, "计算书.odt")
                done = subprocess.run(
                    [PILECALC, "book", "--formula", "2", "--pdf", pdf, "--odt", odt],
                    input=PILE, capture_output=True, env=environment(tmp, **changes),
                    timeout=120)
                self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
                self.assertEqual(done.stderr.decode(errors="replace"), "")
                with open(pdf, "rb") as f:
                    self.assertEqual(f.read(5), b"%PDF-")
                with open(odt, "rb") as f:
                    self.assertEqual(f.read(2), b"PK")
                self.assertEqual(os.listdir(tmp), [], "left behind in the temporary folder")


class Bounds(unittest.TestCase):
    def test_an_endless_request_is_refused_at_the_bound(self):
        """`pilecalc search < /dev/zero`, fed from here so that a reader without a bound stops
        at 64 MB instead of taking the machine's memory."""
        fed = 0
        with subprocess.Popen([PILECALC, "search"], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              bufsize=0) as proc:

            def feed():
                nonlocal fed
                chunk = bytes(64 * 1024)
                try:
                    while fed < 64 * 1024 * 1024:
                        proc.stdin.write(chunk)
                        fed += len(chunk)
                    proc.stdin.close()  # the end of the stream, for a reader without a bound
                except BrokenPipeError:
                    pass

            feeder = threading.Thread(target=feed)
            feeder.start()
            out, err = proc.stdout.read(), proc.stderr.read()
            proc.wait(timeout=60)
            feeder.join()
        self.assertEqual(proc.returncode, 2)
        self.assertEqual(err.decode(), "pilecalc search: the request is longer than 1 MB "
                                       "(1048576 bytes)\n")
        self.assertEqual(out, b"")
        self.assertLess(fed, 64 * 1024 * 1024, "read to the end of the stream")


class FullDevice(unittest.TestCase):
    def test_every_answer_that_cannot_be_written_is_reported(self):
        with tempfile.TemporaryDirectory() as work:
            project = os.path.join(work, "项目.rpile.json")
            with open(project, "w", encoding="utf-8") as f:
                f.write('{"format": "rockpile-project", "version": 1, "formula": 1}\n')
            runs = {
                "compute": (["compute"], b"{}\n"),
                "compute --project": (["compute", "--project", project], b""),
                "book": (["book"], b"{}\n"),
                "search": (["search"], b"{}"),
            }
            for name, (args, stdin) in runs.items():
                with self.subTest(name), open("/dev/full", "wb") as full:
                    done = subprocess.run([PILECALC, *args], input=stdin, stdout=full,
                                          stderr=subprocess.PIPE, timeout=120)
                    self.assertEqual(done.returncode, 1)
                    self.assertEqual(done.stderr.decode(), f"pilecalc {args[0]}: standard "
                                                           "output could not be written\n")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
