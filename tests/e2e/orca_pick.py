#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
"""A pick with the Orca screen reader, by keyboard alone, as a blind user makes it.

On the X server and buses of the session that atspi-session.sh set up, starts
a speech-dispatcher of its own whose only output module writes what it is
given to speak to a transcript, then Orca (Debian's orca) speaking through it,
then the reference host. Keys go to the X server as a user's keys do (xdotool,
through XTEST), and each is typed once Orca has said what the one before
brought:

1. Tab to the host's button and Space: Orca announces "选择检查项目 dialog"
   and the list with its description, "共 241 项，已选 0 项";
2. Down to the third and fourth items, Space on each: "checked";
3. Tab to 确定 ("确定 push button") and Return: the ticked names are in the
   host's field;
4. back to the host, Space again: "已选 2 项" now; Tab twice to 取消 and
   Return: the field is unchanged.

Exits 0 when Orca heard and the host got what a user would expect, 1 when
not, and 77 (a skip) when no D-Bus session bus could be started or Orca,
speech-dispatcher or xdotool is not installed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

from e2esession import (FIELD, HOST_WINDOW, PICKER_WINDOW, PickFailed, Process, ScreenReader, check, expected_items,
                        host_environment, parse_options, read_session, run_test, skip, start_host)

INSTRUMENT = 6
ORCA = "/usr/bin/orca"
SPEECH_DISPATCHER = "/usr/bin/speech-dispatcher"
GENERIC_MODULE = "/usr/lib/speech-dispatcher-modules/sd_generic"

SPEECHD_CONF = """\
CommunicationMethod "unix_socket"
DisableAutoSpawn
DefaultModule "transcript"
AddModule "transcript" "sd_generic" "transcript.conf"
LanguageDefaultModule "en" "transcript"
LanguageDefaultModule "zh" "transcript"
# The text as Orca sent it: no symbols spelt out.
SymbolsPreproc "no"
# The module plays nothing, yet speech-dispatcher opens a sound device for it.
AudioOutputMethod "alsa"
AudioALSADevice "null"
"""

# The generic module runs this for every message, with $DATA quoted for the shell.
TRANSCRIPT_MODULE = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {transcript}"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "zh" "zh" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "zh" "MALE1" "zh"
"""


def normalised(text):
    """Text as compared: compatibility forms folded, as the speech server
    folds them ("，" is ",", "…" is "..."), and all white space one blank."""
    return " ".join(unicodedata.normalize("NFKC", text).split())


class Transcript:
    """What Orca speaks, as the speech server's output module writes it."""

    def __init__(self, path, timeout):
        self.path = path
        self.timeout = timeout
        self.position = 0

    def text(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as transcript:
                return normalised(transcript.read())
        except FileNotFoundError:
            return ""

    def wait_for(self, *phrases):
        """Waits until each phrase was spoken, in order, after what was heard
        so far; returns what was spoken meanwhile."""
        wanted = [normalised(phrase) for phrase in phrases]
        deadline = time.monotonic() + self.timeout
        while True:
            heard = self.text()
            position = self.position
            for phrase in wanted:
                found = heard.find(phrase, position)
                if found < 0:
                    break
                position = found + len(phrase)
            else:
                said = heard[self.position:position]
                self.position = position
                print(f"  Orca: {said}")
                return said
            if time.monotonic() > deadline:
                raise PickFailed(f"Orca did not say {' … '.join(wanted)!r} within {self.timeout} s; "
                                 f"it said {heard[self.position:]!r}")
            time.sleep(0.05)


def wait_until(what, ready, timeout, alive):
    deadline = time.monotonic() + timeout
    while not ready():
        if not alive():
            raise PickFailed(f"{what} ended before it was ready")
        if time.monotonic() > deadline:
            raise PickFailed(f"{what} was not ready within {timeout} s")
        time.sleep(0.05)


def xdotool(*arguments, env, timeout=30):
    try:
        result = subprocess.run(["xdotool", *arguments], env=env, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise PickFailed(f"xdotool {' '.join(arguments)} did not finish within {timeout} s") from None
    check(result.returncode == 0, f"xdotool {' '.join(arguments)} failed: {result.stderr.strip()}")
    return result.stdout.strip()


def orca_pick(heard, reader, env, host_window):
    def key(name):
        print(f"key {name}")
        xdotool("key", name, env=env)

    items = expected_items(env, INSTRUMENT)
    app = reader.wait_for("the host's application", lambda: reader.application("varn-host"))
    host = reader.wait_for("the host's window", lambda: reader.window(app, HOST_WINDOW))
    field = reader.descendant(host, "text", FIELD)
    check(field is not None, f"the host has no field {FIELD!r}")

    # What a window manager does when the user comes to the host's window.
    xdotool("windowfocus", "--sync", host_window, env=env)
    heard.wait_for(HOST_WINDOW)
    key("Tab")
    heard.wait_for("显示方式")
    key("Tab")
    heard.wait_for(FIELD, "text")
    key("Tab")
    heard.wait_for("选择检查项目…", "push button")

    key("space")
    heard.wait_for(f"{PICKER_WINDOW} dialog", "检查项目", "list", f"共 {len(items)} 项，已选 0 项")
    for index in range(3):
        key("Down")
        heard.wait_for(f"{items[index]} check box not checked")
    key("space")
    heard.wait_for("checked")
    key("Down")
    heard.wait_for(f"{items[3]} check box not checked")
    key("space")
    heard.wait_for("checked")
    key("Tab")
    heard.wait_for("确定 push button")
    key("Return")
    picked = ";".join(items[2:4])
    reader.wait_for("the picked names in the host's field", lambda: reader.text(field) == picked)
    reader.wait_for("the picker's window to close", lambda: not reader.shown(reader.window(app, PICKER_WINDOW)))
    print(f"field {FIELD!r} reads {picked!r}")

    # Again, with what the field names ticked, and cancelled.
    xdotool("windowfocus", "--sync", host_window, env=env)
    heard.wait_for("选择检查项目…", "push button")
    key("space")
    heard.wait_for(f"{PICKER_WINDOW} dialog", "检查项目", "list", f"共 {len(items)} 项，已选 2 项")
    key("Tab")
    heard.wait_for("确定 push button")
    key("Tab")
    heard.wait_for("取消 push button")
    key("Return")
    reader.wait_for("the picker's window to close", lambda: not reader.shown(reader.window(app, PICKER_WINDOW)))
    check(reader.text(field) == picked, f"the field reads {reader.text(field)!r} after Cancel, not {picked!r}")
    print(f"field {FIELD!r} still reads {picked!r}")


def write_speech_server_configuration(folder, transcript):
    os.makedirs(os.path.join(folder, "modules"))
    os.makedirs(os.path.join(folder, "log"))
    with open(os.path.join(folder, "speechd.conf"), "w", encoding="utf-8") as conf:
        conf.write(SPEECHD_CONF)
    with open(os.path.join(folder, "modules", "transcript.conf"), "w", encoding="utf-8") as conf:
        conf.write(TRANSCRIPT_MODULE.format(transcript=transcript))


def orca_environment(env, folder, socket):
    """Orca's environment: the speech server at socket, and a pgrep of its own in folder.

    Orca looks for other Orcas of the same user on the whole machine (with
    pgrep) and will not start beside one; this one is alone on its session's
    buses, so it is given a pgrep that finds none."""
    os.makedirs(folder)
    pgrep = os.path.join(folder, "pgrep")
    with open(pgrep, "w", encoding="utf-8") as shim:
        shim.write("#!/bin/sh\nexit 1\n")
    os.chmod(pgrep, 0o755)
    return dict(env, SPEECHD_ADDRESS=f"unix_socket:{socket}", PATH=f"{folder}:{env['PATH']}")


def main():
    options = parse_options(__doc__.splitlines()[0], timeout=60)

    session = read_session(options.state)
    for needed, package in ((ORCA, "orca"), (SPEECH_DISPATCHER, "speech-dispatcher"),
                            (GENERIC_MODULE, "speech-dispatcher"), (shutil.which("xdotool"), "xdotool")):
        if not needed or not os.path.exists(needed):
            skip(f"{needed or 'xdotool'} is not installed (Debian's package {package}, in scripts/packages.sh)")
    os.environ.update(session)

    with tempfile.TemporaryDirectory(prefix="varn-orca.") as home:
        # Nothing of the machine's settings, data, speech or providers takes part.
        env = dict(host_environment(home), HOME=home, LANG="C.UTF-8", GSETTINGS_BACKEND="memory")
        speech = os.path.join(home, "speech")
        socket = os.path.join(speech, "socket")
        transcript = os.path.join(home, "transcript.txt")
        write_speech_server_configuration(speech, transcript)
        heard = Transcript(transcript, options.timeout)
        processes = []

        def body():
            speechd = Process("speech-dispatcher",
                              [SPEECH_DISPATCHER, "--run-single", "--timeout", "0", "--config-dir", speech,
                               "--socket-path", socket, "--log-dir", os.path.join(speech, "log"),
                               "--pid-file", os.path.join(speech, "pid")],
                              env, os.path.join(home, "speech-dispatcher.log"))
            processes.append(speechd)
            wait_until("speech-dispatcher", lambda: os.path.exists(socket), options.timeout, speechd.running)
            orca = Process("orca", [ORCA, "--disable", "braille,braille-monitor",
                                    "--debug-file", os.path.join(home, "orca-debug.log")],
                           orca_environment(env, os.path.join(home, "bin"), socket), os.path.join(home, "orca.log"),
                           # Its handler of the signal runs only once its main loop wakes up.
                           grace=2)
            processes.append(orca)
            heard.wait_for("Screen reader on")
            check(orca.running(), "Orca ended after it started")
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
