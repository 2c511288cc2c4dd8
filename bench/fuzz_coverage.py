#!/usr/bin/env python3
"""How a fuzzer's coverage grows: runs it for SECONDS from the seeds, and
from a corpus when one is named (new inputs are written into it, as the
test suite's run writes into its own), and prints the second of the run at
which the edges it covers (libFuzzer's cov:) or its features (ft:) last grew,
where it started (INITED) and where it ended (DONE), and when it had 99% of
the features it ended with.

  fuzz_coverage.py FUZZER SEEDS SECONDS [CORPUS]

The fuzzers are built by the fuzz preset (cmake --preset fuzz && cmake
--build --preset fuzz): build-fuzz/bin/jump_list_fuzz and picture_fuzz, their
seeds in tests/fuzz/.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

COUNTS = re.compile(r"#\d+\s+(\w+)\s+cov: (\d+) ft: (\d+)")


def main(arguments):
    if len(arguments) not in (3, 4):
        sys.exit(__doc__)
    fuzzer, seeds, seconds = arguments[:3]
    with tempfile.TemporaryDirectory() as scratch:
        corpus = arguments[3] if len(arguments) == 4 else os.path.join(scratch, "corpus")
        os.makedirs(corpus, exist_ok=True)
        start = time.monotonic()
        run = subprocess.Popen([fuzzer, f"-max_total_time={seconds}", "-timeout=10", "-rss_limit_mb=2048",
                                f"-artifact_prefix={scratch}/", corpus, seeds],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace")
        points = []
        for line in run.stderr:
            found = COUNTS.search(line)
            if found:
                points.append((time.monotonic() - start, found.group(1), int(found.group(2)), int(found.group(3))))
        if run.wait() != 0:
            sys.exit(f"fuzz_coverage.py: the fuzzer ended with status {run.returncode}; its input is in {scratch}")
    inited = next(point for point in points if point[1] == "INITED")
    done = next(point for point in points if point[1] == "DONE")
    edges = next(point for point in points if point[2] == done[2])
    features = next(point for point in points if point[3] == done[3])
    most = next(point for point in points if point[3] >= 0.99 * done[3])
    print(f"{os.path.basename(fuzzer)}, {seconds} s from {'the seeds' if len(arguments) == 3 else corpus}: "
          f"started at cov {inited[2]} ft {inited[3]}, ended at cov {done[2]} ft {done[3]}; "
          f"its last edge at {edges[0]:.1f} s, its last feature at {features[0]:.1f} s, "
          f"99% of its features at {most[0]:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
