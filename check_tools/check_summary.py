#!/usr/bin/env python3
"""Prints ./check's closing summary from a ctest run: how many tests of
each group passed, then every line that a test printed starting with
"SUMMARY: ", in test order. A test's group is its first CTest label (host,
tool, dos, ...); a test without a label is counted by the folder whose
CMakeLists.txt adds it, or whose test program found it, or as "other" at
the top. Nothing here names a test.
Usage: check_summary.py SOURCE_DIR BUILD_DIR JUNIT_XML"""

import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ET
from collections import Counter

PREFIX = "SUMMARY: "


def groups_by_test(source, build):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], capture_output=True, text=True,
                             check=True)
    tests = json.loads(listing.stdout)
    graph = tests["backtraceGraph"]
    groups = {}
    for test in tests["tests"]:
        labels = [p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"]
        if labels and labels[0]:
            groups[test["name"]] = labels[0][0]
            continue
        if "backtrace" in test:
            folder = os.path.relpath(os.path.dirname(graph["files"][graph["nodes"][test["backtrace"]]["file"]]), source)
        else:  # a test found in a test program (gtest_discover_tests): its program's folder
            folder = os.path.relpath(os.path.dirname(test["command"][0]), build)
        groups[test["name"]] = "other" if folder == "." or folder.startswith("..") else folder
    return groups


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, build, junit = sys.argv[1:]
    groups = groups_by_test(source, build)
    passed, failed = Counter(), Counter()
    lines = []
    for case in ET.parse(junit).getroot().iter("testcase"):
        name = case.get("name")
        group = groups.get(name, "other")
        (passed if case.get("status") == "run" and case.find("failure") is None else failed)[group] += 1
        out = case.findtext("system-out") or ""
        lines += [line[len(PREFIX):] for line in out.splitlines() if line.startswith(PREFIX)]

    print("Summary:")
    rank = {"host": 0, "tool": 1, "dos": 2}
    order = sorted(set(passed) | set(failed), key=lambda g: (g == "other", rank.get(g, 3), g))
    for group in order:
        text = f"  {group} tests: {passed[group]} passed"
        if failed[group]:
            text += f", {failed[group]} FAILED"
        print(text)
    for line in lines:
        print(f"  {line}")


if __name__ == "__main__":
    main()
