#!/usr/bin/env python3
# Stands in for the game's autoplay bot in the balance report's test: prints one battle line per level of
# --levels (odd levels won, even ones lost and played again --retries more times), and misbehaves by run (the report seeds its runs 1000, 2000, ...) so that the report's handling of a
# broken bot can be checked: run 2 crashes after its first battle, run 3 exits 0 after its first battle, run 4
# prints a torn line.
import argparse
import os
import signal
import sys

parser = argparse.ArgumentParser()
parser.add_argument("--headless", action="store_true")
parser.add_argument("--autoplay", action="store_true")
parser.add_argument("--mode", required=True)
parser.add_argument("--levels", required=True)
parser.add_argument("--seed", type=int, required=True)
parser.add_argument("--gear", required=True)
parser.add_argument("--report", required=True)
parser.add_argument("--data-dir", required=True)
parser.add_argument("--time-limit", type=float, required=True)
parser.add_argument("--skill", default="careful", choices=("careful", "perfect"))
parser.add_argument("--retries", type=int, default=0)
args = parser.parse_args()
if not os.path.isdir(args.data_dir):
    sys.exit("fake bot: the data folder was not made")

first, last = (int(n) for n in args.levels.split("-"))
run = args.seed // 1000
print("a log line on standard output that is not a battle", flush=True)
battles = [(level, level % 2 == 1) for level in range(first, last + 1) for _ in range(1 if level % 2 else 1 + args.retries)]
for level, won in battles:
    hp = 60 if won else 0
    print(
        f"level={level} mode={args.mode} seed={args.seed} result={'win' if won else 'loss'} time={10.0 * level} "
        f"score={100 * level} coins={10 + level} hp={hp}/100 throws=4 hits=body:2,headshot:1 supports=",
        flush=True,
    )
    if run == 2:
        print("fake bot: about to crash", file=sys.stderr, flush=True)
        os.kill(os.getpid(), signal.SIGSEGV)
    if run == 3:
        sys.exit(0)
    if run == 4:
        print(f"level={level + 1} mode={args.mode} seed={args.seed} result=win", flush=True)
