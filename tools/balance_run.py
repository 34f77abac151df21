#!/usr/bin/env python3
"""Balance runs: plays chosen stages many times with different seeds, one mergekeep process per
run on every core, and writes one CSV row per run (mergekeep --simulate-header names the
columns).

    tools/balance_run.py --program build/release/mergekeep --stages 1:1-10,2:1-10,3:1-10 \
        --bots naive,good --seeds 8 --out balance.csv

Each run gets a data folder of its own (a fresh player), so runs do not share progress.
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


def run_one(program, resources, chapter, stage, bot, seed, work):
    data = os.path.join(work, f"c{chapter}s{stage}{bot}{seed}")
    args = [program, "--simulate", "--stage", f"{chapter}:{stage}", "--autoplay", bot,
            "--seed", str(seed), "--data-dir", data]
    if resources:
        args += ["--resources", resources]
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        return None, f"{' '.join(args)}: exit {done.returncode}: {done.stderr.strip()}"
    return done.stdout.strip(), None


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
    args = parser.parse_args()

    header = subprocess.run([args.program, "--simulate-header"], capture_output=True,
                            text=True, check=True).stdout.strip()
    runs = [(c, s, b, seed) for (c, s) in parse_stages(args.stages)
            for b in args.bots.split(",")
            for seed in range(args.first_seed, args.first_seed + args.seeds)]
    start = time.monotonic()
    rows = {}
    failures = []
    with tempfile.TemporaryDirectory(prefix="mergekeep-balance-") as work:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = {pool.submit(run_one, args.program, args.resources, *run, work): run for run in runs}
            for future in concurrent.futures.as_completed(futures):
                row, failure = future.result()
                if failure:
                    failures.append(failure)
                else:
                    rows[futures[future]] = row
    out = sys.stdout if args.out == "-" else open(args.out, "w")
    out.write(header + "\n")
    for run in runs:
        if run in rows:
            out.write(rows[run] + "\n")
    if out is not sys.stdout:
        out.close()
    print(f"{len(rows)} runs in {time.monotonic() - start:.1f} s on {args.jobs} processes",
          file=sys.stderr)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
