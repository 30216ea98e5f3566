"""The start of a test script that reads the tracked tree: its --source
argument, and whether that folder is a git checkout (a source tarball is
not, and such a test then has nothing to read)."""

import argparse
import subprocess
from pathlib import Path


def checkout_source(description):
    """Parses --source DIR; returns the folder, or None (after saying the
    test is skipped) when it is not a git checkout."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--source", type=Path, required=True)
    source = parser.parse_args().source
    if subprocess.run(["git", "-C", str(source), "rev-parse", "HEAD"], capture_output=True).returncode != 0:
        print("skipped: the source is not a git checkout")
        return None
    return source
