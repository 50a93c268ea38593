#!/usr/bin/env python3
"""The soak's driver (scripts/soak.sh builds the sanitizer build and runs it).

The bot plays headless runs of the sanitizer build of `arena`, over several
seeds and start levels, for a budget of wall-clock minutes. Every figure is
read from what the game writes: its log (--log), its platform errors and
the sanitizers' reports (standard error), and its state dump at exit
(--state). Purchases are read from the trader's stocks and buttons in a
dump taken while it stands: at exit, or by replaying the run's recording
(--record, then --input) up to the step before the level after the boss
loads. A replay must write the same log lines as its run did. Replays may
use another build (REPLAY_ARENA: the release build, which plays the same
runs step for step many times faster); by default they use ARENA.

    soak.py MINUTES ARENA [REPLAY_ARENA]

Settings (environment): SOAK_JOBS runs at once (default: the usable cores),
SOAK_RUN_SECONDS game seconds per run (1800), SOAK_SEED the first seed (1),
SOAK_LEVELS the start levels ("1 10 20 30"), SOAK_OUT a folder that keeps
every run's files (by default they are kept only when the soak fails).
The replays of runs that end near the budget's end may outlast it by up to
one run's length.

Exits 1 when any run crashed, hung, wrote a sanitizer report or a platform
error line, or when a replay parted from its run.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

STEPS_PER_SECOND = 60
LEVEL_LINE = re.compile(r"^Level increased: (\d+) \S+ (\S+)$")
DEATH_LINE = "Player life<0"
REFUSAL_LINES = ("You do not have enough gold!", "Life Full!Can't buy")  # the trader's
SANITIZER_LINE = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:")
HUNG_GRACE = 120  # seconds a run may outlast the budget before it counts as hung


def is_boss_level(level):
    return level % 10 == 0


class Job:
    """One process: a bot run, or the replay of one up to a trader's last step."""

    def __init__(self, out, seed, level, seconds=None, replay_of=None, frames=None, index=0):
        self.seed, self.level = seed, level
        self.replay_of, self.frames = replay_of, frames  # a replay: the run (RunFigures), its steps
        name = f"s{seed}-l{level}" if replay_of is None else f"{replay_of.job.name}-replay{index}"
        self.name = name
        base = os.path.join(out, name)
        self.log, self.err, self.state = base + ".log", base + ".err", base + ".json"
        self.record, self.script = base + ".rec.json", base + ".in.json"
        self.seconds = seconds
        self.proc, self.started, self.wall, self.rc, self.hung = None, 0.0, 0.0, None, False
        self.expected = 0.0  # seconds of wall time it should take, once runs have been measured

    def command(self, arena):
        cmd = [arena, "--headless", "--seed", str(self.seed), "--start-level", str(self.level),
               "--log", self.log, "--state", self.state]
        if self.replay_of is None:
            return cmd + ["--bot", "--seconds", str(self.seconds), "--record", self.record]
        return cmd + ["--input", self.script, "--frames", str(self.frames)]

    def start(self, arena):
        if self.replay_of is not None:
            # Only the events up to the last step replayed: the rest need not be read.
            events = self.replay_of.recorded_events()
            last = self.frames / STEPS_PER_SECOND
            with open(self.script, "w") as f:
                json.dump([e for e in events if e["at"] <= last + 1e-9], f)
        self.started = time.monotonic()
        with open(self.err, "w") as err:
            self.proc = subprocess.Popen(self.command(arena), stdout=subprocess.DEVNULL, stderr=err)

    def poll(self, hung_at):
        if self.proc.poll() is None:
            if time.monotonic() < max(hung_at, self.started + self.expected * 3 + 60):
                return False
            self.proc.kill()  # ours, by its own handle
            self.proc.wait()
            self.hung = True
        self.rc = self.proc.returncode
        self.wall = time.monotonic() - self.started
        return True


def read_lines(path):
    try:
        with open(path, errors="replace") as f:
            return f.read().splitlines()
    except OSError:
        return []


def read_dump(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def purchases_at_traders(dump):
    """What was bought at each trader standing in a dump: the ammunition and
    life stocks spent, and the weapons whose buttons no longer take presses."""
    objects = dump.get("objects", [])
    by_name = {}
    for o in objects:
        by_name.setdefault(o["name"], []).append(o)
    bought = 0
    for o in objects:
        t = o["components"].get("Trader")
        if not t or t.get("GameManager") is None:  # not yet started: its stocks are not set
            continue
        bought += max(0, t.get("_maxAmmoStock", 0) - t.get("ammoStock", 0))
        bought += max(0, t.get("_maxLifeStock", 0) - t.get("lifeStock", 0))
        for name in t.get("weaponButtons") or []:
            buttons = [b for b in by_name.get(name, []) if "Button" in b["components"]]
            if buttons and buttons[0]["components"]["Button"].get("interactable") is False:
                bought += 1
    return bought


class RunFigures:
    """What one bot run shows in its files."""

    def __init__(self, job):
        self.job = job
        lines = read_lines(job.log)
        errors = read_lines(job.err)
        self.platform_errors = [l for l in errors if l.startswith("error:")]
        self.sanitizer_reports = [l for l in errors if SANITIZER_LINE.search(l)]
        self.levels = []  # (level, game time of its start)
        for line in lines:
            m = LEVEL_LINE.match(line)
            if m:
                self.levels.append((int(m.group(1)), float(m.group(2))))
        self.deaths = lines.count(DEATH_LINE)
        self.refusals = sum(lines.count(l) for l in REFUSAL_LINES)
        self.dump = read_dump(job.state)
        self.crashed = job.hung or job.rc != 0 or self.dump is None
        self.log_lines = lines

        # A boss level followed by the next level: the boss was beaten, and
        # its trader stood until the step before that load.
        self.bosses_beaten = 0
        self.trader_ends = []  # game times of the loads that removed a trader
        for (before, _), (after, at) in zip(self.levels, self.levels[1:]):
            if is_boss_level(before) and after == before + 1:
                self.bosses_beaten += 1
                self.trader_ends.append(at)
        self.purchases = 0
        self.uncounted_traders = 0
        self.replays_left = 0
        self._events = None
        if self.dump is not None:
            director = next((o["components"]["SpawnManager"] for o in self.dump["objects"]
                             if "SpawnManager" in o["components"]), None)
            if (director and self.levels and is_boss_level(director.get("leveltospawn", 0))
                    and director.get("leveltospawn") == self.levels[-1][0] and director.get("stopWeaponSpawn")):
                self.bosses_beaten += 1  # the run ended while its trader stood
            self.purchases += purchases_at_traders(self.dump)
            # Game time maps to steps only while it ran unscaled (nobody paused).
            if self.dump.get("time") != self.dump.get("unscaledTime"):
                self.uncounted_traders += len(self.trader_ends)
                self.trader_ends = []

    def recorded_events(self):
        """The run's recorded input, read once for all its replays."""
        if self._events is None:
            with open(self.job.record) as f:
                self._events = json.load(f)
        return self._events

    def replay_done(self, keep_files):
        """After each replay: once the last is done, the recording goes."""
        self.replays_left -= 1
        if self.replays_left == 0:
            self._events = None
            if not keep_files:
                os.remove(self.job.record)


def replay_matches(job, run):
    """A replay's log must begin the run's log, line for line."""
    replayed = read_lines(job.log)
    return bool(replayed) and replayed == run.log_lines[:len(replayed)]


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: soak.py MINUTES ARENA [REPLAY_ARENA]")
    minutes, arena = float(sys.argv[1]), sys.argv[2]
    replay_arena = sys.argv[3] if len(sys.argv) == 4 else arena
    jobs_at_once = int(os.environ.get("SOAK_JOBS") or len(os.sched_getaffinity(0)))
    run_seconds = float(os.environ.get("SOAK_RUN_SECONDS", "1800"))
    first_seed = int(os.environ.get("SOAK_SEED", "1"))
    levels = [int(l) for l in os.environ.get("SOAK_LEVELS", "1 10 20 30").split()]
    keep = os.environ.get("SOAK_OUT")
    out = keep or tempfile.mkdtemp(prefix="soak.")
    os.makedirs(out, exist_ok=True)

    begun = time.monotonic()
    deadline = begun + minutes * 60
    print(f"soak: {minutes:g} minutes, {jobs_at_once} at once, runs of {run_seconds:g} s of play "
          f"from levels {', '.join(map(str, levels))}; files in {out}", flush=True)

    pending_replays, running, runs, replays = [], [], [], []
    next_run = 0
    wall_per_step = None  # measured from finished runs

    def estimate(steps):
        return steps * wall_per_step if wall_per_step else 0.0

    while True:
        now = time.monotonic()
        # Replays first: they finish a run's figures, so they run even when
        # the budget is spent (each is shorter than its run). A new run
        # starts only when it should end within the budget, except in the
        # first round, which covers every start level once.
        while len(running) < jobs_at_once:
            if pending_replays:
                job = pending_replays.pop(0)
                job.expected = estimate(job.frames)
            else:
                first_round = next_run < len(levels)
                if not first_round and (wall_per_step is None or
                                        now + estimate(run_seconds * STEPS_PER_SECOND) > deadline):
                    break
                seed = first_seed + next_run // len(levels)
                job = Job(out, seed, levels[next_run % len(levels)], seconds=run_seconds)
                job.expected = estimate(run_seconds * STEPS_PER_SECOND)
                next_run += 1
            job.start(arena if job.replay_of is None else replay_arena)
            running.append(job)
        if not running:
            break
        time.sleep(0.2)
        hung_at = deadline + HUNG_GRACE  # a replay may also take three times its estimate (Job.poll)
        for job in [j for j in running if j.poll(hung_at)]:
            running.remove(job)
            if job.replay_of is None:
                run = RunFigures(job)
                runs.append(run)
                if run.dump is not None and run.dump.get("frame"):
                    per_step = job.wall / run.dump["frame"]
                    wall_per_step = max(wall_per_step or 0.0, per_step)
                if run.crashed:  # a failure already; its recording may be cut short
                    run.uncounted_traders += len(run.trader_ends)
                    run.trader_ends = []
                for k, at in enumerate(run.trader_ends):
                    pending_replays.append(Job(out, job.seed, job.level, replay_of=run,
                                               frames=round(at * STEPS_PER_SECOND) - 1, index=k + 1))
                run.replays_left = len(run.trader_ends)
                if not run.trader_ends and not keep and os.path.exists(job.record):
                    os.remove(job.record)  # large, and no replay needs it
                report_run(run)
            else:
                job.figures = RunFigures(job)
                job.matches = replay_matches(job, job.replay_of)
                if not job.figures.crashed:
                    job.replay_of.purchases += purchases_at_traders(job.figures.dump)
                replays.append(job)
                job.replay_of.replay_done(keep)

    wall = time.monotonic() - begun
    ok = report_totals(runs, replays, levels, wall, jobs_at_once)
    if ok and not keep:
        shutil.rmtree(out, ignore_errors=True)
    elif not ok:
        print(f"soak: the runs' files are kept in {out}")
    sys.exit(0 if ok else 1)


def report_run(run):
    j = run.job
    levels = [l for l, _ in run.levels]
    reached = f"levels {min(levels)} to {max(levels)}, {len(levels)} played" if levels else "no level played"
    state = "hung" if j.hung else ("crashed" if run.crashed else "done")
    print(f"soak: seed {j.seed} from level {j.level}: {j.seconds:g} s of play in {j.wall:.0f} s, {state}: "
          f"{reached}, deaths {run.deaths}, bosses beaten {run.bosses_beaten}, "
          f"platform errors {len(run.platform_errors)}, sanitizer reports {len(run.sanitizer_reports)}", flush=True)


def report_totals(runs, replays, levels, wall, jobs_at_once):
    header = ["start level", "runs", "levels played", "highest", "deaths", "bosses beaten", "purchases",
              "platform errors", "sanitizer reports", "crashes"]
    rows = []
    for start in levels + ["all"]:
        mine = [r for r in runs if start == "all" or r.job.level == start]
        mine_replays = [j for j in replays if start == "all" or j.level == start]
        reached = [l for r in mine for l, _ in r.levels]
        rows.append([str(start), str(len(mine)), str(len(reached)), str(max(reached)) if reached else "-",
                     str(sum(r.deaths for r in mine)), str(sum(r.bosses_beaten for r in mine)),
                     str(sum(r.purchases for r in mine)),
                     str(sum(len(r.platform_errors) for r in mine) +
                         sum(len(j.figures.platform_errors) for j in mine_replays)),
                     str(sum(len(r.sanitizer_reports) for r in mine) +
                         sum(len(j.figures.sanitizer_reports) for j in mine_replays)),
                     str(sum(r.crashed for r in mine) + sum(j.figures.crashed for j in mine_replays))])
    widths = [max(len(h), *(len(r[i]) for r in rows)) for i, h in enumerate(header)]
    for row in [header] + rows:
        print("soak: " + "  ".join(c.rjust(w) for c, w in zip(row, widths)))

    played = sum(r.job.seconds for r in runs) / 3600
    seeds = sorted({r.job.seed for r in runs})
    print(f"soak: {len(runs)} runs (seeds {seeds[0]}-{seeds[-1]}), {played:.1f} hours of play, "
          f"{sum(r.refusals for r in runs)} purchases refused, {len(replays)} replays, "
          f"in {wall:.0f} s of wall time on {jobs_at_once} at once" if runs else
          "soak: no run finished")
    uncounted = sum(r.uncounted_traders for r in runs)
    if uncounted:
        print(f"soak: the purchases of {uncounted} traders were not counted (their run paused or crashed)")

    problems = []
    for r in runs:
        what = f"seed {r.job.seed} from level {r.job.level}"
        if r.job.hung:
            problems.append(f"{what}: hung (killed after the budget)")
        elif r.crashed:
            problems.append(f"{what}: exit code {r.job.rc}" + ("" if r.dump is not None else ", no state dump"))
        problems += [f"{what}: {l}" for l in r.sanitizer_reports[:3] + r.platform_errors[:3]]
    for j in replays:
        what = f"replay {j.name}"
        if j.figures.crashed:
            problems.append(f"{what}: exit code {j.rc}")
        if not j.matches:
            problems.append(f"{what}: its log parted from the run's (see {j.log})")
        problems += [f"{what}: {l}" for l in j.figures.sanitizer_reports[:3] + j.figures.platform_errors[:3]]
    if not runs:
        problems.append("no run finished")
    for p in problems:
        print(f"soak: FAILED: {p}")
    if not problems:
        print("soak: passed")
    return not problems


if __name__ == "__main__":
    main()
