# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
"""Orca in the session that atspi-session.sh set up, and what it says.

A speech-dispatcher of its own whose only output module writes what it is
given to speak to a transcript, Orca (Debian's orca) speaking through it, and
keys typed as a user's keys are (xdotool, through XTEST).
"""

import os
import shutil
import subprocess
import time
import unicodedata

from e2esession import PickFailed, Process, check, host_environment, skip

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


def skip_unless_installed():
    """A skip when Orca, speech-dispatcher or xdotool is missing."""
    for needed, package in ((ORCA, "orca"), (SPEECH_DISPATCHER, "speech-dispatcher"),
                            (GENERIC_MODULE, "speech-dispatcher"), (shutil.which("xdotool"), "xdotool")):
        if not needed or not os.path.exists(needed):
            skip(f"{needed or 'xdotool'} is not installed (Debian's package {package}, in scripts/packages.sh)")


def environment(home):
    """The environment of Orca and of the host, in folder home: nothing of
    the machine's settings, data, speech or providers takes part."""
    return dict(host_environment(home), HOME=home, LANG="C.UTF-8", GSETTINGS_BACKEND="memory")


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
            time.sleep(0.01)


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


def key(name, env):
    print(f"key {name}")
    xdotool("key", name, env=env)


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


def start_orca(env, home, heard, processes):
    """Starts the speech server, writing to the transcript heard, and Orca,
    with their files in folder home, adding them to processes; returns once
    Orca is on."""
    timeout = heard.timeout
    speech = os.path.join(home, "speech")
    socket = os.path.join(speech, "socket")
    write_speech_server_configuration(speech, heard.path)
    speechd = Process("speech-dispatcher",
                      [SPEECH_DISPATCHER, "--run-single", "--timeout", "0", "--config-dir", speech,
                       "--socket-path", socket, "--log-dir", os.path.join(speech, "log"),
                       "--pid-file", os.path.join(speech, "pid")],
                      env, os.path.join(home, "speech-dispatcher.log"))
    processes.append(speechd)
    wait_until("speech-dispatcher", lambda: os.path.exists(socket), timeout, speechd.running)
    orca = Process("orca", [ORCA, "--disable", "braille,braille-monitor",
                            "--debug-file", os.path.join(home, "orca-debug.log")],
                   orca_environment(env, os.path.join(home, "bin"), socket), os.path.join(home, "orca.log"),
                   # Its handler of the signal runs only once its main loop wakes up.
                   grace=2)
    processes.append(orca)
    heard.wait_for("Screen reader on")
    check(orca.running(), "Orca ended after it started")
