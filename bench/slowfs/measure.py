#!/usr/bin/env python3
"""measure.py: MP3 tag readers on a latency-injected mount, as whole processes.

  measure.py --tarvo [NAME=]PATH/TO/tarvo-cli ... [--window [NAME=]PATH/TO/mainwindow_export_run ...]
             [--delays 500,2000] [--runs 3] [--work DIR] [--only NAME,...] [--others]
             [--strace-delay 500] [--no-strace]

Each --tarvo (a build's tarvo-cli, named NAME, "tarvo-cli" without) is timed as
"NAME info --json DIR", "NAME info --json PATHS" and "NAME list DIR"; each --window (a build's
mainwindow_export_run) as "NAME export DIR", the window's Export list with auto size. Several
builds given at once take turns in every round, so the before and after of a change are
measured on the same machine at the same time. --others adds the other tag readers found on
PATH (mp3info, id3v2, id3tool, eyeD3, mutagen, kid3-cli).

Each run mounts slowfs afresh (a cold client: empty dentry, attribute and page caches), times
one reader over the 2,000-file tree with /usr/bin/time, reads the server's request counters and
unmounts. Rounds take the readers in turn, so a drift of the machine spreads over all of them.
Then strace -c -f counts each reader's system calls per file on the slow mount: the difference
between a 200-file and a 20-file run, over 180, so start-up costs drop out.
Prints a Markdown table and writes WORK/results.json.
"""
import argparse, json, os, re, shutil, statistics, subprocess, sys, time

here = os.path.dirname(os.path.abspath(__file__))
ap = argparse.ArgumentParser()
ap.add_argument("--tarvo", action="append", required=True)
ap.add_argument("--window", action="append", default=[])
ap.add_argument("--others", action="store_true")
ap.add_argument("--delays", default="500,2000")
ap.add_argument("--runs", type=int, default=3)
ap.add_argument("--work", default=os.path.join(os.environ.get("TMPDIR", "/tmp"), "slowfs-measure"))
ap.add_argument("--only", default="")
ap.add_argument("--strace-delay", type=int, default=500)
ap.add_argument("--no-strace", action="store_true")
ap.add_argument("--threads", type=int, default=16, help="threads of the parallel floor")
a = ap.parse_args()



def named(values, default):
    """NAME=PATH (or PATH alone, named default) for each value, in order."""
    out = []
    for v in values:
        name, _, path = v.rpartition("=") if "=" in v else (default, "", v)
        out.append((name, os.path.abspath(path)))
    return out


tarvos, windows = named(a.tarvo, "tarvo-cli"), named(a.window, "window")
work = os.path.abspath(a.work)
os.makedirs(work, exist_ok=True)
env = dict(os.environ, SLOWFS_BUILD=os.path.join(work, "build"), SLOWFS_RUN=os.path.join(work, "run"))
slowfs_sh = os.path.join(here, "slowfs.sh")
build = subprocess.run([slowfs_sh, "build"], env=env, check=True, capture_output=True, text=True).stdout.strip()
floor, slowfs_bin = os.path.join(build, "floor"), os.path.join(build, "slowfs")
tree = subprocess.run([os.path.join(here, "make_tree.sh"), os.path.join(work, "tree")],
                      check=True, capture_output=True, text=True).stdout.strip()
mnt = os.path.join(work, "mnt")
os.makedirs(mnt, exist_ok=True)
outdir = os.path.join(work, "out")
os.makedirs(outdir, exist_ok=True)
profile = os.path.join(work, "profile")  # an empty settings folder: every list default
os.makedirs(profile, exist_ok=True)
python3 = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable

rel = sorted(os.path.relpath(os.path.join(d, f), tree)
             for d, _, fs in os.walk(tree) for f in fs if f.endswith(".mp3"))
NFILES = len(rel)
albums = sorted({os.path.dirname(r) for r in rel})
per_album = {d: sum(1 for r in rel if os.path.dirname(r) == d) for d in albums}

MUTAGEN = ("import sys, mutagen\n"
           "for p in sys.argv[1:]:\n"
           "    f = mutagen.File(p)\n"
           "    t = f.tags if f is not None else None\n"
           "    print(p, f.info.length if f else None, f.info.bitrate if f else None,\n"
           "          t.get('TIT2') if t is not None and hasattr(t, 'get') else None)\n")


def kid3_script(root, dirs):
    """One kid3-cli per album folder, stepping through its files: select first/next, get."""
    lines = ["#!/bin/sh"]
    for d in dirs:
        steps = ["-c 'select first' -c get"] + ["-c 'select next' -c get"] * (per_album[d] - 1)
        lines.append("kid3-cli %s '%s' || exit 1" % (" ".join(steps), os.path.join(root, d).replace("'", "'\\''")))
    return "\n".join(lines) + "\n"


MP3INFO_FMT = "%f|%a|%t|%l|%y|%G|%n|%v|%L|%r|%Q|%o|%S\\n"


def readers(root, files, dirs, tops):
    """name -> (argv, how a file shows in the output). files: paths; dirs: album folders;
    tops: the folders given to the readers that walk (the mount itself for the whole tree)."""
    paths = [os.path.join(root, f) for f in files]
    ks = os.path.join(work, "kid3-%d.sh" % len(files))
    open(ks, "w").write(kid3_script(root, dirs))
    r = {
        "floor": ([floor] + paths, r"\.mp3 "),
        "floor-par%d" % a.threads: ([floor, "-j", str(a.threads)] + paths, r"\.mp3 "),
        "floor-walk": ([floor] + sum((["-r", t] for t in tops), []), r"\.mp3 "),
        "floor-par%d-walk" % a.threads: ([floor, "-j", str(a.threads)] + sum((["-r", t] for t in tops), []), r"\.mp3 "),
        "floor-par%d-pwalk" % a.threads: ([floor, "-j", str(a.threads)] + sum((["-p", t] for t in tops), []), r"\.mp3 "),
    }
    for name, cli in tarvos:
        r[name + " info --json DIR"] = ([cli, "info", "--json"] + tops, r'"path":')
        r[name + " info --json PATHS"] = ([cli, "info", "--json"] + paths, r'"path":')
        r[name + " list DIR"] = ([cli, "list", "-i" + profile] + tops, r"\.mp3 ")
    for name, runner in windows:
        if len(tops) == 1:  # the window loads one path
            r[name + " export DIR"] = ([runner] + tops, r"\.mp3 ")
    r.update({
        "find": (["find"] + tops + ["-name", "*.mp3"], r"\.mp3$"),
        "mp3info": (["mp3info", "-p", MP3INFO_FMT.replace("\\n", "\n")] + paths, r"\.mp3\|"),
        "id3v2 -l": (["id3v2", "-l"] + paths, r"^id3v1 tag info for "),
        "id3tool": (["id3tool"] + paths, r"^Filename: "),
        "eyeD3": (["eyeD3", "--no-color"] + paths, r"^Time: "),
        "mutagen": ([python3, "-c", MUTAGEN] + paths, r"\.mp3 "),
        "kid3-cli": (["sh", ks], r"^File: "),
    })
    others = {"mp3info": "mp3info", "id3v2 -l": "id3v2", "id3tool": "id3tool", "eyeD3": "eyeD3",
              "mutagen": None, "kid3-cli": "kid3-cli"}
    for n, program in others.items():
        mutagen_missing = program is None and subprocess.run(
            [python3, "-c", "import mutagen"], capture_output=True).returncode != 0
        if not a.others or mutagen_missing or (program and not shutil.which(program)):
            del r[n]
    return r


def up(delay):
    subprocess.run([slowfs_sh, "up", str(delay), mnt, tree], env=env, check=True, capture_output=True)


def down():
    subprocess.run([slowfs_sh, "down", mnt], env=env, check=True, capture_output=True)


def server_stats():
    key = os.path.realpath(mnt).replace("/", "_")
    out = subprocess.run([slowfs_bin, "--stats", os.path.join(env["SLOWFS_RUN"], key + ".stats")],
                         check=True, capture_output=True, text=True).stdout
    return {k: float(v) for k, v in (l.split() for l in out.splitlines())}


def timed(argv, out_path):
    tfile = os.path.join(work, "time.txt")
    with open(out_path, "w") as out:
        t0 = time.perf_counter()
        p = subprocess.run(["/usr/bin/time", "-f", "%e %U %S %M", "-o", tfile, "--"] + argv,
                           stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, cwd=work)
        wall = time.perf_counter() - t0
    e, u, s, m = open(tfile).read().split()[-4:]
    return {"wall": wall, "time_e": float(e), "user": float(u), "sys": float(s), "maxrss_kb": int(m),
            "status": p.returncode}


def seen(out_path, pattern):
    rx = re.compile(pattern)
    with open(out_path, errors="replace") as f:
        return sum(1 for l in f if rx.search(l))


only = [x for x in a.only.split(",") if x]
R = readers(mnt, rel, albums, [mnt])
names = [n for n in R if not only or n in only]
# warm each reader's program and libraries from the local disk, off the clock
local = readers(tree, rel[:20], albums[:1], [os.path.join(tree, albums[0])])
for n in names:
    subprocess.run(local[n][0], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=work)

results = {"files": NFILES, "albums": len(albums), "runs": a.runs, "delays": {}}
for delay in [int(x) for x in a.delays.split(",")]:
    per = {n: [] for n in names}
    for rnd in range(a.runs):
        for n in names:
            up(delay)
            try:
                out_path = os.path.join(outdir, "%s.%d.txt" % (n.replace(" ", "_"), delay))
                r = timed(R[n][0], out_path)
                r["server"] = server_stats()
                r["seen"] = seen(out_path, R[n][1])
            finally:
                down()
            per[n].append(r)
            print("delay %5d us  round %d  %-16s %8.3f s  status %d  files seen %d  requests %d  in flight max %d"
                  % (delay, rnd + 1, n, r["wall"], r["status"], r["seen"], r["server"].get("requests", 0),
                     r["server"].get("inflight_max", 0)), flush=True)
    results["delays"][delay] = per

strace = {}
if not a.no_strace and shutil.which("strace"):
    small_files = [r for r in rel if os.path.dirname(r) == albums[0]]
    artists = sorted({r.split(os.sep)[0] for r in rel})[:2]
    big_files = [r for r in rel if r.split(os.sep)[0] in artists]
    big_dirs = [d for d in albums if d.split(os.sep)[0] in artists]
    sets = {
        len(small_files): readers(mnt, small_files, albums[:1], [os.path.join(mnt, albums[0])]),
        len(big_files): readers(mnt, big_files, big_dirs, [os.path.join(mnt, x) for x in artists]),
    }
    for n in names:
        if any(n not in rs for rs in sets.values()):
            continue  # the window loads one path
        counts = {}
        for size, rs in sets.items():
            sfile = os.path.join(work, "strace.txt")
            up(a.strace_delay)
            try:
                before = server_stats()
                subprocess.run(["strace", "-f", "-c", "-o", sfile, "--"] + rs[n][0], cwd=work,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
                after = server_stats()
            finally:
                down()
            calls = {}
            for line in open(sfile):
                f = line.split()
                if len(f) >= 5 and f[0][0].isdigit() and not line.lstrip().startswith("100.00"):
                    calls[f[-1]] = int(f[3])
            counts[size] = {"syscalls": calls,
                            "server": {k: after[k] - before.get(k, 0) for k in after if k.startswith("op.") or k == "requests"}}
        lo, hi = sorted(counts)
        span = hi - lo
        names_all = set(counts[lo]["syscalls"]) | set(counts[hi]["syscalls"])
        strace[n] = {
            "files": [lo, hi],
            "syscalls_per_file": {s: (counts[hi]["syscalls"].get(s, 0) - counts[lo]["syscalls"].get(s, 0)) / span
                                  for s in sorted(names_all)},
            "server_per_file": {k: (counts[hi]["server"].get(k, 0) - counts[lo]["server"].get(k, 0)) / span
                                for k in sorted(set(counts[lo]["server"]) | set(counts[hi]["server"]))},
        }
        print("strace %-16s %s" % (n, json.dumps({k: round(v, 2) for k, v in strace[n]["syscalls_per_file"].items() if abs(v) >= 0.05})), flush=True)
results["strace"] = strace
json.dump(results, open(os.path.join(work, "results.json"), "w"), indent=1)

# the table
FS = {"open": ("open", "openat", "openat2", "creat"),
      "stat": ("stat", "lstat", "fstat", "newfstatat", "statx", "fstatat64"),
      "read": ("read", "pread64", "readv", "preadv", "preadv2"),
      "seek": ("lseek", "_llseek"),
      "getdents": ("getdents", "getdents64"),
      "close": ("close",),
      "access": ("access", "faccessat", "faccessat2"),
      "xattr": ("getxattr", "lgetxattr", "fgetxattr", "listxattr", "llistxattr", "flistxattr"),
      "ioctl": ("ioctl",)}


def round_trips(sv):
    """requests that wait for the delay: all but closes and the kinds exempted by nodelay
    (forgets are never counted in requests)"""
    if "round_trips" in sv:
        return sv["round_trips"]
    free = {"flush", "release", "releasedir"} | {k[8:] for k in sv if k.startswith("nodelay.")}
    if sv.get("delay_close"):
        free -= {"flush", "release", "releasedir"}
    return sv.get("requests", 0) - sum(sv.get("op." + k, 0) for k in free)


def med(rs, k="wall"):
    return statistics.median(r[k] for r in rs)


print()
for delay, per in results["delays"].items():
    fl = per.get("floor")
    fp = per.get("floor-par%d" % a.threads)
    print("### %d us a request (%d files, median of %d cold-mount runs)" % (delay, NFILES, a.runs))
    print("| reader | s | files/s | x floor | x par. floor | round trips/file | seen |")
    print("|---|---|---|---|---|---|---|")
    for n in names:
        rs = per[n]
        m = med(rs)
        req = statistics.median(round_trips(r["server"]) for r in rs) / NFILES
        print("| %s | %.2f | %.0f | %s | %s | %.2f | %d |" % (
            n, m, NFILES / m, "%.2f" % (m / med(fl)) if fl else "-", "%.2f" % (m / med(fp)) if fp else "-",
            req, min(r["seen"] for r in rs)))
    print()
if strace:
    print("### per file on the slow mount (strace -c -f: %s-file run minus %s-file run)" % tuple(reversed(next(iter(strace.values()))["files"])))
    print("| reader | " + " | ".join(FS) + " | all syscalls | server requests (delayed kinds) |")
    print("|---|" + "---|" * (len(FS) + 2))
    for n, s in strace.items():
        pf = s["syscalls_per_file"]
        cells = ["%.2f" % sum(pf.get(c, 0) for c in FS[g]) for g in FS]
        sv = s["server_per_file"]
        kinds = ", ".join("%s %.2f" % (k[3:], v) for k, v in sv.items() if k.startswith("op.") and abs(v) >= 0.01
                          and k not in ("op.flush", "op.release", "op.releasedir", "op.forget"))
        print("| %s | %s | %.1f | %s |" % (n, " | ".join(cells), sum(pf.values()), kinds))
