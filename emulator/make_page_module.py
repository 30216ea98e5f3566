#!/usr/bin/env python3
"""Writes the web page's module of DOSBox data, made from the same files
and the same status chain as every other run: the configuration template
(dosbox.conf, with @MACHINE@ left for the page to fill), the batch lines
that write GLYPHSET's exit status to STATUS.TXT, and the names DOSBox opens
as devices. Usage: make_page_module.py OUT.js"""

import json
import sys

from dosbox_run import DOS_DEVICES, dosbox_conf, status_chain


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    module = [
        "// Made by the build from emulator/ (dosbox.conf, dosbox_run.py, dos_devices.txt); do not edit.",
        f"export const DOSBOX_CONF = {json.dumps(dosbox_conf('@MACHINE@'))};",
        f"export const STATUS_LINES = {json.dumps(status_chain('STATUS.TXT', 'G'))};",
        f"export const DOS_DEVICES = {json.dumps(DOS_DEVICES)};",
    ]
    with open(sys.argv[1], "w", encoding="ascii") as f:
        f.write("\n".join(module) + "\n")


if __name__ == "__main__":
    main()
