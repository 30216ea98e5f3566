"""glyphset-font's command line run many times in one process, by
tool_batch (tests/tool_batch.cpp): the sanitised tool's start-up and
leak check once, not at every run."""
import os
import subprocess


class Batch:
    """One tool_batch process: run(arguments) gives (status, stderr) of
    glyphset-font with those arguments."""

    def __init__(self, path):
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def run(self, arguments):
        self.proc.stdin.write(b"".join(os.fsencode(a) + b"\0" for a in arguments) + b"\0")
        self.proc.stdin.flush()
        header = self.proc.stdout.readline()
        if not header:
            raise RuntimeError("tool_batch ended, status %s (its report is above)" % self.proc.wait())
        status, length = map(int, header.split())
        return status, self.proc.stdout.read(length).decode("utf-8", "replace")

    def close(self):
        """tool_batch's own status: the leak check's verdict on every run."""
        self.proc.stdin.close()
        return self.proc.wait()
