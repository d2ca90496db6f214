"""The balance report's reading of battle lines, its per-level table and its handling of a broken bot."""

import io
import csv
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "scripts"))

import balance  # noqa: E402

FAKE_BOT = HERE / "fake_bot.py"


def line(level=3, mode="campain", seed=1, result="win", time="41.5", score=2300, coins=16, hp="80/100",
         throws=12, hits="body:3,headshot:1", supports="freeze:1"):
    return (f"level={level} mode={mode} seed={seed} result={result} time={time} score={score} coins={coins} "
            f"hp={hp} throws={throws} hits={hits} supports={supports}")


class ParseLine(unittest.TestCase):
    def test_reads_every_field(self):
        battle = balance.parse_line(line() + "\n")
        self.assertEqual((battle.level, battle.mode, battle.seed, battle.result), (3, "campain", 1, "win"))
        self.assertEqual((battle.time, battle.score, battle.coins), (41.5, 2300, 16))
        self.assertEqual((battle.hp, battle.hp_full, battle.throws), (80, 100, 12))
        self.assertEqual(battle.hits, {"body": 3, "headshot": 1})
        self.assertEqual(battle.supports, {"freeze": 1})
        self.assertAlmostEqual(battle.hp_fraction, 0.8)
        self.assertEqual(battle.hit_count, 4)

    def test_empty_counts_are_no_counts(self):
        for empty in ("", "-"):
            with self.subTest(empty=empty):
                battle = balance.parse_line(line(hits=empty, supports=empty, result="loss", hp="0/100"))
                self.assertEqual((battle.hits, battle.supports, battle.won), ({}, {}, False))

    def test_refuses_lines_that_do_not_read(self):
        cases = [
            ("a key missing", line().replace(" coins=16", ""), "expected the keys"),
            ("keys swapped", line().replace("level=3 mode=campain", "mode=campain level=3"), "expected the keys"),
            ("a word without =", line() + " extra", "expected the keys"),
            ("hp without full", line(hp="80"), "hp: expected left/full"),
            ("hp above full", line(hp="120/100"), "hp: 120/100"),
            ("negative hp", line(hp="-1/100"), "hp: -1/100"),
            ("mode unknown", line(mode="story"), "mode:"),
            ("result unknown", line(result="draw"), "result:"),
            ("score not a number", line(score="lots"), "score: expected a whole number"),
            ("time not a number", line(time="soon"), "time: expected seconds"),
            ("level 0", line(level=0), "level: expected 1 or more"),
            ("count without kind", line(hits="body:3,:1"), "hits: expected kind:count"),
            ("count twice", line(hits="body:3,body:1"), "hits: 'body' given twice"),
            ("count not a number", line(supports="freeze:x"), "supports: expected a whole number"),
        ]
        for name, text, message in cases:
            with self.subTest(name):
                with self.assertRaises(balance.BattleLineError) as caught:
                    balance.parse_line(text)
                self.assertIn(message, str(caught.exception))


class Aggregate(unittest.TestCase):
    def rows(self, lines):
        return {(row.mode, row.level): row for row in balance.aggregate([balance.parse_line(t) for t in lines])}

    def test_time_hit_points_and_coins_count_won_battles_only(self):
        rows = self.rows([
            line(level=2, result="win", time="10", hp="50/100", coins=10, throws=10, hits="body:4"),
            line(level=2, result="win", time="30", hp="100/100", coins=30, throws=10, hits="body:2,headshot:1"),
            line(level=2, result="loss", time="5", hp="0/100", coins=0, throws=5, hits="-"),
            line(level=2, result="loss", time="180", hp="70/100", coins=0, throws=0, hits="-"),
        ])
        row = rows[("campain", 2)]
        self.assertEqual((row.battles, row.wins, row.stopped), (4, 2, 1))
        self.assertAlmostEqual(row.win_rate, 2 / 4)
        self.assertEqual(row.median_time_to_win, 20)
        self.assertAlmostEqual(row.median_hp_left, 0.75)
        self.assertEqual(row.median_coins, 20)
        self.assertAlmostEqual(row.hits_per_throw, 7 / 25)

    def test_a_level_never_won_has_no_time_to_win(self):
        row = self.rows([line(level=7, result="loss", hp="0/100")] * 3)[("campain", 7)]
        self.assertEqual((row.win_rate, row.median_time_to_win, row.median_hp_left), (0.0, None, None))

    def test_modes_and_levels_stay_apart_and_sorted(self):
        rows = balance.aggregate([
            balance.parse_line(line(level=5, mode="nightmare")),
            balance.parse_line(line(level=10, mode="campain", result="loss", hp="0/100")),
            balance.parse_line(line(level=5, mode="campain")),
        ])
        self.assertEqual([(r.mode, r.level, r.wins, r.boss) for r in rows],
                         [("campain", 5, 1, True), ("campain", 10, 0, True), ("nightmare", 5, 1, True)])


class RealLines(unittest.TestCase):
    """Lines as the game's bot printed them (fixtures/bot_lines.txt), read and tabulated end to end."""

    def test_every_line_of_the_bot_reads_and_counts(self):
        text = (HERE / "fixtures" / "bot_lines.txt").read_text().splitlines()
        battle_lines = [t for t in text if balance.is_battle_line(t)]
        battles = [balance.parse_line(t) for t in battle_lines]
        rows = balance.aggregate(battles)
        self.assertEqual(sum(row.battles for row in rows), len(battle_lines))
        self.assertEqual({b.mode for b in battles}, {"campain", "nightmare"})
        for row in rows:
            group = [b for b in battles if (b.mode, b.level) == (row.mode, row.level)]
            self.assertEqual(row.wins, sum(1 for b in group if b.result == "win"))
            if row.median_hp_left is not None:
                self.assertTrue(0.0 < row.median_hp_left <= 1.0)
        # Every hit and support kind the bot writes is read, a loss brings no coins.
        self.assertTrue(all(len(b.hits) == 6 and len(b.supports) == 4 for b in battles))
        self.assertTrue(all(b.coins == 0 for b in battles if not b.won))
        nightmare_15 = next(row for row in rows if (row.mode, row.level) == ("nightmare", 15))
        self.assertEqual((nightmare_15.battles, nightmare_15.wins, nightmare_15.median_time_to_win), (2, 0, None))


class BrokenBot(unittest.TestCase):
    def run_bot(self, seeds, levels=(1, 3)):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        runs = balance.plan_runs(self.folder, seeds, {"campain": levels})
        stream = io.StringIO()
        failed = balance.run_all(runs, FAKE_BOT, jobs=2, timeout=60, stream=stream)
        return runs, failed, stream.getvalue()

    def test_a_sound_bot_plays_every_level(self):
        runs, failed, _ = self.run_bot(seeds=1)
        self.assertEqual(failed, [])
        self.assertEqual([b.level for b in runs[0].battles], [1, 2, 3])

    def test_replays_of_a_lost_level_count_as_its_later_attempts(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        runs = balance.plan_runs(self.folder, 1, {"campain": (1, 3)})
        failed = balance.run_all(runs, FAKE_BOT, jobs=1, timeout=60, extra=("--retries", "2"), stream=io.StringIO())
        self.assertEqual(failed, [])
        battles = runs[0].battles
        self.assertEqual([(b.level, b.attempt) for b in battles], [(1, 1), (2, 1), (2, 2), (2, 3), (3, 1)])
        rows = {row.level: row for row in balance.aggregate(battles)}
        self.assertEqual((rows[2].battles, rows[2].first_try_win_rate, rows[2].cleared), (3, 0.0, 0.0))
        self.assertEqual((rows[3].first_try_win_rate, rows[3].cleared), (1.0, 1.0))

    def test_a_level_won_on_a_replay_is_cleared_but_not_won_at_the_first_try(self):
        battles = [balance.parse_line(line(level=4, result="loss", hp="0/100")), balance.parse_line(line(level=4))]
        battles[1].attempt = 2
        row = balance.aggregate(battles)[0]
        self.assertEqual((row.win_rate, row.first_try_win_rate, row.cleared), (0.5, 0.0, 1.0))

    def test_each_broken_process_is_named_with_what_went_wrong(self):
        runs, failed, said = self.run_bot(seeds=4)
        problems = {run.seed: run.problem for run in failed}
        self.assertEqual(sorted(problems), [2000, 3000, 4000])
        self.assertIn("killed by SIGSEGV", problems[2000])
        self.assertIn("ended without playing level 2, 3", problems[3000])
        self.assertIn("does not read", problems[4000])
        for seed in (2000, 3000, 4000):
            self.assertIn(f"bot process campaign seed {seed} (levels 1-3) failed", said)
        self.assertIn("fake bot: about to crash", said)  # the tail of the crashed process's log

    def test_a_failed_process_fails_the_report_but_keeps_what_was_played(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        errors = io.StringIO()
        saved, sys.stderr = sys.stderr, errors
        try:
            status = balance.main(["--game", str(FAKE_BOT), "--out", str(folder), "--seeds", "2", "--jobs", "2",
                                   "--campaign", "1-2", "--nightmare", "1-2", "--retries", "0", "--no-charts"])
        finally:
            sys.stderr = saved
        self.assertEqual(status, 1)
        self.assertIn("2 bot process(es) failed", errors.getvalue())
        with open(folder / "battles.csv") as table:
            played = [(row["mode"], row["seed"], row["level"]) for row in csv.DictReader(table)]
        # The first run plays both levels of each mode; the second crashes after its first.
        self.assertEqual(sorted(played), sorted([(m, "1000", "1") for m in balance.MODES]
                                                + [(m, "1000", "2") for m in balance.MODES]
                                                + [(m, "2000", "1") for m in balance.MODES]))
        with open(folder / "levels.csv") as table:
            levels = {(row["mode"], row["level"]): row for row in csv.DictReader(table)}
        self.assertEqual(levels[("campain", "1")]["battles"], "2")
        self.assertEqual(levels[("campain", "2")]["win_rate"], "0")

    def test_a_hanging_process_is_stopped_and_named(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        sleeper = self.folder / "sleeper.sh"
        sleeper.write_text("#!/bin/sh\nexec sleep 30\n")
        sleeper.chmod(0o755)
        runs = balance.plan_runs(self.folder, 1, {"campain": (1, 1)})
        failed = balance.run_all(runs, sleeper, jobs=1, timeout=0.5, stream=io.StringIO())
        self.assertEqual([run.problem for run in failed], ["timed out after 0.5 s"])


if __name__ == "__main__":
    unittest.main()
