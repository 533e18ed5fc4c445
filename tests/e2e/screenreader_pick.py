#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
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

import os
import sys
import tempfile

from e2esession import (FIELD, HOST_WINDOW, PICK_BUTTON, PICKER_WINDOW, ScreenReader, check, expected_items,
                        host_environment, parse_options, read_session, run_test, start_host)

OK_BUTTON = "确定"
INSTRUMENT = 1


def pick(reader, env):
    app = reader.wait_for("the host's application", lambda: reader.application("varn-host"))
    host = reader.wait_for("the host's window", lambda: reader.window(app, HOST_WINDOW))
    reader.act(reader.descendant(host, "push button", PICK_BUTTON), "Press")
    picker = reader.wait_for("the picker's window",
                             lambda: reader.shown(reader.window(app, PICKER_WINDOW)) and reader.window(app, PICKER_WINDOW))

    items = reader.descendant(picker, "list")
    check(items is not None, "the picker has no list")
    expected = expected_items(env, INSTRUMENT)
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
    text = reader.wait_for("the picked text in the host's field", lambda: reader.text(field) == wanted and wanted)
    reader.wait_for("the picker's window to close", lambda: not reader.shown(reader.window(app, PICKER_WINDOW)))
    print(f"field {FIELD!r} reads {text!r}")


def main():
    options = parse_options(__doc__.splitlines()[0], timeout=60)

    os.environ.update(read_session(options.state))
    with tempfile.TemporaryDirectory(prefix="varn-screenreader.") as home:
        # Nothing of the machine's own settings, data or providers takes part.
        env = host_environment(home)
        # Listening before the host starts: its bridge then knows of the
        # listener from its first look at the registry on.
        reader = ScreenReader(options.timeout)
        processes = [start_host(options, env, home, INSTRUMENT)]
        return run_test(lambda: pick(reader, env), processes, "the pick went through AT-SPI as a screen reader makes it")


if __name__ == "__main__":
    sys.exit(main())
