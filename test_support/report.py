"""The end of a test script's run: each failure on a line of its own, then
the summary line, and the exit status that CTest reads."""


def report(failures, summary):
    """Prints `failures` and `summary`; returns 1 if there are failures."""
    for failure in failures:
        print("FAIL", failure)
    print(summary)
    return 1 if failures else 0
