#!/usr/bin/env python3
"""Times tarvo-cli tag, strip and rename of two builds over the same tree of 10,000 files with
titles of their own, as whole processes: the command as BEFORE runs it, and as AFTER plans it
(--dry-run) and runs it. Every timed command works on a fresh copy of the tree (copied before
the clock starts); the builds take turns in every round. Prints one line a command:

    COMMAND BEFORE_MS PLAN_MS PLAN_AND_RUN_MS        (medians, or the fastest with --min)

    time_plans.py [--min] ROUNDS BEFORE_BUILD AFTER_BUILD WORK_DIR
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

FILES = 10000
FOLDERS = 100
SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "data",
                      "tag_v11_track.mp3")


def make_pristine(path):
    """FILES copies of the sample, each with a title of its own in its ID3v1 tag."""
    if os.path.isdir(path):
        return
    with open(SAMPLE, "rb") as sample:
        audio = sample.read()[:-128]
        tag = bytearray(open(SAMPLE, "rb").read()[-128:])
    for i in range(FILES):
        folder = os.path.join(path, "Album %02d" % (i % FOLDERS))
        os.makedirs(folder, exist_ok=True)
        title = ("Song %05d" % i).encode().ljust(30, b"\0")
        tag[3:33] = title
        with open(os.path.join(folder, "Track %05d.mp3" % i), "wb") as out:
            out.write(audio + bytes(tag))


def fresh_copy(pristine, work):
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(pristine, work)
    return work


def timed(command):
    start = time.perf_counter_ns()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return (time.perf_counter_ns() - start) / 1e6


def main():
    words = sys.argv[1:]
    statistic = statistics.median
    if words and words[0] == "--min":
        statistic = min
        words = words[1:]
    rounds, before, after, work = int(words[0]), words[1], words[2], words[3]
    pristine = os.path.join(work, "pristine")
    make_pristine(pristine)
    tree = os.path.join(work, "tree")
    commands = {
        "tag": lambda r: ["tag", "--artist", "Everyone %d" % r],
        "strip": lambda r: ["strip"],
        "rename": lambda r: ["rename", "--template", "$T"],
    }
    for name, words_of in commands.items():
        times = {"before": [], "plan": [], "run": []}
        for r in range(rounds + 1):  # the first round warms the caches and is not counted
            runs = {
                "before": [before + "/bin/tarvo-cli"] + words_of(r),
                "plan": [after + "/bin/tarvo-cli"] + words_of(r) + ["--dry-run"],
                "run": [after + "/bin/tarvo-cli"] + words_of(r),
            }
            for kind, command in runs.items():
                ms = timed(command + [fresh_copy(pristine, tree)])
                if r > 0:
                    times[kind].append(ms)
        print(name, " ".join("%.1f" % statistic(times[k]) for k in ("before", "plan", "run")))
    shutil.rmtree(tree, ignore_errors=True)


if __name__ == "__main__":
    main()
