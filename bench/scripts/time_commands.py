#!/usr/bin/env python3
"""Times whole commands the same way: each runs as its own process with its output thrown
away, the commands taking turns in every round (so that a change in the machine's load falls
on all of them alike), after one warm-up round. Prints the median milliseconds of each
command, one per line, in the order given.

    time_commands.py [--min] ROUNDS COMMAND [ARGUMENT...] [-- COMMAND [ARGUMENT...]]...

--min prints the fastest round of each command instead: on a machine whose load comes and
goes, the round least disturbed by it.

An argument @FILE stands for the lines of FILE, one argument each (thousands of paths).
"""
import statistics
import subprocess
import sys
import time


def expanded(word):
    if word.startswith("@"):
        with open(word[1:], encoding="utf-8", errors="surrogateescape") as lines:
            return [line.rstrip("\n") for line in lines]
    return [word]


def split_commands(words):
    commands, current = [], []
    for word in words:
        if word == "--":
            commands.append(current)
            current = []
        else:
            current.extend(expanded(word))
    commands.append(current)
    return [c for c in commands if c]


def run(command):
    start = time.perf_counter_ns()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return (time.perf_counter_ns() - start) / 1e6


def main():
    words = sys.argv[1:]
    statistic = statistics.median
    if words and words[0] == "--min":
        statistic = min
        words = words[1:]
    rounds = int(words[0])
    commands = split_commands(words[1:])
    for command in commands:
        run(command)
    times = [[] for _ in commands]
    for _ in range(rounds):
        for i, command in enumerate(commands):
            times[i].append(run(command))
    for t in times:
        print("%.1f" % statistic(t))


if __name__ == "__main__":
    main()
