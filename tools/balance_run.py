#!/usr/bin/env python3
"""Balance runs: plays chosen stages many times with different seeds, one mergekeep process per
run on every core, and writes one CSV row per run (mergekeep --simulate-header names the
columns); or, with --campaign, plays the whole game from a fresh player once per seed and
spending policy and writes one row per battle.

    tools/balance_run.py --program build/release/mergekeep --stages 1:1-10,2:1-10,3:1-10 \
        --bots naive,good --seeds 8 --out balance.csv
    tools/balance_run.py --program build/release/mergekeep --levels 2:1,3:1,4:1,1:2,1:3 \
        --seeds 8 --out levels.csv
    tools/balance_run.py --program build/release/mergekeep --campaign careful,nomerge \
        --seeds 16 --out campaign.csv
    tools/balance_run.py --program build/release/mergekeep --swaps --seeds 3 --out swaps.csv

Each run gets a data folder of its own (a fresh player), so runs do not share progress. With
--levels each stage run starts from a player at those lobby levels (HOME:TOWER, see
mergekeep --player-levels) and the rows gain the columns home_level and tower_level. With
--swaps the stages are played with the first deck and with every deck that swaps one tower not
in it into one of its slots (mergekeep --deck); the rows gain the columns tower_in and
tower_out, both -1 for the first deck itself.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import time


def parse_stages(text):
    """'1:1-10,2:3' -> [(1, 1), ..., (1, 10), (2, 3)]"""
    stages = []
    for part in text.split(","):
        chapter, _, rest = part.partition(":")
        first, _, last = rest.partition("-")
        for stage in range(int(first), int(last or first) + 1):
            stages.append((int(chapter), stage))
    return stages


def parse_levels(text):
    """'1:1,2:1' -> [(1, 1), (2, 1)]; empty -> [None] (a fresh player, no extra columns)"""
    if not text:
        return [None]
    return [tuple(int(x) for x in part.split(":")) for part in text.split(",")]


# The deck a fresh player starts with (the store's default): towers 0 to 7, slot by slot.
FIRST_DECK = list(range(8))


def table_towers(resources):
    """Rows of the tower table the runs play: one tower a non-empty line."""
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(resources or os.path.join(here, "..", "resources"), "TowerData.csv")
    with open(path) as f:
        return sum(1 for line in f if line.strip())


def parse_swaps(towers_text, slots_text, towers):
    """[None (the first deck), (tower in, slot), ...]: by default every tower of the table not
    in the first deck, in each of its slots."""
    ins = ([int(t) for t in towers_text.split(",")] if towers_text
           else [t for t in range(towers) if t not in FIRST_DECK])
    slots = [int(s) for s in slots_text.split(",")] if slots_text else range(len(FIRST_DECK))
    return [None] + [(t, slot) for t in ins for slot in slots]


def swap_deck(swap):
    deck = list(FIRST_DECK)
    if swap:
        deck[swap[1]] = swap[0]
    return deck


def run_program(args, resources):
    if resources:
        args += ["--resources", resources]
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        return None, f"{' '.join(args)}: exit {done.returncode}: {done.stderr.strip()}"
    return done.stdout.strip(), None


def run_one(program, resources, extra, chapter, stage, bot, seed, levels, swap, work):
    name = (f"c{chapter}s{stage}{bot}{seed}" + (f"l{levels[0]}_{levels[1]}" if levels else "")
            + (f"w{swap[0]}_{swap[1]}" if swap else ""))
    args = [program, "--simulate", "--stage", f"{chapter}:{stage}", "--autoplay", bot,
            "--seed", str(seed), "--data-dir", os.path.join(work, name)] + extra
    if levels:
        args += ["--player-levels", f"{levels[0]}:{levels[1]}"]
    if swap:
        args += ["--deck", ",".join(str(t) for t in swap_deck(swap))]
    row, failure = run_program(args, resources)
    if row is not None and levels:
        row += f",{levels[0]},{levels[1]}"
    if row is not None and swap is not False:
        row += f",{swap[0]},{FIRST_DECK[swap[1]]}" if swap else ",-1,-1"
    return row, failure


def run_campaign(program, resources, extra, policy, seed, work):
    args = [program, "--campaign", policy, "--seed", str(seed),
            "--data-dir", os.path.join(work, f"campaign-{policy}-{seed}")] + extra
    # The program's own header first, then a row a battle.
    return run_program(args, resources)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--stages", default="1:1-10,2:1-10,3:1-10")
    parser.add_argument("--bots", default="naive,good")
    parser.add_argument("--seeds", type=int, default=4, help="runs per stage and bot")
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--resources", help="a resources folder to play instead of the "
                        "program's own (stages written by generate_stages.py --resources)")
    parser.add_argument("--out", default="-")
    parser.add_argument("--levels", default="",
                        help="player levels HOME:TOWER to start each stage run from, "
                        "comma-separated (default: a fresh player)")
    parser.add_argument("--campaign", default="",
                        help="spending policies, comma-separated: one whole-game campaign "
                        "per seed and policy instead of stage runs")
    parser.add_argument("--swaps", action="store_true",
                        help="play the first deck and every deck with one tower swapped in")
    parser.add_argument("--swap-towers", default="",
                        help="with --swaps: the towers to swap in, comma-separated (default: "
                        "every tower of the table not in the first deck)")
    parser.add_argument("--swap-slots", default="",
                        help="with --swaps: the deck slots to swap them into (default: all)")
    parser.add_argument("--max-losses", type=int, help="a campaign's losses on one stage")
    parser.add_argument("--time-cap", type=int, help="game seconds a battle may take")
    args = parser.parse_args()

    extra = []
    if args.max_losses:
        extra += ["--max-losses", str(args.max_losses)]
    if args.time_cap:
        extra += ["--time-cap", str(args.time_cap)]
    seeds = range(args.first_seed, args.first_seed + args.seeds)
    levels = parse_levels(args.levels)
    if args.campaign:
        header = None  # the campaigns' own
        runs = [(p, seed) for p in args.campaign.split(",") for seed in seeds]
        job = lambda run, work: run_campaign(args.program, args.resources, extra, *run, work)
    else:
        header = subprocess.run([args.program, "--simulate-header"], capture_output=True,
                                text=True, check=True).stdout.strip()
        if levels != [None]:
            header += ",home_level,tower_level"
        # False: no swap columns; None: the first deck in a swap table.
        swaps = [False]
        if args.swaps:
            header += ",tower_in,tower_out"
            swaps = parse_swaps(args.swap_towers, args.swap_slots, table_towers(args.resources))
        runs = [(c, s, b, seed, lv, w) for (c, s) in parse_stages(args.stages)
                for b in args.bots.split(",") for lv in levels for w in swaps for seed in seeds]
        job = lambda run, work: run_one(args.program, args.resources, extra, *run, work)
    start = time.monotonic()
    rows = {}
    failures = []
    with tempfile.TemporaryDirectory(prefix="mergekeep-balance-") as work:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = {pool.submit(job, run, work): run for run in runs}
            for future in concurrent.futures.as_completed(futures):
                row, failure = future.result()
                if failure:
                    failures.append(failure)
                else:
                    rows[futures[future]] = row
    if args.campaign:
        for run, text in list(rows.items()):
            lines = text.splitlines()
            header = header or (lines[0] if lines else None)
            rows[run] = "\n".join(lines[1:])
        header = header or ""
    out = sys.stdout if args.out == "-" else open(args.out, "w")
    out.write(header + "\n")
    for run in runs:
        if rows.get(run):
            out.write(rows[run] + "\n")
    if out is not sys.stdout:
        out.close()
    columns = header.split(",")
    stalled = columns.index("stalled") if "stalled" in columns else None
    stalls = sum(stalled is not None and line.split(",")[stalled] == "1"
                 for row in rows.values() for line in row.splitlines())
    print(f"{len(rows)} runs in {time.monotonic() - start:.1f} s on {args.jobs} processes, "
          f"{stalls} battles stalled",
          file=sys.stderr)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
