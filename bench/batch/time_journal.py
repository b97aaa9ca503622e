#!/usr/bin/env python3
"""Times tarvo-cli tag over a tree of 10,000 files (titles of their own, in 100 folders) with
the undo journal kept and with it switched off (a profile whose Extras/Journal is off), as
whole processes of one build on the same file system: every timed run works on a fresh copy
of the tree (copied before the clock starts) and begins with an empty journal
(XDG_STATE_HOME in WORK_DIR); the two take turns in every round. Prints the medians (or the
fastest with --min) and their ratio:

    JOURNAL_OFF_MS JOURNAL_ON_MS RATIO

    time_journal.py [--min] ROUNDS BUILD WORK_DIR
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

from time_plans import FILES, fresh_copy, make_pristine


def timed(command, environment):
    start = time.perf_counter_ns()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False,
                   env=environment)
    return (time.perf_counter_ns() - start) / 1e6


def main():
    words = sys.argv[1:]
    statistic = statistics.median
    if words and words[0] == "--min":
        statistic = min
        words = words[1:]
    rounds, build, work = int(words[0]), words[1], words[2]
    pristine = os.path.join(work, "pristine")
    make_pristine(pristine)
    state = os.path.join(work, "state")
    off = os.path.join(work, "journal-off")
    os.makedirs(off, exist_ok=True)
    with open(os.path.join(off, "tarvo.ini"), "w") as profile:
        profile.write("[Extras]\nJournal=#00000000\n")
    on = os.path.join(work, "journal-on")  # no profile there: the journal kept, as at first
    os.makedirs(on, exist_ok=True)
    environment = dict(os.environ, XDG_STATE_HOME=state)
    cli = os.path.join(build, "bin", "tarvo-cli")
    times = {off: [], on: []}
    for round_ in range(rounds + 1):
        for profile in (off, on):
            tree = fresh_copy(pristine, os.path.join(work, "tree"))
            shutil.rmtree(state, ignore_errors=True)
            command = [cli, "tag", "-i" + profile, "--artist", "Everyone %d" % round_, tree]
            elapsed = timed(command, environment)
            if round_ > 0:  # the first round warms the caches
                times[profile].append(elapsed)
    a, b = statistic(times[off]), statistic(times[on])
    print("%.1f %.1f %.2f" % (a, b, b / a))


if __name__ == "__main__":
    main()
