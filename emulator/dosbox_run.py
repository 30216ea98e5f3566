"""Headless DOSBox runs: one boot runs a batch file T.BAT on a folder
mounted as drive C:, and everything comes back as files on that drive.
boot() runs Debian's DOSBox; node_boot() the DOSBox or DOSBox-X of the
npm package `emulators`, the page's, under Node.
The configuration (dosbox.conf) and the device names (dos_devices.txt)
are data files beside this one, which the web page's build reads too."""

import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))


def data_lines(name):
    """The lines of one of the data files here, less comments and blanks."""
    with open(os.path.join(HERE, name), encoding="ascii") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


# The names that DOSBox opens as devices, whatever the extension.
DOS_DEVICES = data_lines("dos_devices.txt")


def read(drive, name):
    """The bytes of file `name` that a run left on `drive`, or None."""
    path = os.path.join(drive, name)
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def glyphs(plane2, lines=16):
    """The first `lines` glyph bytes (16, or an EGA font's 14) of each of the
    256 32-byte slots of character generator block 0, from plane 2 as the
    PLANE2 and SCREEN helpers read it back."""
    return b"".join(plane2[c * 32:c * 32 + lines] for c in range(256))


def dosbox_conf(machine, cputype="auto", drive="."):
    """The configuration for one boot as `machine` with processor `cputype`
    and the host folder `drive` as C:."""
    values = {"@MACHINE@": machine, "@CPUTYPE@": cputype, "@DRIVE@": drive}
    text = "\n".join(data_lines("dosbox.conf")) + "\n"
    for key, value in values.items():
        text = text.replace(key, value)
    return text


def status_chain(result_file, label):
    """Batch lines that write the exit status of the last command to
    `result_file` as S0 to S5 (SX above 5). IF ERRORLEVEL only branches:
    DOSBox opens a line's redirection before it tests the IF. Labels are
    kept within the 8 characters that DOS reads."""
    lines = [f"if errorlevel 6 goto X{label}"]
    lines += [f"if errorlevel {s} goto E{label}_{s}" for s in range(5, 0, -1)]
    lines += [f"echo S0>{result_file}", f"goto D{label}"]
    for s in range(5, 0, -1):
        lines += [f":E{label}_{s}", f"echo S{s}>{result_file}", f"goto D{label}"]
    lines += [f":X{label}", f"echo SX>{result_file}", f":D{label}"]
    return lines


def boot(machine, drive, dosbox, cputype="auto", timeout=120):
    """Boots DOSBox as `machine` (with processor `cputype`) with `drive` as
    C: and runs C:\\T.BAT, which must end with EXIT. Raises
    subprocess.TimeoutExpired when DOSBox is still running after `timeout`
    seconds (a hung DOS)."""
    conf = os.path.join(os.path.dirname(os.path.abspath(drive)), f"{machine}-{cputype}.conf")
    with open(conf, "w", encoding="ascii") as f:
        f.write(dosbox_conf(machine, cputype, os.path.abspath(drive)))
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    subprocess.run([dosbox, "-conf", conf, "-exit"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=timeout, check=False)


# node_boot's exit statuses that are no result: the emulator trapped, or the
# batch did not end in time.
TRAPPED, TIMED_OUT = 3, 4


def node_boot(node, emulators, kind, cputype, drive, fetch, timeout=120):
    """One boot of a DOSBox of the npm package `emulators` under Node (kind
    "dosbox", the page's, or "dosbox-x"), through node_boot.js: runs
    C:\\T.BAT on `drive` and, once it has made C:\\DONE.TXT, writes the
    files named in `fetch` back. Returns the script's exit status and the
    first line it said."""
    run = subprocess.run([node, os.path.join(HERE, "node_boot.js"), os.path.abspath(emulators), kind, cputype,
                          drive, *fetch], capture_output=True, text=True, timeout=timeout, check=False)
    said = (run.stdout + run.stderr).strip().splitlines()
    return run.returncode, said[0] if said else ""
