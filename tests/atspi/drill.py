#!/usr/bin/python3
"""What a screen reader gets from Quillora, read by a real AT-SPI client.

The test starts its own X server (Xvfb, on a display it picks), a window manager
(openbox), a private D-Bus session bus and the accessibility bus, then the program, and
drives it with xdotool as a learner at the keyboard would. It reads the program through
pyatspi, as Orca does, and hears its events. Every process it started is stopped at the
end, also when a check fails or a step hangs.

    drill.py PROGRAM DATA_FOLDER CASE

CASE is "drill" (a question, a wrong answer with its finding, the question asked from
the answer field, a letter, the counters, the menus, the selection dialog and the review)
or "tab-cycle" (Tab from Question comes back to the answer field).
"""

import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

SKIP = 77  # CTest's code for a test that cannot run here
TIMEOUT = 5.0  # seconds for each awaited change
WATCHDOG = 150  # seconds for the whole run


class Failure(Exception):
    pass


class Session:
    """Xvfb, openbox, the session bus, the accessibility bus and the program."""

    def __init__(self):
        self.procs = []
        self.root = tempfile.mkdtemp(prefix="quillora-atspi-")
        self.runtime = os.path.join(self.root, "run")
        os.mkdir(self.runtime, 0o700)
        os.mkdir(os.path.join(self.root, "home"))
        self.env = {
            "PATH": "/usr/bin:/bin",
            "HOME": os.path.join(self.root, "home"),
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.root, "home", ".config"),
        }

    def start(self, program, data):
        self.display = self._start_x()
        self.env["DISPLAY"] = self.display
        self._spawn(["openbox"])
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus()
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        program_env = dict(self.env)
        program_env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            # No sound server: speech is disabled at once, whatever the machine has.
            "PULSE_SERVER": "unix:" + os.path.join(self.root, "no-sound-server"),
        })
        self.program = self._spawn([os.path.abspath(program)], env=program_env,
                                   cwd=os.path.abspath(data))

    def _spawn(self, argv, env=None, cwd=None, **kw):
        p = subprocess.Popen(argv, env=env or self.env, cwd=cwd, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, **kw)
        self.procs.append(p)
        return p

    def _start_x(self):
        # Xvfb picks a free display and writes its number: no clash with other servers.
        r, w = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", "1600x1000x24",
                     "-nolisten", "tcp"], pass_fds=(w,))
        os.close(w)
        number = _read_line(r)
        os.close(r)
        if not number:
            raise Failure("Xvfb did not start")
        return ":" + number

    def _start_bus(self):
        r, w = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--address=unix:path=" +
                     os.path.join(self.runtime, "bus"), "--print-address=%d" % w],
                    pass_fds=(w,))
        os.close(w)
        address = _read_line(r)
        os.close(r)
        if not address:
            raise Failure("the session bus did not start")
        return address

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
        for p in reversed(self.procs):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        # The accessibility bus's own daemon and the registry it starts outlive the
        # launcher; they are known by the runtime folder they were given.
        mine = ("XDG_RUNTIME_DIR=" + self.runtime).encode()
        for pid in os.listdir("/proc"):
            if not pid.isdigit() or int(pid) == os.getpid():
                continue
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    if mine in f.read().split(b"\0"):
                        os.kill(int(pid), signal.SIGTERM)
            except (OSError, ProcessLookupError):
                pass
        shutil.rmtree(self.root, ignore_errors=True)


def _read_line(fd, timeout=10.0):
    data = b""
    end = time.monotonic() + timeout
    os.set_blocking(fd, False)
    while time.monotonic() < end and not data.endswith(b"\n"):
        try:
            chunk = os.read(fd, 256)
            if not chunk:
                break
            data += chunk
        except BlockingIOError:
            time.sleep(0.05)
    return data.decode().strip()


class Client:
    """The program as an AT-SPI client sees it, and the events it sends."""

    def __init__(self, session):
        self.session = session
        os.environ["DISPLAY"] = session.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        import pyatspi
        self.pyatspi, self.Atspi, self.GLib = pyatspi, Atspi, GLib
        self.events = []
        for kind in ("object:state-changed:focused", "object:text-changed:insert",
                     "object:text-changed:delete"):
            pyatspi.Registry.registerEventListener(self._heard, kind)
        self.app = self.wait(self._find_app, "the program on the accessibility bus", 20)
        # Read every property afresh: nothing the client cached can hide a change.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        self.wait(lambda: self.window(pyatspi.ROLE_FRAME, "Spanish grammar"),
                  "the main window shown", 20)
        self.key_window()

    def _heard(self, event):
        try:
            self.events.append((event.type, event.source.name, event.detail1, event.any_data))
        except Exception:
            pass

    def _find_app(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Quillora" and app.childCount > 0:
                return app
        return None

    def pump(self, seconds=0.0):
        context = self.GLib.MainContext.default()
        end = time.monotonic() + seconds
        while True:
            while context.iteration(False):
                pass
            if time.monotonic() >= end:
                return
            time.sleep(0.02)

    def wait(self, condition, what, timeout=TIMEOUT):
        end = time.monotonic() + timeout
        while True:
            self.pump()
            try:
                value = condition()
            except Exception:
                value = None
            if value:
                return value
            if time.monotonic() > end:
                raise Failure("waited in vain for " + what)
            time.sleep(0.05)

    # The keys go to the main window. A window manager that is still starting refuses
    # the activation: asked again until it takes it.
    def key_window(self):
        end = time.monotonic() + 20
        while True:
            done = subprocess.run(["xdotool", "search", "--sync", "--name", "^Spanish grammar$",
                                   "windowactivate", "--sync"], env=self.session.env,
                                  timeout=20, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
            if done.returncode == 0:
                return
            if time.monotonic() > end:
                raise Failure("the main window could not be activated")
            self.pump(0.3)

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "80"] + list(keys), env=self.session.env,
                       timeout=15, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "40", text], env=self.session.env,
                       timeout=15, check=True)

    # xdotool cannot type every letter on every keyboard map: the accented ones go in
    # with the program's own keys, which add them at the end, as typing would.
    LETTER_KEYS = {"\u00e1": "alt+a", "\u00e9": "alt+e", "\u00ed": "alt+i", "\u00f3": "alt+o",
                   "\u00fa": "alt+u", "\u00f1": "alt+n"}

    def type_answer(self, text):
        run = ""
        for ch in text + "\0":
            if ch in self.LETTER_KEYS or ch == "\0":
                if run:
                    self.type(run)
                    run = ""
                if ch != "\0":
                    self.key(self.LETTER_KEYS[ch])
            else:
                run += ch

    # The tree.
    def walk(self, root):
        yield root
        for i in range(root.childCount):
            child = root.getChildAtIndex(i)
            if child is not None:
                yield from self.walk(child)

    def find(self, role, name, root=None):
        for o in self.walk(root or self.app):
            if o.getRole() == role and o.name == name:
                return o
        return None

    # A shown window; closed ones stay in the tree, hidden.
    def window(self, role, name):
        for i in range(self.app.childCount):
            w = self.app.getChildAtIndex(i)
            if w is not None and w.getRole() == role and w.name == name and \
                    w.getState().contains(self.pyatspi.STATE_SHOWING):
                return w
        return None

    def windows(self):
        return [(w.getRoleName(), w.name) for w in
                (self.app.getChildAtIndex(i) for i in range(self.app.childCount))
                if w is not None and w.getState().contains(self.pyatspi.STATE_SHOWING)]

    def focused(self):
        for o in self.walk(self.app):
            if o.getState().contains(self.pyatspi.STATE_FOCUSED) and o.getRole() not in (
                    self.pyatspi.ROLE_FRAME, self.pyatspi.ROLE_DIALOG):
                return o
        return None

    def text(self, o):
        return o.queryText().getText(0, -1)

    def focus_events(self, name):
        return [e for e in self.events if e[0] == "object:state-changed:focused" and e[2] == 1
                and e[1] == name]


def check(condition, message):
    if not condition:
        raise Failure(message)


def focused_with(client, name, description_start):
    o = client.focused()
    return o if o is not None and o.name == name and o.description.startswith(
        description_start) else None


def drill(c):
    P = c.pyatspi
    frame = c.wait(lambda: c.window(P.ROLE_FRAME, "Spanish grammar"), "the main window")
    question_box = c.find(P.ROLE_TEXT, "Question", frame)

    # The selection dialog, each box read with its group; through it an exercise of
    # regular past participles only, so that the test knows the answer to get wrong.
    c.key("ctrl+n")
    dialog = c.wait(lambda: c.window(P.ROLE_DIALOG, "Conjugation of Spanish verbs in -ar"),
                    "the selection dialog")
    boxes = {o.name: o for o in c.walk(dialog) if o.getRole() == P.ROLE_CHECK_BOX}
    for name in boxes:
        check(name == name.strip(), "a box's name has blanks around it: %r" % name)
    for name in ("Verbs: Regular verbs", "Mood: Indicative", "Form: Affirmative",
                 "Gender: Masculine", "Indicative: Present", "Participle: Past participle"):
        check(name in boxes, "no box named %r: %s" % (name, sorted(boxes)))
    check(boxes["Verbs: Regular verbs"].getState().contains(P.STATE_CHECKED),
          "Regular verbs not read as checked")
    wanted = {"Verbs: Regular verbs", "Mood: Participle", "Form: Affirmative",
              "Gender: Masculine", "Participle: Past participle"}
    for name, box in boxes.items():
        on = box.getState().contains(P.STATE_CHECKED)
        if on != (name in wanted) and box.getState().contains(P.STATE_ENABLED):
            box.queryAction().doAction(0)
    c.wait(lambda: boxes["Participle: Gerund"].getState().contains(P.STATE_ENABLED),
           "the participle's tenses enabled")
    for name, on in (("Participle: Gerund", False), ("Participle: Past participle", True)):
        if boxes[name].getState().contains(P.STATE_CHECKED) != on:
            boxes[name].queryAction().doAction(0)
    c.find(P.ROLE_PUSH_BUTTON, "OK", dialog).queryAction().doAction(0)
    try:
        c.wait(lambda: c.window(P.ROLE_DIALOG, "Conjugation of Spanish verbs in -ar") is None,
               "the dialog closed")
    except Failure:
        raise Failure("the dialog stayed open; shown: %r" % c.windows())
    c.key_window()
    c.pump(0.5)

    # Question, pressed on the Question button: the focus comes to the answer field,
    # whose description holds the number and the question.
    c.wait(lambda: focused_with(c, "Question", ""), "the focus on Question")
    c.key("space")
    answer = c.wait(lambda: focused_with(c, "Your answer", "Question 1 / 20: "),
                    "the question with the focused answer field")
    asked = c.text(question_box)
    check(answer.description == "Question 1 / 20: " + asked,
          "heard %r for the question %r" % (answer.description, asked))
    check(c.focus_events("Your answer"), "no focus event for the answer field")
    verb = asked.split(",")[0]
    check(asked == verb + ", past participle", "not the asked-for question: %r" % asked)
    participle = verb[:-2] + "ado"

    # A wrong answer: Question takes the focus, the verdict and the finding with it; the
    # finding line is a text of its own, and the counters are read with their captions.
    c.type_answer(participle.capitalize())
    c.key("Return")
    verdict = "False! Correct answer is: " + participle
    button = c.wait(lambda: focused_with(c, "Question", verdict), "the verdict with Question")
    finding = button.description[len(verdict) + 2:]
    check(finding, "no finding in %r" % button.description)
    check(c.find(P.ROLE_LABEL, finding, frame) is not None,
          "the finding %r is not a text of the window" % finding)
    for counter in ("Questions: 1", "Correct: 0", "False: 1"):
        check(c.find(P.ROLE_LABEL, counter, frame) is not None, "no counter %r" % counter)

    # Asked from the answer field that has the focus already: the focus leaves it and
    # comes back, so that the new question is heard.
    answer.queryComponent().grabFocus()
    c.wait(lambda: focused_with(c, "Your answer", ""), "the focus in the answer field")
    before = len(c.focus_events("Your answer"))
    c.key("Return")
    c.wait(lambda: focused_with(c, "Your answer", "Question 2 / 20: "), "question 2")
    c.wait(lambda: len(c.focus_events("Your answer")) > before,
           "a new focus event for the answer field", 3)
    check(answer.description == "Question 2 / 20: " + c.text(question_box),
          "heard %r for question 2" % answer.description)

    # A letter is inserted at the end, the typed text stays.
    c.type("hab")
    c.pump(0.3)
    typed = "hab"
    mark = len(c.events)

    def changes():
        return [e for e in c.events[mark:] if e[1] == "Your answer" and e[0].startswith(
            "object:text-changed")]
    for _ in range(3):
        mark = len(c.events)
        c.key("alt+a")
        typed += "\u00e1"
        c.wait(lambda: c.text(answer) == typed, "the letter at the end")
        # On a loaded machine the events come after the text, and now and then one is lost
        # on the bus: wait for the insert, with another letter if none came.
        try:
            c.wait(changes, "the letter's text-changed event")
            break
        except Failure:
            continue
    c.pump(0.5)
    got = changes()
    check(got == [("object:text-changed:insert", "Your answer", len(typed) - 1, "\u00e1")],
          "the letter came as %r" % got)
    c.key("Return")
    c.wait(lambda: focused_with(c, "Question", "False! "), "the second verdict")

    # Menu items: shortcut in GTK's form, check marks, the voices a choice of one,
    # submenus with a cue.
    def item(name, role):
        for o in c.walk(frame):
            if o.getRole() == role and o.name == name and o.parent is not None and \
                    o.parent.getRole() == P.ROLE_POPUP_MENU:
                return o
        raise Failure("no menu item %r as %s" % (name, role))
    new = item("New exercise", P.ROLE_MENU_ITEM)
    check(new.queryAction().getKeyBinding(0) == ";;<Control>n",
          "New exercise's key binding: %r" % new.queryAction().getKeyBinding(0))
    check(item("Help", P.ROLE_MENU_ITEM).queryAction().getKeyBinding(0).endswith(";F1"),
          "Help's key binding")
    check(not item("Use imperative pronouns", P.ROLE_CHECK_BOX).getState().contains(
        P.STATE_CHECKED), "Use imperative pronouns read as checked")
    check(item('Do not display "indicative"', P.ROLE_CHECK_BOX).getState().contains(
        P.STATE_CHECKED), 'Do not display "indicative" not read as checked')
    check(item("Spanish of Spain", P.ROLE_RADIO_BUTTON).getState().contains(P.STATE_CHECKED),
          "the chosen voice not read as checked")
    check(not item("Latin American Spanish", P.ROLE_RADIO_BUTTON).getState().contains(
        P.STATE_CHECKED), "the other voice read as checked")
    voices = item("Speech voice", P.ROLE_POPUP_MENU)
    check(voices.getState().contains(P.STATE_EXPANDABLE), "the submenu is not expandable")

    # The review: its score read first, the bars as texts, the marks as words.
    c.key("ctrl+r")
    try:
        review = c.wait(lambda: c.window(P.ROLE_FRAME, "Review of the last exercise"),
                        "the review")
    except Failure:
        raise Failure("no review; shown: %r" % c.windows())
    check(review.description == "0 of 2 correct, 0%", "the review reads %r first" %
          review.description)
    bars = [o.name for o in c.walk(review) if o.getRole() == P.ROLE_LABEL and
            o.parent is not None and o.parent.getRole() == P.ROLE_CHART]
    check("past participle: 2 mistakes" in bars, "the bars read %r" % bars)
    cells = [o.name for o in c.walk(review) if o.getRole() == P.ROLE_TABLE_CELL]
    check(cells.count("wrong") == 2 and not any("\u2717" in n for n in cells),
          "the marks read %r" % cells)
    c.key("Escape")


def tab_cycle(c):
    P = c.pyatspi
    c.wait(lambda: focused_with(c, "Question", ""), "the focus on Question")
    c.key("space")
    c.wait(lambda: focused_with(c, "Your answer", "Question 1 / 20: "), "question 1")
    c.type("xyz")
    c.key("Return")
    c.wait(lambda: focused_with(c, "Question", "False! Correct answer is: "), "the verdict")
    c.key("Tab")
    c.wait(lambda: focused_with(c, "Your answer", ""), "Tab back to the answer field")


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("drill", "tab-cycle"):
        print(__doc__)
        return 2
    program, data, case = sys.argv[1:]
    for tool in ("Xvfb", "openbox", "dbus-daemon", "xdotool"):
        if shutil.which(tool, path="/usr/bin:/bin") is None:
            print("skipped: %s is not installed (scripts/install-deps installs it)" % tool)
            return SKIP
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        print("skipped: at-spi2-core is not installed (scripts/install-deps installs it)")
        return SKIP
    # Only looked for: imported, it would join a bus before the test has made its own.
    if importlib.util.find_spec("pyatspi") is None:
        print("skipped: python3-pyatspi is not installed (scripts/install-deps installs it)")
        return SKIP

    def hang(signum, frame):
        raise Failure("the run took longer than %d seconds" % WATCHDOG)
    signal.signal(signal.SIGALRM, hang)
    signal.alarm(WATCHDOG)
    session = Session()
    try:
        session.start(program, data)
        client = Client(session)
        (drill if case == "drill" else tab_cycle)(client)
        print("passed: " + case)
        return 0
    except Failure as f:
        print("FAILED: %s" % f)
        return 1
    except Exception:
        traceback.print_exc()
        return 1
    finally:
        signal.alarm(0)
        session.close()


if __name__ == "__main__":
    sys.exit(main())
