"""The command line the tool's test scripts share: --tool PATH, then unittest's own."""
import argparse
import os
import sys


def tool_and_unittest_argv():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True, help="the glyphset-font executable")
    args, rest = parser.parse_known_args()
    return os.path.abspath(args.tool), [sys.argv[0]] + rest
