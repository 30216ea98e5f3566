#!/usr/bin/env python3
"""Prints ./check's closing summary from a ctest run: how many tests of
each label passed (host, tool, ...; "other" for unlabelled tests), then
every line that a test printed starting with "SUMMARY: ", in test order.
Usage: check_summary.py BUILD_DIR JUNIT_XML

A test joins the summary by its CTest LABELS property, or by printing a
SUMMARY line; nothing here names a test."""

import json
import subprocess
import sys
import xml.etree.ElementTree as ET
from collections import Counter

PREFIX = "SUMMARY: "


def labels_by_test(build):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], capture_output=True, text=True,
                             check=True)
    labels = {}
    for test in json.loads(listing.stdout)["tests"]:
        found = [p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"]
        labels[test["name"]] = found[0][0] if found and found[0] else "other"
    return labels


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, junit = sys.argv[1:]
    labels = labels_by_test(build)
    passed, failed = Counter(), Counter()
    lines = []
    for case in ET.parse(junit).getroot().iter("testcase"):
        name = case.get("name")
        group = labels.get(name, "other")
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
