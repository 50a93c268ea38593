#!/usr/bin/env python3
"""Checks of the soak's reading of a run's files (scripts/soak.py): which
levels count as a boss beaten, which lines are faults, what a trader's dump
says was bought, and when a replay matches its run.

    python3 scripts/soak_test.py
"""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soak  # noqa: E402


def level(n, at):
    return f"Level increased: {n} GameManager {at}"


def director(level_number, ended):
    return {"name": "SpawnManager", "tag": "SpawnManager", "active": True,
            "components": {"SpawnManager": {"leveltospawn": level_number, "stopWeaponSpawn": ended}}}


def trader(started=True, ammo=(3, 3), life=(2, 2), buttons=()):
    return {"name": "Trader", "tag": "Untagged", "active": True, "components": {"Trader": {
        "GameManager": "GameManager" if started else None,
        "_maxAmmoStock": ammo[0], "ammoStock": ammo[1], "_maxLifeStock": life[0], "lifeStock": life[1],
        "weaponButtons": list(buttons)}}}


def button(name, interactable):
    return {"name": name, "tag": "Untagged", "active": False, "parent": "Shop",
            "components": {"Button": {"interactable": interactable}}}


class RunFiles(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def run_of(self, log, err="", dump=None, rc=0):
        job = soak.Job(self.dir.name, 3, 10, seconds=60)
        with open(job.log, "w") as f:
            f.write("\n".join(log) + "\n")
        with open(job.err, "w") as f:
            f.write(err)
        if dump is None and os.path.exists(job.state):
            os.remove(job.state)
        if dump is not None:
            dump.setdefault("time", 60.0)
            dump.setdefault("unscaledTime", 60.0)
            with open(job.state, "w") as f:
                json.dump(dump, f)
        job.rc = rc
        return soak.RunFigures(job)

    def test_a_boss_is_beaten_when_the_next_level_follows_its_level(self):
        cases = [
            ("died at the boss, twice", [level(10, 0.5), "Player life<0", level(10, 15.0), "Player life<0"], 0, []),
            ("beat it, then died later", [level(10, 0.5), level(11, 60.25), level(12, 80.0), "Player life<0",
                                          level(10, 95.0)], 1, [60.25]),
            ("a normal level that follows another", [level(8, 0.5), level(9, 20.0)], 0, []),
            ("a new run from level 1 after dying at 10", [level(10, 0.5), "Player life<0", level(1, 9.0)], 0, []),
            ("two bosses", [level(20, 0.5), level(21, 40.0), level(29, 50.0), level(30, 70.0), level(31, 99.5)],
             2, [40.0, 99.5]),
        ]
        for what, log, beaten, ends in cases:
            with self.subTest(what):
                run = self.run_of(log, dump={"frame": 3600, "objects": []})
                self.assertEqual(run.bosses_beaten, beaten)
                self.assertEqual(run.trader_ends, ends)
                self.assertEqual(run.deaths, log.count("Player life<0"))
                self.assertEqual(run.refusals, 0)
                self.assertFalse(run.crashed)

    def test_a_run_that_ends_beside_its_trader_counts_the_boss_and_the_purchases(self):
        standing = {"frame": 3600, "objects": [director(20, True), trader(ammo=(3, 2))]}
        run = self.run_of([level(20, 0.5), "You do not have enough gold!", "Life Full!Can't buy"], dump=standing)
        self.assertEqual((run.bosses_beaten, run.purchases, run.refusals), (1, 1, 2))
        fighting = {"frame": 3600, "objects": [director(20, False)]}
        self.assertEqual(self.run_of([level(20, 0.5)], dump=fighting).bosses_beaten, 0)
        # A boss counted from the log is not counted again from a dump of an older director.
        self.assertEqual(self.run_of([level(20, 0.5), level(21, 9.0)], dump=standing).bosses_beaten, 1)

    def test_faults_are_error_lines_sanitizer_reports_bad_exits_and_missing_dumps(self):
        err = "\n".join([
            "seed: 3",
            "note: templates.json: Slime: _speed looks large",
            "error: EnemyAI.Update: absent reference",
            "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x1",
            "src/enemies/EnemyAI.cpp:12:5: runtime error: signed integer overflow",
            "==4242==ERROR: LeakSanitizer: detected memory leaks",
            "SUMMARY: AddressSanitizer: 24 byte(s) leaked in 1 allocation(s).",
        ])
        run = self.run_of([level(1, 0.5)], err=err, dump={"frame": 60, "objects": []})
        self.assertEqual(run.platform_errors, ["error: EnemyAI.Update: absent reference"])
        self.assertEqual(len(run.sanitizer_reports), 3)
        for rc, dump, crashed in [(0, {"frame": 60, "objects": []}, False), (23, {"frame": 60, "objects": []}, True),
                                  (-11, None, True), (0, None, True)]:
            with self.subTest(rc=rc, dump=dump is not None):
                self.assertEqual(self.run_of([level(1, 0.5)], dump=dump, rc=rc).crashed, crashed)

    def test_a_paused_run_leaves_its_traders_uncounted(self):
        run = self.run_of([level(10, 0.5), level(11, 60.0)],
                          dump={"frame": 7200, "time": 100.0, "unscaledTime": 120.0, "objects": []})
        self.assertEqual(run.bosses_beaten, 1)
        self.assertEqual((run.trader_ends, run.uncounted_traders), ([], 1))


class Purchases(unittest.TestCase):
    def test_stocks_spent_and_weapon_buttons_that_take_no_more_presses(self):
        cases = [
            ("nothing bought", [trader(buttons=["W1", "W2"]), button("W1", True), button("W2", True)], 0),
            ("two rounds and a life", [trader(ammo=(3, 1), life=(2, 1))], 3),
            ("a weapon", [trader(buttons=["W1", "W2"]), button("W1", True), button("W2", False)], 1),
            ("not started yet: its stocks are still unset", [trader(started=False, ammo=(3, 0), life=(2, 0))], 0),
            ("no trader", [director(10, True)], 0),
        ]
        for what, objects, bought in cases:
            with self.subTest(what):
                self.assertEqual(soak.purchases_at_traders({"objects": objects}), bought)


class Replays(unittest.TestCase):
    def test_a_replay_matches_when_its_log_begins_the_runs(self):
        class Run:
            log_lines = ["a", "b", "c"]

        with tempfile.TemporaryDirectory() as d:
            job = soak.Job(d, 3, 10, seconds=60)
            for lines, matches in [(["a", "b"], True), (["a", "b", "c"], True), (["a", "x"], False), ([], False),
                                   (["a", "b", "c", "d"], False)]:
                with self.subTest(lines=lines):
                    with open(job.log, "w") as f:
                        f.write("".join(l + "\n" for l in lines))
                    self.assertEqual(soak.replay_matches(job, Run()), matches)


if __name__ == "__main__":
    unittest.main()
