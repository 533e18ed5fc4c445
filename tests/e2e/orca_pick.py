#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
"""A pick with the Orca screen reader, by keyboard alone, as a blind user makes it.

On the X server and buses of the session that atspi-session.sh set up, starts
Orca speaking to a transcript (see orcasession), then the reference host. Keys
go to the X server as a user's keys do, and each is typed once Orca has said
what the one before brought:

1. Tab to the host's button and Space: Orca announces "选择检查项目 dialog"
   and the list with its description, "共 241 项，已选 0 项";
2. Down to the third and fourth items, Space on each: "checked";
3. Tab round to the list again: "检查项目 list" with its description,
   "共 241 项，已选 2 项", heard whole; Space twice: the fourth item
   "not checked", then "checked";
4. Tab to 确定 ("确定 push button") and Return: the ticked names are in the
   host's field;
5. back to the host, Space again: "已选 2 项" now, and the list, whose items
   Orca and this test walked over AT-SPI on the first opening, told of no
   item it lost (object:children-changed:remove); Tab twice to 取消 and
   Return: the field is unchanged.

Exits 0 when Orca heard and the host got what a user would expect, 1 when
not, and 77 (a skip) when no D-Bus session bus could be started or Orca,
speech-dispatcher or xdotool is not installed.
"""

import os
import sys
import tempfile

from e2esession import (FIELD, HOST_WINDOW, PICKER_WINDOW, ScreenReader, check, expected_items, parse_options,
                        read_session, run_test, start_host)
from orcasession import Transcript, environment, key, skip_unless_installed, start_orca, xdotool

INSTRUMENT = 6


def orca_pick(heard, reader, env, host_window):
    items = expected_items(env, INSTRUMENT)
    app = reader.wait_for("the host's application", lambda: reader.application("varn-host"))
    host = reader.wait_for("the host's window", lambda: reader.window(app, HOST_WINDOW))
    field = reader.descendant(host, "text", FIELD)
    check(field is not None, f"the host has no field {FIELD!r}")

    # What a window manager does when the user comes to the host's window.
    xdotool("windowfocus", "--sync", host_window, env=env)
    heard.wait_for(HOST_WINDOW)
    key("Tab", env)
    heard.wait_for("显示方式")
    key("Tab", env)
    heard.wait_for(FIELD, "text")
    key("Tab", env)
    heard.wait_for("选择检查项目…", "push button")

    key("space", env)
    heard.wait_for(f"{PICKER_WINDOW} dialog", "检查项目", "list", f"共 {len(items)} 项，已选 0 项")
    # Every item as a screen reader finds it, each with its interface.
    listed = reader.descendant(reader.window(app, PICKER_WINDOW), "list")
    names = [listed.getChildAtIndex(index).name for index in range(listed.childCount)]
    check(names == items, f"the list names {names}, the database {items}")
    for index in range(3):
        key("Down", env)
        heard.wait_for(f"{items[index]} check box not checked")
    key("space", env)
    heard.wait_for("checked")
    key("Down", env)
    heard.wait_for(f"{items[3]} check box not checked")
    key("space", env)
    heard.wait_for("checked")
    # Round to the list again: the focus moves once, to the list, whose
    # description is heard whole; the current item's next tick is heard
    # with the item.
    key("Tab", env)
    heard.wait_for("确定 push button")
    key("Tab", env)
    heard.wait_for("取消 push button")
    key("Tab", env)
    heard.wait_for("检查项目", "list", f"共 {len(items)} 项，已选 2 项")
    key("space", env)
    heard.wait_for(items[3], "not checked")
    key("space", env)
    heard.wait_for("checked")
    key("Tab", env)
    heard.wait_for("确定 push button")
    key("Return", env)
    picked = ";".join(items[2:4])
    reader.wait_for("the picked names in the host's field", lambda: reader.text(field) == picked)
    reader.wait_for("the picker's window to close", lambda: not reader.shown(reader.window(app, PICKER_WINDOW)))
    print(f"field {FIELD!r} reads {picked!r}")

    # Again, with what the field names ticked, and cancelled. The list
    # comes back with the same items and tells of no item it lost.
    xdotool("windowfocus", "--sync", host_window, env=env)
    heard.wait_for("选择检查项目…", "push button")
    reader.lost_children.clear()
    key("space", env)
    heard.wait_for(f"{PICKER_WINDOW} dialog", "检查项目", "list", f"共 {len(items)} 项，已选 2 项")
    # Whatever the host sent before it answers has arrived by then.
    check(listed.childCount == len(items), f"the list has {listed.childCount} items on opening again")
    reader.pump()
    check(not reader.lost_children, f"on opening again, {len(reader.lost_children)} children went from "
                                    f"{sorted(set(reader.lost_children))}")
    key("Tab", env)
    heard.wait_for("确定 push button")
    key("Tab", env)
    heard.wait_for("取消 push button")
    key("Return", env)
    reader.wait_for("the picker's window to close", lambda: not reader.shown(reader.window(app, PICKER_WINDOW)))
    check(reader.text(field) == picked, f"the field reads {reader.text(field)!r} after Cancel, not {picked!r}")
    print(f"field {FIELD!r} still reads {picked!r}")


def main():
    options = parse_options(__doc__.splitlines()[0], timeout=60)

    session = read_session(options.state)
    skip_unless_installed()
    os.environ.update(session)

    with tempfile.TemporaryDirectory(prefix="varn-orca.") as home:
        env = environment(home)
        heard = Transcript(os.path.join(home, "transcript.txt"), options.timeout)
        processes = []

        def body():
            start_orca(env, home, heard, processes)
            # Orca listens before the host starts, so the host's bridge
            # knows of its listeners from its first look at the registry on.
            reader = ScreenReader(options.timeout)
            processes.append(start_host(options, env, home, INSTRUMENT))
            host_window = xdotool("search", "--sync", "--limit", "1", "--name", HOST_WINDOW, env=env)
            orca_pick(heard, reader, env, host_window)

        status = run_test(body, processes, "Orca heard the picker, and the picks went by keyboard alone")
        if status:
            print(f"Orca said:\n{heard.text()}")
        return status

if __name__ == "__main__":
    sys.exit(main())
