"""Headless DOSBox runs: one boot runs a batch file T.BAT on a folder
mounted as drive C:, and everything comes back as files on that drive."""

import os
import subprocess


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
    with open(conf, "w") as f:
        f.write(f"""[sdl]
output=surface
[dosbox]
machine={machine}
memsize=4
[cpu]
core=normal
cputype={cputype}
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "{os.path.abspath(drive)}"
c:
T.BAT
""")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    subprocess.run([dosbox, "-conf", conf, "-exit"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=timeout, check=False)
