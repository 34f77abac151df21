#!/usr/bin/python3
"""Turns the rows of tools/balance_run.py into a balance report: per stage and bot, the win
rate, the share of the stage's waves survived and the home health left, across the three
chapters, as a Markdown table and (when matplotlib is installed, Debian package
python3-matplotlib) three PNG plots.

    tools/balance_report.py balance.csv --out docs/balance/balance
"""
import argparse
import collections
import csv
import json
import os
import sys


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def stage_waves(resources, chapter, stage):
    """Waves of a stage as its wave text has them, or None when the text does not read."""
    path = os.path.join(resources, "StageMode", str(chapter), f"Stage_{stage}.json")
    try:
        with open(path) as f:
            return len(json.load(f)["myChapterDatas"]) or None
    except (OSError, ValueError, KeyError):
        return None


def summarise(rows, resources):
    """{(bot, chapter, stage): (runs, win rate, share of waves survived, mean home health,
    mean game seconds)}. A won run survived every wave."""
    groups = collections.defaultdict(list)
    for r in rows:
        groups[(r["bot"], int(r["chapter"]), int(r["stage"]))].append(r)
    out = {}
    for (bot, chapter, stage), group in groups.items():
        n = len(group)
        wins = sum(int(r["won"]) for r in group)
        waves = stage_waves(resources, chapter, stage)
        if waves is None:
            waves = max(int(r["waves_survived"]) for r in group) or 1
        survived = sum(1.0 if int(r["won"]) else min(1.0, int(r["waves_survived"]) / waves)
                       for r in group) / n
        health = sum(max(0.0, float(r["home_health"])) for r in group) / n
        seconds = sum(float(r["game_seconds"]) for r in group) / n
        out[(bot, chapter, stage)] = (n, wins / n, survived, health, seconds)
    return out


def table(summary):
    lines = ["| bot | stage | runs | win rate | waves survived | home health left | "
             "game seconds |",
             "|---|---|---|---|---|---|---|"]
    for (bot, chapter, stage), (n, rate, survived, health, seconds) in sorted(summary.items()):
        lines.append(f"| {bot} | {chapter}:{stage} | {n} | {rate:.0%} | {survived:.0%} | "
                     f"{health:.1f} | {seconds:.0f} |")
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
                                (2, "Share of the waves survived (mean)", "waves"),
                                (3, "Home health left (mean)", "home_health")):
        fig, ax = plt.subplots(figsize=(12, 4))
        for bot in bots:
            ys = [summary.get((bot, c, s), (0, 0, 0, 0, 0))[column] for c, s in stages]
            ax.plot(range(len(stages)), ys, marker="o", label=bot)
        # A line between chapters: each chapter starts on a larger board.
        for i in range(1, len(stages)):
            if stages[i][0] != stages[i - 1][0]:
                ax.axvline(i - 0.5, color="gray", linewidth=0.8)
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
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--resources", default=os.path.join(here, "..", "resources"),
                        help="the resources the runs played (for the waves of each stage)")
    args = parser.parse_args()
    rows = read_rows(args.csv)
    if not rows:
        print(f"{args.csv}: no rows", file=sys.stderr)
        return 1
    summary = summarise(rows, args.resources)
    os.makedirs(os.path.dirname(args.out) or ".", exist_ok=True)
    with open(args.out + ".md", "w") as f:
        f.write(table(summary))
    for path in [args.out + ".md"] + plots(summary, args.out):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
