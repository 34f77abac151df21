#!/usr/bin/python3
"""Turns the rows of tools/balance_run.py into a balance report: per stage and bot, the win
rate and the home health left, across the three chapters, as a Markdown table and (when
matplotlib is installed, Debian package python3-matplotlib) two PNG plots.

    tools/balance_report.py balance.csv --out docs/balance
"""
import argparse
import collections
import csv
import os
import sys


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def summarise(rows):
    """{(bot, chapter, stage): (runs, win rate, mean home health, mean game seconds)}"""
    groups = collections.defaultdict(list)
    for r in rows:
        groups[(r["bot"], int(r["chapter"]), int(r["stage"]))].append(r)
    out = {}
    for key, group in groups.items():
        n = len(group)
        wins = sum(int(r["won"]) for r in group)
        health = sum(max(0.0, float(r["home_health"])) for r in group) / n
        seconds = sum(float(r["game_seconds"]) for r in group) / n
        out[key] = (n, wins / n, health, seconds)
    return out


def table(summary):
    lines = ["| bot | stage | runs | win rate | home health left | game seconds |",
             "|---|---|---|---|---|---|"]
    for (bot, chapter, stage), (n, rate, health, seconds) in sorted(summary.items()):
        lines.append(f"| {bot} | {chapter}:{stage} | {n} | {rate:.0%} | {health:.1f} | "
                     f"{seconds:.0f} |")
    return "\n".join(lines) + "\n"


def plots(summary, out_prefix):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("matplotlib is not installed (python3-matplotlib): no plots", file=sys.stderr)
        return []
    written = []
    bots = sorted({k[0] for k in summary})
    stages = sorted({(k[1], k[2]) for k in summary})
    labels = [f"{c}:{s}" for c, s in stages]
    for column, title, name in ((1, "Win rate", "win_rate"),
                                (2, "Home health left (mean)", "home_health")):
        fig, ax = plt.subplots(figsize=(12, 4))
        for bot in bots:
            ys = [summary.get((bot, c, s), (0, 0, 0, 0))[column] for c, s in stages]
            ax.plot(range(len(stages)), ys, marker="o", label=bot)
        ax.set_xticks(range(len(stages)))
        ax.set_xticklabels(labels, rotation=90, fontsize=7)
        ax.set_title(title + " per stage, per bot")
        ax.set_xlabel("chapter:stage")
        ax.grid(alpha=0.3)
        ax.legend()
        fig.tight_layout()
        path = f"{out_prefix}_{name}.png"
        fig.savefig(path, dpi=100)
        plt.close(fig)
        written.append(path)
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv")
    parser.add_argument("--out", default="balance", help="prefix of the files written")
    args = parser.parse_args()
    rows = read_rows(args.csv)
    if not rows:
        print(f"{args.csv}: no rows", file=sys.stderr)
        return 1
    summary = summarise(rows)
    os.makedirs(os.path.dirname(args.out) or ".", exist_ok=True)
    with open(args.out + ".md", "w") as f:
        f.write(table(summary))
    for path in [args.out + ".md"] + plots(summary, args.out):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
