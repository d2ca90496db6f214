#!/usr/bin/env python3
"""The balance report: runs the autoplay bot over the campaign and nightmare levels and tabulates and charts it.

    scripts/balance.py --game build/release/app/spearstand --out build/balance [--seeds 5] [--jobs N]

One bot process per mode and seed (the earned gear carries the coins from level to level within one process),
each with its own data folder under OUT/runs/. A lost level is played again up to --retries more times, as a
player replays it, so the coins of the levels a player would clear come in. The processes run side by side, JOBS at a time, with a progress
line on stderr. Writes OUT/battles.csv (one row per battle), OUT/levels.csv (per mode and level) and the charts
OUT/*.png. A bot process that fails, crashes, hangs past --timeout or leaves levels unplayed is named on stderr
and makes the exit status 1; the tables then hold only what the other processes played.

Standard library only, except the charts, which import matplotlib when they are drawn.
"""

import argparse
import csv
import os
import queue
import shutil
import signal
import statistics
import subprocess
import sys
import threading
import time
from dataclasses import dataclass, field
from pathlib import Path

MODES = ("campain", "nightmare")
MODE_TITLES = {"campain": "campaign", "nightmare": "nightmare"}
# The order of the keys in a battle line; a line missing one of them, or naming others, is refused.
LINE_KEYS = ("level", "mode", "seed", "result", "time", "score", "coins", "hp", "throws", "hits", "supports")
RESULTS = ("win", "loss")
BOSS_EVERY = 5
SEED_SPACING = 1000
# Game seconds a battle may last before the bot stops it: the longest campaign level sends 40 enemies 4 s apart,
# so its boss comes out after 158 s and needs time to fall.
DEFAULT_TIME_LIMIT = 400.0
# A player who loses a level plays it again; three tries, then the bot goes on so the report covers every level.
DEFAULT_RETRIES = 2


class BattleLineError(ValueError):
    """A line that starts like a battle line but does not read as one."""


@dataclass
class Battle:
    level: int
    mode: str
    seed: int
    result: str
    time: float
    score: int
    coins: int
    hp: int
    hp_full: int
    throws: int
    hits: dict = field(default_factory=dict)
    supports: dict = field(default_factory=dict)
    # 1 for the first battle at this level in its bot process, 2 for the first replay after a loss, ...
    attempt: int = 1

    @property
    def won(self):
        return self.result == "win"

    @property
    def hp_fraction(self):
        return self.hp / self.hp_full if self.hp_full > 0 else 0.0

    @property
    def stopped(self):
        """A loss with hit points left: the bot stopped the battle at its time limit; nobody killed the warrior."""
        return not self.won and self.hp > 0

    @property
    def hit_count(self):
        return sum(self.hits.values())


def _whole(text, key):
    try:
        return int(text)
    except ValueError:
        raise BattleLineError(f"{key}: expected a whole number, got '{text}'") from None


def _counts(text, key):
    """'body:3,headshot:1' -> {'body': 3, 'headshot': 1}; an empty value or '-' is no counts."""
    counts = {}
    if text in ("", "-"):
        return counts
    for item in text.split(","):
        name, sep, number = item.partition(":")
        if not sep or not name:
            raise BattleLineError(f"{key}: expected kind:count, got '{item}'")
        if name in counts:
            raise BattleLineError(f"{key}: '{name}' given twice")
        counts[name] = _whole(number, key)
    return counts


def _battle(values):
    """Turns the text values of one battle, keyed by LINE_KEYS, into a Battle after checking each."""
    if values["mode"] not in MODES:
        raise BattleLineError(f"mode: expected one of {', '.join(MODES)}, got '{values['mode']}'")
    if values["result"] not in RESULTS:
        raise BattleLineError(f"result: expected win or loss, got '{values['result']}'")
    hp_left, sep, hp_full = str(values["hp"]).partition("/")
    if not sep:
        raise BattleLineError(f"hp: expected left/full, got '{values['hp']}'")
    try:
        seconds = float(values["time"])
    except ValueError:
        raise BattleLineError(f"time: expected seconds, got '{values['time']}'") from None
    battle = Battle(
        level=_whole(values["level"], "level"),
        mode=values["mode"],
        seed=_whole(values["seed"], "seed"),
        result=values["result"],
        time=seconds,
        score=_whole(values["score"], "score"),
        coins=_whole(values["coins"], "coins"),
        hp=_whole(hp_left, "hp"),
        hp_full=_whole(hp_full, "hp"),
        throws=_whole(values["throws"], "throws"),
        hits=_counts(values["hits"], "hits"),
        supports=_counts(values["supports"], "supports"),
    )
    if battle.level < 1:
        raise BattleLineError(f"level: expected 1 or more, got {battle.level}")
    if not 0 <= battle.hp <= battle.hp_full:
        raise BattleLineError(f"hp: {battle.hp}/{battle.hp_full} is not between 0 and full")
    return battle


def is_battle_line(line):
    return line.startswith("level=")


def parse_line(line):
    """One battle line of the bot's standard output: key=value words in the order of LINE_KEYS."""
    words = line.split()
    pairs = [word.partition("=") for word in words]
    keys = tuple(key for key, _, _ in pairs)
    if keys != LINE_KEYS or any(not sep for _, sep, _ in pairs):
        raise BattleLineError(f"expected the keys {' '.join(LINE_KEYS)} in this order, got '{line.strip()}'")
    return _battle({key: value for key, _, value in pairs})


def median_or_none(values):
    values = list(values)
    return statistics.median(values) if values else None


@dataclass
class LevelRow:
    mode: str
    level: int
    battles: int
    wins: int
    stopped: int
    win_rate: float
    first_try_win_rate: float
    cleared: float
    median_time_to_win: object
    median_hp_left: object
    median_coins: object
    median_score: object
    hits_per_throw: object

    @property
    def boss(self):
        return self.level % BOSS_EVERY == 0


def aggregate(battles):
    """Per mode and level: win rate over every battle, over first tries only, and the share of the bot processes
    that reached the level and cleared it (a process leaves a level after its win, so its wins over its first
    tries); median game seconds, hit-point fraction left and coins over the won battles
    (a lost battle brings no coins); the losses the bot stopped at its time limit; median score and the share of throws that hit over
    all battles. Sorted by mode (campaign first), then level."""
    groups = {}
    for battle in battles:
        groups.setdefault((battle.mode, battle.level), []).append(battle)
    rows = []
    for (mode, level), group in groups.items():
        wins = [b for b in group if b.won]
        first_tries = [b for b in group if b.attempt == 1]
        throws = sum(b.throws for b in group)
        rows.append(
            LevelRow(
                mode=mode,
                level=level,
                battles=len(group),
                wins=len(wins),
                stopped=sum(1 for b in group if b.stopped),
                win_rate=len(wins) / len(group),
                first_try_win_rate=sum(1 for b in first_tries if b.won) / len(first_tries) if first_tries else 0.0,
                cleared=min(1.0, len(wins) / len(first_tries)) if first_tries else 0.0,
                median_time_to_win=median_or_none(b.time for b in wins),
                median_hp_left=median_or_none(b.hp_fraction for b in wins),
                median_coins=median_or_none(b.coins for b in wins),
                median_score=median_or_none(b.score for b in group),
                hits_per_throw=sum(b.hit_count for b in group) / throws if throws else None,
            )
        )
    rows.sort(key=lambda row: (MODES.index(row.mode), row.level))
    return rows


def _cell(value):
    if value is None:
        return ""
    if isinstance(value, float):
        return f"{value:.4f}".rstrip("0").rstrip(".")
    return value


def _kinds(battles, attribute):
    kinds = []
    for battle in battles:
        for name in getattr(battle, attribute):
            if name not in kinds:
                kinds.append(name)
    return kinds


def write_battles_csv(path, battles):
    hit_kinds = _kinds(battles, "hits")
    support_kinds = _kinds(battles, "supports")
    with open(path, "w", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(
            ["mode", "level", "attempt", "seed", "result", "time", "score", "coins", "hp", "hp_full", "throws"]
            + [f"hits_{kind}" for kind in hit_kinds]
            + [f"supports_{kind}" for kind in support_kinds]
        )
        for b in battles:
            writer.writerow(
                [b.mode, b.level, b.attempt, b.seed, b.result, b.time, b.score, b.coins, b.hp, b.hp_full, b.throws]
                + [b.hits.get(kind, 0) for kind in hit_kinds]
                + [b.supports.get(kind, 0) for kind in support_kinds]
            )


LEVEL_COLUMNS = (
    "mode",
    "level",
    "boss",
    "battles",
    "wins",
    "stopped",
    "win_rate",
    "first_try_win_rate",
    "cleared",
    "median_time_to_win",
    "median_hp_left",
    "median_coins",
    "median_score",
    "hits_per_throw",
)


def write_levels_csv(path, rows):
    with open(path, "w", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(LEVEL_COLUMNS)
        for row in rows:
            writer.writerow(
                [_cell(row.boss if column == "boss" else getattr(row, column)) for column in LEVEL_COLUMNS]
            )


# Each chart: its series (attribute, legend or None), title, file and y range.
CHARTS = (
    (
        (("cleared", "cleared"), ("first_try_win_rate", "first try"), ("win_rate", "every battle")),
        "win rate",
        "win_rate.png",
        (0.0, 1.05),
    ),
    ((("median_time_to_win", None),), "median game seconds to win", "time_to_win.png", None),
    ((("median_hp_left", None),), "median hit points left (share of full, won battles)", "hp_left.png", (0.0, 1.05)),
    ((("median_coins", None),), "median coins won", "coins.png", None),
)


def draw_charts(out_dir, rows):
    """One PNG per measure, campaign and nightmare side by side, boss levels shaded. Returns the files."""
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.ticker import MaxNLocator

    files = []
    for series, label, name, limits in CHARTS:
        figure, axes = plt.subplots(1, len(MODES), figsize=(14, 4.5), squeeze=False)
        for axis, mode in zip(axes[0], MODES):
            mode_rows = [row for row in rows if row.mode == mode]
            levels = [row.level for row in mode_rows]
            for level in levels:
                if level % BOSS_EVERY == 0:
                    axis.axvspan(level - 0.5, level + 0.5, color="#f4c2c2", alpha=0.6, linewidth=0)
            for attribute, legend in series:
                values = [getattr(row, attribute) for row in mode_rows]
                values = [float("nan") if value is None else value for value in values]
                axis.plot(levels, values, marker="o", markersize=3, label=legend)
            if any(legend for _, legend in series):
                axis.legend(loc="lower left", fontsize="small")
            axis.set_title(f"{MODE_TITLES[mode]}: {label}")
            axis.set_xlabel("level (shaded: boss)")
            axis.xaxis.set_major_locator(MaxNLocator(integer=True))
            axis.grid(True, alpha=0.3)
            if limits:
                axis.set_ylim(*limits)
        figure.tight_layout()
        path = Path(out_dir) / name
        figure.savefig(path, dpi=90)
        plt.close(figure)
        files.append(path)
    return files


@dataclass
class Run:
    """One bot process: one mode and one seed over a range of levels."""

    mode: str
    seed: int
    first: int
    last: int
    data_dir: Path
    report: Path
    log: Path
    time_limit: float = DEFAULT_TIME_LIMIT
    battles: list = field(default_factory=list)
    problem: str = ""

    @property
    def name(self):
        return f"{MODE_TITLES[self.mode]} seed {self.seed} (levels {self.first}-{self.last})"

    @property
    def expected(self):
        return self.last - self.first + 1

    def command(self, game, extra):
        return [
            str(game),
            "--headless",
            "--autoplay",
            "--mode",
            self.mode,
            "--levels",
            f"{self.first}-{self.last}",
            "--seed",
            str(self.seed),
            "--gear",
            "earned",
            "--report",
            str(self.report),
            "--data-dir",
            str(self.data_dir),
            "--time-limit",
            f"{self.time_limit:g}",
        ] + list(extra)


def level_range(text):
    first, sep, last = text.partition("-")
    try:
        first, last = int(first), int(last if sep else first)
    except ValueError:
        raise argparse.ArgumentTypeError(f"expected A-B, got '{text}'") from None
    if first < 1 or last < first:
        raise argparse.ArgumentTypeError(f"expected 1 <= A <= B, got '{text}'")
    return first, last


def plan_runs(out_dir, seeds, ranges, time_limit=DEFAULT_TIME_LIMIT):
    runs = []
    for mode, (first, last) in ranges.items():
        if last == 0:
            continue
        for number in range(1, seeds + 1):
            # The bot seeds battle i of a run with the run's seed + i: runs far apart never share a battle's seed.
            seed = number * SEED_SPACING
            folder = Path(out_dir) / "runs" / f"{mode}-{seed}"
            runs.append(
                Run(mode, seed, first, last, folder / "data", folder / "battles.jsonl", folder / "log.txt", time_limit)
            )
    return runs


def _describe_exit(code):
    if code < 0:
        try:
            return f"killed by {signal.Signals(-code).name}"
        except ValueError:
            return f"killed by signal {-code}"
    return f"exit status {code}"


def _tail(path, lines=8):
    try:
        text = Path(path).read_text(errors="replace").splitlines()
    except OSError:
        return ""
    return "\n".join("    " + line for line in text[-lines:])


def _check_complete(run):
    """A bot that exits 0 must still have played every level of its range."""
    played = {b.level for b in run.battles if b.mode == run.mode}
    missing = [level for level in range(run.first, run.last + 1) if level not in played]
    if missing:
        shown = ", ".join(str(level) for level in missing[:10]) + (" ..." if len(missing) > 10 else "")
        return f"ended without playing level {shown}"
    strays = sorted({b.level for b in run.battles if not run.first <= b.level <= run.last or b.mode != run.mode})
    if strays:
        return f"reported battles outside its mode or levels: {', '.join(map(str, strays[:10]))}"
    return ""


def _read_battles(run, process, events):
    for line in process.stdout:
        if not is_battle_line(line):
            continue
        try:
            battle = parse_line(line)
        except BattleLineError as error:
            run.problem = run.problem or f"printed a line that does not read: {error}"
            continue
        last = run.battles[-1] if run.battles else None
        if last and (last.mode, last.level) == (battle.mode, battle.level) and not last.won:
            battle.attempt = last.attempt + 1
        run.battles.append(battle)
        events.put(("battle", run, battle))


def _play(run, game, extra, timeout, events):
    """Runs the bot process to its end (killed after `timeout` seconds); returns (exit code, timed out)."""
    timed_out = threading.Event()
    with open(run.log, "w") as log, subprocess.Popen(
        run.command(game, extra), stdout=subprocess.PIPE, stderr=log, text=True, bufsize=1
    ) as process:

        def expire():
            timed_out.set()
            process.kill()

        timer = threading.Timer(timeout, expire)
        timer.start()
        try:
            _read_battles(run, process, events)
            code = process.wait()
        finally:
            timer.cancel()
    return code, timed_out.is_set()


def _run_one(run, game, extra, timeout, events):
    """Runs one bot process in a fresh data folder; battles go to `events` as they come, then ('end', run),
    whatever happens, so that the waiting side never hangs on a run that went wrong here."""
    try:
        if run.data_dir.parent.exists():
            shutil.rmtree(run.data_dir.parent)
        run.data_dir.mkdir(parents=True)
        code, timed_out = _play(run, game, extra, timeout, events)
        if timed_out:
            run.problem = f"timed out after {timeout:g} s"
        elif code != 0:
            run.problem = _describe_exit(code)
        elif not run.problem:
            run.problem = _check_complete(run)
    except Exception as error:  # noqa: BLE001 - any fault here is this run's failure, reported by name
        run.problem = f"could not be run: {error}"
    finally:
        events.put(("end", run, None))


class Progress:
    """Levels begun out of all, battles and elapsed seconds on one stderr line (rewritten in place on a terminal)."""

    def __init__(self, total, stream):
        self.total = total
        self.stream = stream
        self.start = time.monotonic()
        self.tty = stream.isatty()
        self.last_shown = -1.0

    def show(self, done, battles, runs_left, final=False):
        now = time.monotonic() - self.start
        if not (final or self.tty or now - self.last_shown >= 10.0):
            return
        self.last_shown = now
        line = (f"balance: {done}/{self.total} levels, {battles} battles, {runs_left} bot processes running or "
                f"waiting, {now:.0f} s")
        self.stream.write(("\r" + line + "\033[K" if self.tty else line) + ("\n" if final or not self.tty else ""))
        self.stream.flush()


def run_all(runs, game, jobs, timeout, extra=(), stream=None):
    """Runs every bot process, at most `jobs` at a time; reports on `stream` (default: stderr). Returns the runs
    that failed."""
    stream = stream or sys.stderr
    events = queue.Queue()
    waiting = list(runs)
    running = 0
    done_runs = 0
    progress = Progress(sum(run.expected for run in runs), stream)
    battles = 0
    levels = 0
    while waiting or running:
        while waiting and running < jobs:
            run = waiting.pop(0)
            threading.Thread(target=_run_one, args=(run, game, extra, timeout, events), daemon=True).start()
            running += 1
        kind, run, battle = events.get()
        if kind == "battle":
            battles += 1
            levels += 1 if battle.attempt == 1 else 0
        else:
            running -= 1
            done_runs += 1
            if run.problem:
                stream.write(f"\nbalance: bot process {run.name} failed: {run.problem}; log {run.log}\n")
                tail = _tail(run.log)
                if tail:
                    stream.write(tail + "\n")
        progress.show(levels, battles, len(runs) - done_runs)
    progress.show(levels, battles, 0, final=True)
    return [run for run in runs if run.problem]


def main(argv=None):
    parser = argparse.ArgumentParser(description="Runs the autoplay bot over the levels and writes the balance report.")
    parser.add_argument("--game", required=True, type=Path, help="the spearstand program")
    parser.add_argument("--out", default=Path("build/balance"), type=Path, help="folder for the tables and charts")
    parser.add_argument("--seeds", default=5, type=int, help=f"bot processes per mode, seeds {SEED_SPACING}, ...")
    parser.add_argument("--jobs", default=os.cpu_count() or 1, type=int, help="bot processes at once")
    parser.add_argument("--campaign", default=(1, 50), type=level_range, help="campaign levels A-B")
    parser.add_argument("--nightmare", default=(1, 20), type=level_range, help="nightmare levels A-B")
    parser.add_argument("--time-limit", default=DEFAULT_TIME_LIMIT, type=float,
                        help="game seconds after which the bot stops a battle and counts it as a loss")
    # A whole run takes a few minutes at most; a bot caught in a loop is stopped well before an hour has gone.
    parser.add_argument("--timeout", default=900.0, type=float, help="real seconds one bot process may take")
    parser.add_argument("--skill", default="careful", choices=("careful", "perfect"), help="the bot's hand")
    parser.add_argument("--retries", default=DEFAULT_RETRIES, type=int,
                        help="times a lost level is played again before the bot goes on to the next")
    parser.add_argument("--no-charts", action="store_true", help="write the tables only")
    args = parser.parse_args(argv)
    if args.seeds < 1 or args.jobs < 1:
        parser.error("--seeds and --jobs must be 1 or more")
    if args.retries < 0:
        parser.error("--retries must be 0 or more")
    if args.time_limit <= 0:
        parser.error("--time-limit must be more than 0")

    args.out.mkdir(parents=True, exist_ok=True)
    runs = plan_runs(args.out, args.seeds, {"campain": args.campaign, "nightmare": args.nightmare}, args.time_limit)
    failed = run_all(runs, args.game, args.jobs, args.timeout, extra=("--skill", args.skill, "--retries", str(args.retries)))

    battles = [battle for run in runs for battle in run.battles]
    rows = aggregate(battles)
    write_battles_csv(args.out / "battles.csv", battles)
    write_levels_csv(args.out / "levels.csv", rows)
    written = [args.out / "battles.csv", args.out / "levels.csv"]
    if not args.no_charts and rows:
        written += draw_charts(args.out, rows)
    sys.stderr.write("balance: wrote " + ", ".join(str(path) for path in written) + "\n")
    if failed:
        names = "; ".join(run.name for run in failed)
        sys.stderr.write(f"balance: {len(failed)} bot process(es) failed, the report is incomplete: {names}\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
