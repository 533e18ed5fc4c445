#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
"""How soon Orca announces the picker, at its first opening and when it opens again.

Starts a throw-away desktop session (tests/e2e/atspi-session.sh), Orca
speaking to a transcript (tests/e2e/orcasession.py) and the reference host,
tabs to the host's button and then, OPENINGS times, presses Space, takes the
time until Orca has said "选择检查项目 dialog", waits for the list's
description and closes the picker with Escape. Prints each opening's time and
the median of the openings after the first.

With --items N the host lists N items of a database of its own (instrument
99, "长列表检查项目00000" and on) instead of instrument 6's 241; with --renamed
every item has another name at each opening, as a list of another instrument
would. Not a test: the times depend on the machine and its load.

    bench/screenreader/orca_reopening.py --items 2000 --openings 5
"""

import argparse
import os
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
E2E = os.path.join(SOURCE, "tests", "e2e")
sys.path.insert(0, E2E)

from e2esession import (HOST_WINDOW, PICKER_WINDOW, PickFailed, ScreenReader, read_session,  # noqa: E402
                        run_test, start_host)
from orcasession import Transcript, environment, key, skip_unless_installed, start_orca, xdotool  # noqa: E402

LONG_LIST_INSTRUMENT = 99


def fill_long_list(host, env, items):
    """Seeds the host's database and adds the instrument with that many items."""
    subprocess.run([host, "--seed-database"], env=env, check=True, capture_output=True)
    database = os.path.join(env["XDG_DATA_HOME"], "varn", "sample.sqlite")
    with sqlite3.connect(database) as connection:
        for i in range(items):
            code = f"LL{i:05}"
            connection.execute("insert into Lis_InstOrder (InstId, HisOrderCode) values (?, ?)",
                               (LONG_LIST_INSTRUMENT, code))
            connection.execute("insert into Ris_OrderToItem (HisOrderCode, ExamName, OrderNo) values (?, ?, ?)",
                               (code, f"长列表检查项目{i:05}", i))
    return database


def rename_long_list(database, opening):
    with sqlite3.connect(database) as connection:
        connection.execute("update Ris_OrderToItem set ExamName = substr(ExamName, 1, 12) || ? "
                           "where HisOrderCode like 'LL%'", (f"-{opening}",))


def measure(options, env, heard, reader, database):
    app = reader.wait_for("the host's application", lambda: reader.application("varn-host"))
    host_window = xdotool("search", "--sync", "--limit", "1", "--name", HOST_WINDOW, env=env)
    xdotool("windowfocus", "--sync", host_window, env=env)
    heard.wait_for(HOST_WINDOW)
    for step in ("显示方式", "text", "push button"):
        key("Tab", env)
        heard.wait_for(step)
    times = []
    for opening in range(options.openings):
        if options.renamed and opening > 0:
            rename_long_list(database, opening)
        pressed = time.monotonic()
        key("space", env)
        heard.wait_for(f"{PICKER_WINDOW} dialog")
        times.append(time.monotonic() - pressed)
        print(f"opening {opening + 1}: {times[-1]:.3f} s", flush=True)
        heard.wait_for("项，已选")
        key("Escape", env)
        reader.wait_for("the picker's window to close", lambda: not reader.shown(reader.window(app, PICKER_WINDOW)))
        xdotool("windowfocus", "--sync", host_window, env=env)
        heard.wait_for("push button")
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default=os.path.join(SOURCE, "build", "bin", "varn-host"))
    parser.add_argument("--plugin", default=os.path.join(SOURCE, "build", "lib", "libcom_Tolvane_Exam.so"))
    parser.add_argument("--items", type=int, default=0, help="that many items instead of instrument 6's")
    parser.add_argument("--renamed", action="store_true", help="other names at every opening (needs --items)")
    parser.add_argument("--openings", type=int, default=5)
    parser.add_argument("--timeout", type=float, default=120, help="seconds to wait for each thing said")
    options = parser.parse_args()
    if options.renamed and not options.items:
        parser.error("--renamed needs --items")
    skip_unless_installed()

    with tempfile.TemporaryDirectory(prefix="varn-orca-bench.") as home:
        state = os.path.join(home, "session")
        session_script = os.path.join(E2E, "atspi-session.sh")
        subprocess.run(["bash", session_script, "setup", state], check=True)
        try:
            os.environ.update(read_session(state))
            env = environment(home)
            database = fill_long_list(options.host, env, options.items) if options.items else None
            instrument = LONG_LIST_INSTRUMENT if options.items else 6
            heard = Transcript(os.path.join(home, "transcript.txt"), options.timeout)
            processes = []
            times = []

            def body():
                start_orca(env, home, heard, processes)
                reader = ScreenReader(options.timeout)
                processes.append(start_host(options, env, home, instrument))
                times.extend(measure(options, env, heard, reader, database))

            status = run_test(body, processes, "measured")
        finally:
            subprocess.run(["bash", session_script, "cleanup", state], check=False)
    if len(times) > 1:
        print(f"first opening {times[0]:.3f} s, later openings: median {statistics.median(times[1:]):.3f} s "
              f"({', '.join(f'{t:.3f}' for t in times[1:])})")
    return status


if __name__ == "__main__":
    try:
        sys.exit(main())
    except PickFailed as failed:
        print(f"FAIL: {failed}")
        sys.exit(1)
