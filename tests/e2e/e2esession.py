# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
"""What the tests that drive varn-host from outside its process share.

The session that atspi-session.sh set up (an X server, a session bus and the
accessibility bus), the host started in it with settings and data of its
own, what the host's database lists for an instrument, and a client of the
accessibility bus that sees the host as a screen reader does.
"""

import argparse
import os
import signal
import sqlite3
import subprocess
import sys
import time

SKIP = 77
HOST_WINDOW = "Varn 检验检查工作站 — 参考宿主"
PICK_BUTTON = "选择检查项目…"
PICKER_WINDOW = "选择检查项目"
FIELD = "检查项目:"
# The picker's own query, run on the host's database for the expected items.
QUERY = ("select distinct ExamName, r.OrderNo from Lis_InstOrder l,Ris_OrderToItem r "
         "where l.HisOrderCode = r.HisOrderCode and l.InstId = ? Order by r.OrderNo")


class PickFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise PickFailed(message)


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


def parse_options(description, timeout):
    """The options of a test that drives the host: the session's folder, the host, the picker."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--state", required=True, help="the folder atspi-session.sh set up")
    parser.add_argument("--host", required=True, help="the varn-host executable")
    parser.add_argument("--plugin", required=True, help="the picker library")
    parser.add_argument("--timeout", type=float, default=timeout, help="seconds to wait for each step")
    return parser.parse_args()


def read_session(state):
    """The session's environment, or a skip when it could not be set up."""
    reason = os.path.join(state, "skip")
    if os.path.exists(reason):
        with open(reason, encoding="utf-8") as text:
            skip(text.read().strip())
    session = {}
    with open(os.path.join(state, "env"), encoding="utf-8") as env:
        for line in env:
            key, _, value = line.rstrip("\n").partition("=")
            session[key] = value
    return session


def host_environment(home):
    """The environment of a host whose settings, data and providers are its own, in folder home."""
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
               QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    for unwanted in ("VARN_SERVICE_PATH", "VARN_HOST_CONFIG", "WAYLAND_DISPLAY"):
        env.pop(unwanted, None)
    return env


def expected_items(env, instrument):
    """The names the picker lists for the instrument, from the host's own database."""
    database = os.path.join(env["XDG_DATA_HOME"], "varn", "sample.sqlite")
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as connection:
        return [row[0] for row in connection.execute(QUERY, (instrument,))]


class Process:
    """A program in a process group of its own, its output in a log file;
    stopping it stops all it started: terminated, and killed after grace
    seconds."""

    def __init__(self, name, arguments, env, log_path, grace=10):
        self.name = name
        self.log_path = log_path
        self.grace = grace
        with open(log_path, "w", encoding="utf-8") as log:
            self.process = subprocess.Popen(arguments, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                            stderr=subprocess.STDOUT, start_new_session=True)

    def running(self):
        return self.process.poll() is None

    def stop(self):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.process.pid, sig)
            except ProcessLookupError:
                return
            try:
                self.process.wait(timeout=self.grace)
                return
            except subprocess.TimeoutExpired:
                pass

    def output(self, last=40):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return "".join(log.readlines()[-last:])


def start_host(options, env, folder, instrument, mode=1):
    """varn-host with the picker of the options, showing the instrument in the mode; its log in folder."""
    return Process("varn-host", [options.host, "--plugin", options.plugin, "--inst", str(instrument), "--mode", str(mode)],
                   env, os.path.join(folder, "varn-host.log"))


def run_test(body, processes, success):
    """Runs body(), the test, and then stops the processes it started (a
    list that body fills). Returns the test's exit status: 0 when body ran
    through, 1 when it raised PickFailed, which is told with what each
    process said last."""
    try:
        body()
        failure = None
    except PickFailed as failed:
        failure = str(failed)
    finally:
        for process in reversed(processes):
            process.stop()
    if failure:
        print(f"FAIL: {failure}")
        for process in processes:
            print(f"{process.name} said (last lines):\n{process.output()}")
        return 1
    print(f"PASS: {success}")
    return 0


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
        # The names of the objects that told of a child they lost.
        self.lost_children = []
        pyatspi.Registry.registerEventListener(self._hear, "object:state-changed:checked")
        pyatspi.Registry.registerEventListener(self._hear_loss, "object:children-changed:remove")

    def _hear(self, event):
        self.heard.append((event.source.name, event.detail1))

    def _hear_loss(self, event):
        self.lost_children.append(event.source.name)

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

    def text(self, accessible):
        return accessible.queryText().getText(0, -1)
