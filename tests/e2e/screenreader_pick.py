#!/usr/bin/python3
"""A pick as a screen reader makes it, from outside the process.

Starts the reference host on the X server and accessibility bus of the
session that atspi-session.sh set up, and drives it over AT-SPI the way Orca
sees it: presses the host's button through its action, finds the picker's
window by its name, lists the items of instrument 1 with their names and
states, ticks two through their toggle action and hears of each, presses OK
through its action and reads the host's field.

Exits 0 when the pick went as a user would expect, 1 when it did not, and 77
(a skip) when no D-Bus session bus could be started.
"""

import argparse
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

SKIP = 77
HOST_WINDOW = "Varn 检验检查工作站 — 参考宿主"
PICK_BUTTON = "选择检查项目…"
PICKER_WINDOW = "选择检查项目"
OK_BUTTON = "确定"
FIELD = "检查项目:"
INSTRUMENT = 1
# The picker's own query, run on the host's database for the expected items.
QUERY = ("select distinct ExamName, r.OrderNo from Lis_InstOrder l,Ris_OrderToItem r "
         "where l.HisOrderCode = r.HisOrderCode and l.InstId = ? Order by r.OrderNo")


class PickFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise PickFailed(message)


def read_session(state):
    skip = os.path.join(state, "skip")
    if os.path.exists(skip):
        with open(skip, encoding="utf-8") as reason:
            print(f"SKIP: {reason.read().strip()}")
        sys.exit(SKIP)
    session = {}
    with open(os.path.join(state, "env"), encoding="utf-8") as env:
        for line in env:
            key, _, value = line.rstrip("\n").partition("=")
            session[key] = value
    return session


class ScreenReader:
    """What the test sees of the host over AT-SPI."""

    def __init__(self, timeout):
        # Imported only once the session's buses are in the environment.
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.timeout = timeout
        self.heard = []
        pyatspi.Registry.registerEventListener(self._hear, "object:state-changed:checked")

    def _hear(self, event):
        self.heard.append((event.source.name, event.detail1))

    def pump(self):
        while self.context.iteration(False):
            pass

    def wait_for(self, what, find):
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            self.pump()
            found = find()
            if found:
                return found
            time.sleep(0.05)
        raise PickFailed(f"{what} did not show within {self.timeout} s")

    def application(self, name):
        desktop = self.pyatspi.Registry.getDesktop(0)
        return next((app for app in desktop if app is not None and app.name == name), None)

    def window(self, app, name):
        return next((window for window in app if window is not None and window.name == name), None)

    def shown(self, window):
        return window is not None and "showing" in self.states(window)

    def descendant(self, root, role, name=None):
        return self.pyatspi.findDescendant(
            root, lambda a: a.getRoleName() == role and (name is None or a.name == name))

    def states(self, accessible):
        return sorted(self.pyatspi.stateToString(s) for s in accessible.getState().getStates())

    def act(self, accessible, action):
        actions = accessible.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        check(action in names, f"{accessible.name!r} offers no {action} action, only {names}")
        actions.doAction(names.index(action))


def expected_items(data_home):
    database = os.path.join(data_home, "varn", "sample.sqlite")
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as connection:
        return [row[0] for row in connection.execute(QUERY, (INSTRUMENT,))]


def pick(reader, data_home):
    app = reader.wait_for("the host's application", lambda: reader.application("varn-host"))
    host = reader.wait_for("the host's window", lambda: reader.window(app, HOST_WINDOW))
    reader.act(reader.descendant(host, "push button", PICK_BUTTON), "Press")
    picker = reader.wait_for("the picker's window",
                             lambda: reader.shown(reader.window(app, PICKER_WINDOW)) and reader.window(app, PICKER_WINDOW))

    items = reader.descendant(picker, "list")
    check(items is not None, "the picker has no list")
    expected = expected_items(data_home)
    names = []
    print(f"list {items.name!r} of {items.childCount} items:")
    for index in range(items.childCount):
        item = items.getChildAtIndex(index)
        states = reader.states(item)
        print(f"  {index:3} {item.getRoleName()} {item.name!r} {' '.join(states)}")
        check(item.getRoleName() == "check box", f"item {index} is a {item.getRoleName()}")
        check("checked" not in states and "showing" in states, f"item {index} is {states}")
        names.append(item.name)
    check(names == expected, f"the list names {names}, the database {expected}")

    ticked = [items.getChildAtIndex(0), items.getChildAtIndex(2)]
    for item in ticked:
        reader.act(item, "Toggle")
        check("checked" in reader.states(item), f"{item.name!r} is not checked after its toggle action")
    told = [(item.name, 1) for item in ticked]
    reader.wait_for("an event for each tick", lambda: reader.heard == told or len(reader.heard) > len(told))
    check(reader.heard == told, f"heard {reader.heard}, not {told}")
    print(f"heard: {reader.heard}")

    reader.act(reader.descendant(picker, "push button", OK_BUTTON), "Press")
    field = reader.descendant(host, "text", FIELD)
    wanted = ";".join(item.name for item in ticked)
    text = reader.wait_for("the picked text in the host's field",
                           lambda: field.queryText().getText(0, -1) == wanted and wanted)
    reader.wait_for("the picker's window to close", lambda: not reader.shown(reader.window(app, PICKER_WINDOW)))
    print(f"field {FIELD!r} reads {text!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--state", required=True, help="the folder atspi-session.sh set up")
    parser.add_argument("--host", required=True, help="the varn-host executable")
    parser.add_argument("--plugin", required=True, help="the picker library")
    parser.add_argument("--timeout", type=float, default=60, help="seconds to wait for each step")
    options = parser.parse_args()

    os.environ.update(read_session(options.state))
    with tempfile.TemporaryDirectory(prefix="varn-screenreader.") as home:
        # Nothing of the machine's own settings, data or providers takes part.
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        for unwanted in ("VARN_SERVICE_PATH", "VARN_HOST_CONFIG", "WAYLAND_DISPLAY"):
            env.pop(unwanted, None)
        # Listening before the host starts: its bridge then knows of the
        # listener from its first look at the registry on.
        reader = ScreenReader(options.timeout)
        log_path = os.path.join(home, "varn-host.log")
        with open(log_path, "w", encoding="utf-8") as log:
            host = subprocess.Popen([options.host, "--plugin", options.plugin, "--inst", str(INSTRUMENT), "--mode", "1"],
                                    env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        try:
            pick(reader, env["XDG_DATA_HOME"])
            failure = None
        except PickFailed as failed:
            failure = str(failed)
        finally:
            host.terminate()
            try:
                host.wait(timeout=10)
            except subprocess.TimeoutExpired:
                host.kill()
                host.wait()
        if failure:
            with open(log_path, encoding="utf-8", errors="replace") as log:
                print(f"FAIL: {failure}\nvarn-host said:\n{log.read()}")
            return 1
    print("PASS: the pick went through AT-SPI as a screen reader makes it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
