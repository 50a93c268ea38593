#!/usr/bin/env python3
"""Sets each number of the level data to an extreme value in turn and runs
the game on the result, to show that bad numbers are refused cleanly or
played cleanly and never crash the game.

For every number of every JSON file under the data folder (the controls
and the engine demo included) and each of the values 1e300, -1e300, 1e30,
-1 and 0, a copy of the data with that one number changed is played
headless by the bot three times: from the first level, from the first boss
level (the bosses' fields) and from level 21, where all nine monster kinds
enter. Each run is one of:
  refusal  exit 2 with one line on standard error (notes aside)
  clean    exit 0, no error line, every position in the state dump finite
  failure  anything else: a crash or abort, a timeout, an error line, a
           non-finite position, or a refusal of more than one line
The counts are printed at the end, with every failure.

    python3 scripts/mutation_sweep.py [--arena build/release/arena] [--data data]
        [--seconds 30] [--jobs N] [--only TEXT] [--values 1e300,-1e300,1e30,-1,0]
        [--show-refusals]

Not part of CI: a full sweep runs thousands of games.
"""
import argparse
import concurrent.futures
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

VALUES = ["1e300", "-1e300", "1e30", "-1", "0"]


def numbers(value, path=()):
    """Yields the JSON path of every number (not bool) in value."""
    if isinstance(value, bool):
        return
    if isinstance(value, (int, float)):
        yield path
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from numbers(v, path + (i,))
    elif isinstance(value, dict):
        for k, v in value.items():
            yield from numbers(v, path + (k,))


def set_at(value, path, new):
    for p in path[:-1]:
        value = value[p]
    value[path[-1]] = new


def path_text(path):
    out = ""
    for p in path:
        out += "[%d]" % p if isinstance(p, int) else ("." + p if out else p)
    return out


def dump(value):
    # Python writes 1e300 as 1e+300, which JSON reads; inf never appears.
    return json.dumps(value, indent=1)


def finite_positions(state_file):
    try:
        with open(state_file) as f:
            state = json.load(f)
    except (OSError, ValueError):
        return False, "no readable state dump"
    for o in state.get("objects", []):
        for v in o.get("position", []):
            if v is None or not math.isfinite(v):
                return False, "non-finite position of %s" % o.get("name")
    return True, ""


def run_case(args, root, rel, path, value, runs):
    """Plays one mutation; returns (kind, detail)."""
    work = tempfile.mkdtemp(prefix="sweep_")
    try:
        data = os.path.join(work, "data")
        shutil.copytree(root, data, symlinks=False)
        target = os.path.join(data, rel)
        with open(target) as f:
            doc = json.load(f)
        set_at(doc, path, json.loads(value))
        with open(target, "w") as f:
            f.write(dump(doc))
        for extra in runs:
            state = os.path.join(work, "state.json")
            if os.path.exists(state):
                os.remove(state)
            cmd = [args.arena, "--headless", "--data", data, "--seed", "1", "--seconds", str(args.seconds),
                   "--state", state, "--log", os.devnull] + extra
            try:
                p = subprocess.run(cmd, capture_output=True, text=True, timeout=args.timeout)
            except subprocess.TimeoutExpired:
                return "failure", "timeout (%s)" % " ".join(extra)
            lines = [l for l in p.stderr.splitlines() if l and not l.startswith("note:") and not l.startswith("seed:")]
            if p.returncode == 2:
                if len(lines) == 1:
                    return "refusal", lines[0]
                return "failure", "refusal of %d lines: %s" % (len(lines), " | ".join(lines[:3]))
            if p.returncode != 0:
                return "failure", "exit %d (%s): %s" % (p.returncode, " ".join(extra), " | ".join(lines[-3:]))
            errors = [l for l in lines if l.startswith("error:")]
            if errors:
                return "failure", "error lines (%s): %s" % (" ".join(extra), " | ".join(errors[:3]))
            ok, why = finite_positions(state)
            if not ok:
                return "failure", why + " (%s)" % " ".join(extra)
        return "clean", ""
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--arena", default="build/release/arena")
    ap.add_argument("--data", default="data")
    ap.add_argument("--seconds", type=float, default=30)
    ap.add_argument("--timeout", type=float, default=120)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", action="append", default=[], help="files or paths containing TEXT")
    ap.add_argument("--values", default=",".join(VALUES))
    ap.add_argument("--show-refusals", action="store_true", help="print each refusal's line too")
    args = ap.parse_args()
    values = args.values.split(",")

    cases = []
    for base, _, files in os.walk(args.data):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            full = os.path.join(base, name)
            rel_to_data = os.path.relpath(full, args.data)
            # The demo is a data folder of its own, played without the bot.
            if rel_to_data.startswith("demo" + os.sep):
                root, rel = os.path.join(args.data, "demo"), os.path.relpath(full, os.path.join(args.data, "demo"))
                runs = [[]]
            else:
                root, rel = args.data, rel_to_data
                runs = [["--bot"], ["--bot", "--start-level", "10"], ["--bot", "--start-level", "21"]]
            with open(full) as f:
                doc = json.load(f)
            for path in numbers(doc):
                where = rel_to_data + ":" + path_text(path)
                if args.only and not any(t in where for t in args.only):
                    continue
                for v in values:
                    cases.append((root, rel, path, v, runs, where))

    print("%d numbers, %d runs of mutations" % (len(cases) // len(values), len(cases)), flush=True)
    counts = {"refusal": 0, "clean": 0, "failure": 0}
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(run_case, args, root, rel, path, v, runs): (where, v)
                   for root, rel, path, v, runs, where in cases}
        for i, fut in enumerate(concurrent.futures.as_completed(futures), 1):
            where, v = futures[fut]
            kind, detail = fut.result()
            counts[kind] += 1
            if kind == "refusal" and args.show_refusals:
                print("REFUSAL %s = %s: %s" % (where, v, detail), flush=True)
            if kind == "failure":
                failures.append("%s = %s: %s" % (where, v, detail))
                print("FAILURE %s = %s: %s" % (where, v, detail), flush=True)
            if i % 250 == 0:
                print("... %d of %d" % (i, len(cases)), flush=True)
    print("refusal %d, clean %d, failure %d" % (counts["refusal"], counts["clean"], counts["failure"]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
