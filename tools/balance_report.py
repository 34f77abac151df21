#!/usr/bin/python3
"""Turns the rows of tools/balance_run.py into a balance report: per stage and bot, the win
rate, the share of the stage's waves survived and the home health left, across the three
chapters, as a Markdown table and (when matplotlib is installed, Debian package
python3-matplotlib) PNG plots. With --levels, the win rates of single stages for players at
other lobby levels; with --campaign, the whole-game campaigns per spending policy (attempts
per stage, battle minutes, coins and levels over the campaign).

    tools/balance_report.py balance.csv --out docs/balance/balance
    tools/balance_report.py balance.csv --levels levels.csv --campaign campaign.csv \
        --out docs/balance/balance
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
        stalls = sum(int(r.get("stalled") or 0) for r in group)
        waves = stage_waves(resources, chapter, stage)
        if waves is None:
            waves = max(int(r["waves_survived"]) for r in group) or 1
        survived = sum(1.0 if int(r["won"]) else min(1.0, int(r["waves_survived"]) / waves)
                       for r in group) / n
        health = sum(max(0.0, float(r["home_health"])) for r in group) / n
        seconds = sum(float(r["game_seconds"]) for r in group) / n
        out[(bot, chapter, stage)] = (n, wins / n, survived, health, seconds, stalls)
    return out


def table(summary):
    lines = ["| bot | stage | runs | win rate | waves survived | home health left | "
             "game seconds | stalled |",
             "|---|---|---|---|---|---|---|---|"]
    for (bot, chapter, stage), (n, rate, survived, health, seconds, stalls) in \
            sorted(summary.items()):
        lines.append(f"| {bot} | {chapter}:{stage} | {n} | {rate:.0%} | {survived:.0%} | "
                     f"{health:.1f} | {seconds:.0f} | {stalls} |")
    return "\n".join(lines) + "\n"


def pyplot():
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
        return plt
    except ImportError:
        print("matplotlib is not installed (python3-matplotlib): no plots", file=sys.stderr)
        return None


def chapter_lines(ax, stages):
    """A line between chapters: each chapter starts on a larger board."""
    for i in range(1, len(stages)):
        if stages[i][0] != stages[i - 1][0]:
            ax.axvline(i - 0.5, color="gray", linewidth=0.8)


def stage_axis(ax, stages):
    ax.set_xticks(range(len(stages)))
    ax.set_xticklabels([f"{c}:{s}" for c, s in stages], rotation=90, fontsize=7)
    ax.set_xlabel("chapter:stage")
    ax.grid(alpha=0.3)


def save(fig, path, written):
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    written.append(path)


def plots(summary, out_prefix):
    plt = pyplot()
    if plt is None:
        return []
    written = []
    bots = sorted({k[0] for k in summary})
    stages = sorted({(k[1], k[2]) for k in summary})
    for column, title, name in ((1, "Win rate", "win_rate"),
                                (2, "Share of the waves survived (mean)", "waves"),
                                (3, "Home health left (mean)", "home_health")):
        fig, ax = plt.subplots(figsize=(12, 4))
        for bot in bots:
            ys = [summary.get((bot, c, s), (0, 0, 0, 0, 0, 0))[column] for c, s in stages]
            ax.plot(range(len(stages)), ys, marker="o", label=bot)
        chapter_lines(ax, stages)
        stage_axis(ax, stages)
        ax.set_title(title + " per stage, per bot")
        ax.legend()
        save(fig, f"{out_prefix}_{name}.png", written)
        plt.close(fig)
    return written


# --- Single stages at other lobby levels -------------------------------------------------

def level_summary(rows):
    """{(bot, home, tower): {(chapter, stage): (runs, wins)}}"""
    out = collections.defaultdict(dict)
    for r in rows:
        key = (r["bot"], int(r["home_level"]), int(r["tower_level"]))
        stage = (int(r["chapter"]), int(r["stage"]))
        n, wins = out[key].get(stage, (0, 0))
        out[key][stage] = (n + 1, wins + int(r["won"]))
    return out


def level_table(levels):
    stages = sorted({st for per in levels.values() for st in per})
    lines = ["| bot | home:tower | " + " | ".join(f"{c}:{s}" for c, s in stages) + " | all |",
             "|---|---|" + "---|" * (len(stages) + 1)]
    for (bot, home, tower), per in sorted(levels.items()):
        cells = []
        for st in stages:
            n, wins = per.get(st, (0, 0))
            cells.append(f"{wins}/{n}" if n else "")
        total = sum(n for n, _ in per.values())
        won = sum(w for _, w in per.values())
        lines.append(f"| {bot} | {home}:{tower} | " + " | ".join(cells) +
                     f" | {won / total:.0%} |")
    return "\n".join(lines) + "\n"


def level_plots(levels, out_prefix):
    plt = pyplot()
    if plt is None:
        return []
    written = []
    stages = sorted({st for per in levels.values() for st in per})
    for bot in sorted({k[0] for k in levels}):
        fig, ax = plt.subplots(figsize=(12, 4))
        for (b, home, tower), per in sorted(levels.items()):
            if b != bot:
                continue
            ys = [per[st][1] / per[st][0] if st in per else None for st in stages]
            ax.plot(range(len(stages)), ys, marker="o", label=f"home {home}, towers {tower}")
        chapter_lines(ax, stages)
        stage_axis(ax, stages)
        ax.set_title(f"Win rate per stage at lobby levels, {bot} bot")
        ax.legend(fontsize=7)
        save(fig, f"{out_prefix}_levels_{bot}.png", written)
        plt.close(fig)
    return written


# --- Campaigns ---------------------------------------------------------------------------

def campaign_runs(rows):
    """{(policy, seed): [row, ...]} in battle order."""
    runs = collections.defaultdict(list)
    for r in rows:
        runs[(r["policy"], int(r["seed"]))].append(r)
    for battles in runs.values():
        battles.sort(key=lambda r: int(r["battle"]))
    return runs


def campaign_stats(runs):
    """Per policy: seeds, cleared, battles, stalls, where the uncleared stopped, and per
    stage (attempts until won or the run's end, first-try wins, runs that reached it, mean
    battle minutes)."""
    out = {}
    for policy in sorted({p for p, _ in runs}):
        seeds = [battles for (p, _), battles in runs.items() if p == policy]
        stages = collections.defaultdict(lambda: {"attempts": [], "first": 0, "reached": 0,
                                                  "minutes": []})
        cleared, stops, stalls, battle_counts = 0, collections.Counter(), 0, []
        for battles in seeds:
            battle_counts.append(len(battles))
            stalls += sum(int(b["stalled"]) for b in battles)
            tries = collections.OrderedDict()
            for b in battles:
                st = (int(b["chapter"]), int(b["stage"]))
                stages[st]["minutes"].append(float(b["game_seconds"]) / 60)
                if st not in tries:
                    tries[st] = {"n": 0, "won": False}
                if not tries[st]["won"]:
                    tries[st]["n"] += 1
                    tries[st]["won"] = int(b["won"]) == 1
            for st, t in tries.items():
                stages[st]["reached"] += 1
                stages[st]["attempts"].append(t["n"])
                if t["won"] and t["n"] == 1:
                    stages[st]["first"] += 1
            # A campaign ends on a win only when every stage is cleared.
            last = battles[-1] if battles else None
            if last and int(last["won"]):
                cleared += 1
            elif last:
                stops[f"{last['chapter']}:{last['stage']}"] += 1
        out[policy] = {"seeds": len(seeds), "cleared": cleared, "stops": stops,
                       "stalls": stalls, "battles": battle_counts, "stages": dict(stages)}
    return out


def campaign_table(stats):
    lines = ["| policy | campaigns | cleared the game | stopped at (runs) | battles (mean) | "
             "stalled battles |",
             "|---|---|---|---|---|---|"]
    for policy, st in stats.items():
        stops = ", ".join(f"{k} ({v})" for k, v in sorted(st["stops"].items())) or "-"
        mean = sum(st["battles"]) / max(1, len(st["battles"]))
        lines.append(f"| {policy} | {st['seeds']} | {st['cleared']} | {stops} | {mean:.1f} | "
                     f"{st['stalls']} |")
    lines += ["", "| policy | stage | reached | first-try wins | attempts (mean) | "
              "attempts (most) | battle minutes (mean) |",
              "|---|---|---|---|---|---|---|"]
    for policy, st in stats.items():
        for (c, s), d in sorted(st["stages"].items()):
            att = d["attempts"]
            lines.append(f"| {policy} | {c}:{s} | {d['reached']} | {d['first']}/{d['reached']} "
                         f"| {sum(att) / len(att):.2f} | {max(att)} | "
                         f"{sum(d['minutes']) / len(d['minutes']):.1f} |")
    return "\n".join(lines) + "\n"


def campaign_plots(runs, stats, out_prefix):
    plt = pyplot()
    if plt is None:
        return []
    written = []
    stages = sorted({st for s in stats.values() for st in s["stages"]})
    for key, title, name, value in (
            ("attempts", "Attempts per stage (mean over the campaigns that reached it)",
             "attempts", lambda d: sum(d["attempts"]) / len(d["attempts"])),
            ("minutes", "Battle minutes per stage at x1 (mean of every battle on it)",
             "minutes", lambda d: sum(d["minutes"]) / len(d["minutes"]))):
        fig, ax = plt.subplots(figsize=(12, 4))
        for policy, st in stats.items():
            ys = [value(st["stages"][x]) if x in st["stages"] else None for x in stages]
            ax.plot(range(len(stages)), ys, marker="o", label=policy)
        chapter_lines(ax, stages)
        stage_axis(ax, stages)
        ax.set_title(title)
        ax.legend()
        save(fig, f"{out_prefix}_campaign_{name}.png", written)
        plt.close(fig)
    # Coins and levels battle by battle: the mean over each policy's campaigns still going.
    fig, axes = plt.subplots(1, 3, figsize=(15, 4))
    for policy in stats:
        series = [battles for (p, _), battles in runs.items() if p == policy]
        longest = max(len(b) for b in series)
        for ax, column in zip(axes, ("coins_after", "home_level", "deck_level")):
            ys = []
            for i in range(longest):
                values = [float(b[i][column]) for b in series if i < len(b)]
                ys.append(sum(values) / len(values))
            ax.plot(range(1, longest + 1), ys, label=policy)
    for ax, title in zip(axes, ("Coins after each battle", "Home level (lobby)",
                                "Deck's mean tower level")):
        ax.set_title(title + " (mean)")
        ax.set_xlabel("battle of the campaign")
        ax.grid(alpha=0.3)
        ax.legend(fontsize=7)
    save(fig, f"{out_prefix}_campaign_progress.png", written)
    plt.close(fig)
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv", help="the stage runs (balance_run.py without --campaign)")
    parser.add_argument("--levels", help="stage runs with --levels")
    parser.add_argument("--campaign", help="campaign runs (balance_run.py --campaign)")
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
    written = [args.out + ".md"]
    with open(args.out + ".md", "w") as f:
        f.write(table(summary))
    written += plots(summary, args.out)
    if args.levels:
        levels = level_summary(read_rows(args.levels))
        with open(args.out + "_levels.md", "w") as f:
            f.write(level_table(levels))
        written += [args.out + "_levels.md"] + level_plots(levels, args.out)
    if args.campaign:
        runs = campaign_runs(read_rows(args.campaign))
        stats = campaign_stats(runs)
        with open(args.out + "_campaign.md", "w") as f:
            f.write(campaign_table(stats))
        written += [args.out + "_campaign.md"] + campaign_plots(runs, stats, args.out)
    for path in written:
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
