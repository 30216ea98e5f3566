#!/usr/bin/env python3
"""best_time.py RUNS COMMAND...: runs COMMAND RUNS times and prints the best
wall-clock time and the best processor time (user and system, the
command's own) in seconds, for the benchmarks beside it. On a loaded
machine the processor time is the steadier of the two."""
import resource
import subprocess
import sys
import time


def main():
    runs, command = int(sys.argv[1]), sys.argv[2:]
    best_wall = best_cpu = None
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        best_wall = wall if best_wall is None else min(best_wall, wall)
        best_cpu = cpu if best_cpu is None else min(best_cpu, cpu)
    print("%.4f %.4f" % (best_wall, best_cpu))


if __name__ == "__main__":
    main()
