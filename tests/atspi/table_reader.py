#!/usr/bin/python3
"""What a screen reader is told about the conjugation table, read over AT-SPI.

Starts the real program on a private D-Bus session bus with its own accessibility bus,
opens hablar's table by keyboard (xdotool) and checks, as an AT-SPI client (Orca's way in)
reads them: the window's name, the choice buttons' checked states, the captions tied to
what they stand over, and the cells reached by Alt+F and the arrow keys, each with its name
and form, and one attribute run over the whole form. Without a DISPLAY it starts Xvfb
and openbox of its own.

    tests/atspi/table_reader.py BUILD_DIR/src/gui/quillora data

Run it with Debian's /usr/bin/python3 (it has gi with Atspi). Prints one line per check
("ok" or "not ok") and exits 1 if any check failed, 2 if the set-up failed.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

# Atspi.Accessible.get_text_iface is deprecated in newer libatspi, but what Debian 12 has.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def wait_for(what, timeout=10.0, step=0.1):
    end = time.monotonic() + timeout
    while True:
        value = what()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


class Session:
    """Xvfb (if needed), a session bus, the accessibility bus and the program."""

    def __init__(self, program, data):
        self.runtime = tempfile.mkdtemp(prefix="quillora-a11y-")
        os.chmod(self.runtime, 0o700)
        self.started = []  # our processes, stopped in reverse order
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, LC_ALL="C.UTF-8")
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if not self.env.get("DISPLAY"):
            self.start_display()
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                          "--address=unix:path=" + os.path.join(self.runtime, "bus")],
                         stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        time.sleep(0.5)
        # The client reads its buses from the environment when Atspi is first loaded.
        os.environ.update({k: self.env[k] for k in
                           ("DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS")})
        self.spawn([os.path.abspath(program)], cwd=data,
                   env=dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                            QT_QPA_PLATFORM="xcb"))

    def start_display(self):
        # Xvfb picks a free display itself and writes its number to the pipe.
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24",
                    "-nolisten", "tcp"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        self.spawn(["openbox"])
        time.sleep(0.5)

    def spawn(self, argv, **kw):
        kw.setdefault("env", self.env)
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(argv, **kw)
        self.started.append(p)
        return p

    def keys(self, *keys):
        for k in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers", k], env=self.env, check=True)
            time.sleep(0.25)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "40", text], env=self.env, check=True)
        time.sleep(0.25)

    def close(self):
        for p in reversed(self.started):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        # The registry daemon is started by the accessibility bus and handed over to init;
        # ours is the one that was given our private runtime folder.
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    environ = f.read().split(b"\0")
            except OSError:
                continue
            if ("XDG_RUNTIME_DIR=" + self.runtime).encode() in environ:
                try:
                    os.kill(int(pid), signal.SIGTERM)
                except OSError:
                    pass
        shutil.rmtree(self.runtime, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    session = Session(sys.argv[1], sys.argv[2])
    failures = []

    def check(name, ok, got=None):
        print(("ok - " if ok else "not ok - ") + name + ("" if ok or got is None else
                                                        " (got %r)" % (got,)))
        if not ok:
            failures.append(name)

    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi

        def walk(o):
            yield o
            for i in range(o.get_child_count()):
                c = o.get_child_at_index(i)
                if c is not None:
                    yield from walk(c)

        def app():
            desk = Atspi.get_desktop(0)
            for i in range(desk.get_child_count()):
                a = desk.get_child_at_index(i)
                if a is not None and a.get_name() == "Quillora":
                    return a
            return None

        def window(name):
            a = app()
            for i in range(a.get_child_count() if a else 0):
                w = a.get_child_at_index(i)
                if w.get_name() == name and w.get_state_set().contains(Atspi.StateType.SHOWING):
                    return w
            return None

        def find(root, name, role=None):
            for o in walk(root):
                if o.get_name() == name and (role is None or o.get_role_name() == role):
                    return o
            return None

        def focused():
            a = app()
            for o in walk(a) if a else []:
                if o.get_state_set().contains(Atspi.StateType.FOCUSED) and \
                        o.get_role_name() != "filler":
                    return o
            return None

        def reading(o):
            """What a reader says of an object: its name, role, checked state and text."""
            if o is None:
                return None
            text = Atspi.Text.get_text(o, 0, -1) if o.get_text_iface() else ""
            checked = o.get_state_set().contains(Atspi.StateType.CHECKED)
            return (o.get_name(), o.get_role_name(), checked, text)

        def related(o, kind):
            out = []
            for r in o.get_relation_set():
                if r.get_relation_type() == kind:
                    out += [r.get_target(i).get_name() for i in range(r.get_n_targets())]
            return out

        if not wait_for(app, 15):
            print("The program did not appear on the accessibility bus.", file=sys.stderr)
            return 2
        session.keys("ctrl+t")
        session.type("hablar")
        session.keys("Return", "Return")
        table = wait_for(lambda: window("Conjugation of hablar"), 10)
        check("the table window is named by its verb", table is not None,
              [app().get_child_at_index(i).get_name() for i in range(app().get_child_count())])
        if table is None:
            return 1
        # Orca speaks a window's name as it becomes active, but not a filler's.
        check("it is read as a window", table.get_role_name() == "frame", table.get_role_name())
        check("its description says how to reach the forms",
              "Alt+F" in (table.get_description() or ""), table.get_description())

        buttons = {n: find(table, n) for n in ("Affirmative", "Negative", "Masculine",
                                               "Feminine")}
        for n, b in buttons.items():
            want = n in ("Affirmative", "Masculine")
            check("%s is a check box, %s" % (n, "checked" if want else "not checked"),
                  b is not None and reading(b)[1:3] == ("check box", want), reading(b))
            caption = "Choose the form" if n in ("Affirmative", "Negative") else \
                "Choose the gender"
            # Orca reads a label in place of the name: the group is the description.
            check("%s is described by %r, labelled by nothing" % (n, caption),
                  b is not None and b.get_description() == caption and
                  not related(b, Atspi.RelationType.LABELLED_BY),
                  b and (b.get_description(), related(b, Atspi.RelationType.LABELLED_BY)))
        indicative = find(table, "Indicative", "label")
        targets = related(indicative, Atspi.RelationType.LABEL_FOR) if indicative else []
        check("'Indicative' is the label of its 30 cells",
              len(targets) == 30 and targets[0] == "indicative present, 1st pers sg", targets)

        steps = [
            ("alt+f", ("infinitive", "text", False, "habl-ar")),
            ("Down", ("indicative present, 1st pers sg", "text", False, "yo habl-o")),
            ("Down", ("indicative present, 2nd pers sg", "text", False, "tú habl-as")),
            ("Right", ("indicative imperfect, 2nd pers sg", "text", False, "tú habl-abas")),
            ("Up", ("indicative imperfect, 1st pers sg", "text", False, "yo habl-aba")),
            ("Up", ("gerund", "text", False, "habl-ando")),
            ("Up", ("gerund", "text", False, "habl-ando")),
            ("Tab", ("Affirmative", "check box", True, "")),
            ("Tab", ("Negative", "check box", False, "")),
            ("space", ("Negative", "check box", True, "")),
        ]
        for key, want in steps:
            session.keys(key)
            got = wait_for(lambda: reading(focused()) == want and reading(focused()), 3) or \
                reading(focused())
            check("%s: the focus reads %r" % (key, want), got == want, got)
            # Orca reads a line as far as the attribute runs reach: one run over the whole
            # text, or the last character is lost.
            if want[3]:
                o = focused()
                runs = [Atspi.Text.get_attribute_run(o, at, False)[1:] for at in
                        range(len(want[3]) + 1)] if o else None
                whole = [(0, len(want[3]))] * (len(want[3]) + 1)
                check("%s: one attribute run covers %r" % (key, want[3]), runs == whole, runs)
        check("after Negative, Affirmative is no longer checked",
              not reading(buttons["Affirmative"])[2], reading(buttons["Affirmative"]))
        session.keys("Escape")
        check("Escape closes the table",
              wait_for(lambda: window("Conjugation of hablar") is None, 3))
    finally:
        session.close()
    print("%d check(s) failed" % len(failures) if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
