#!/usr/bin/python3
"""Turns the rows of tools/balance_run.py into a balance report: per stage and bot, the win
rate, the share of the stage's waves survived and the home health left, across the three
chapters, as a Markdown table and (when matplotlib is installed, Debian package
python3-matplotlib) PNG plots. With --levels, the win rates of single stages for players at
other lobby levels; with --campaign, the whole-game campaigns per spending policy (attempts
per stage, battle minutes, coins and levels over the campaign); with --swaps, the tower swap
table (the win-rate change of each deck with one tower swapped in, the best swap per stage and
bot, the coin mat's coins), and with --doc its section written into docs/Balance.md.

    tools/balance_report.py balance.csv --out docs/balance/balance
    tools/balance_report.py balance.csv --levels levels.csv --campaign campaign.csv \
        --out docs/balance/balance
    tools/balance_report.py balance.csv --swaps swaps.csv --doc docs/Balance.md \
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


def stage_health(resources, chapter, stage):
    """Total health of a stage's enemies, bosses left out, or None when the text does not
    read."""
    path = os.path.join(resources, "StageMode", str(chapter), f"Stage_{stage}.json")
    try:
        with open(path) as f:
            waves = json.load(f)["myChapterDatas"]
        return sum(g["myCount"] * g["hp"] for w in waves for g in w["myWaveEnemys"]
                   if g["myType"] != 0)
    except (OSError, ValueError, KeyError, TypeError):
        return None


# The pacing aims for a careful player and one who never merges, checked against the runs.
FIRST_TRY_ALL = [(1, 1), (1, 2), (1, 3)]
LAST_STAGE_FIRST_TRY = (0.40, 0.70)
MOST_ATTEMPTS = 4
EASIER_BY_AT_MOST = 2  # first-try wins in 16
CHAPTER_START_SHARE = 0.6
NOMERGE_CHAPTER_1_BATTLES = 40
MINUTES_PER_CHAPTER = {1: 4, 2: 6, 3: 8}


def chapter_one_battles(battles):
    """The battle of a campaign that first won 1:10, or None."""
    for n, b in enumerate(battles, 1):
        if (int(b["chapter"]), int(b["stage"])) == (1, 10) and int(b["won"]):
            return n
    return None


def campaign_targets(runs, stats, resources, other_stalls):
    """The pacing aims as a table: aim, figure, met. `other_stalls` counts the stalled runs
    of the other run sets (None when none were given)."""
    rows = []

    def add(aim, figure, met):
        rows.append(f"| {aim} | {figure} | {'met' if met else 'not met'} |")

    careful = stats.get("careful")
    if careful:
        st = careful["stages"]

        def first(stage):
            d = st.get(stage)
            return (d["first"], d["reached"]) if d and d["reached"] else (0, 0)

        figs = [first(x) for x in FIRST_TRY_ALL]
        add("careful: first-try wins on 1:1-1:3 all", ", ".join(f"{a}/{b}" for a, b in figs),
            all(b and a == b for a, b in figs))
        lo, hi = LAST_STAGE_FIRST_TRY
        for chapter in sorted({c for c, _ in st}):
            last = max(s for c, s in st if c == chapter)
            a, b = first((chapter, last))
            add(f"careful: first-try wins on {chapter}:{last} within {lo:.0%}-{hi:.0%}",
                f"{a}/{b}" + (f" ({a / b:.0%})" if b else ""), b and lo <= a / b <= hi)
        means = {k: sum(d["attempts"]) / len(d["attempts"]) for k, d in st.items()}
        worst = max(means, key=means.get)
        add(f"careful: at most {MOST_ATTEMPTS} attempts on any stage on average",
            f"most {means[worst]:.2f} ({worst[0]}:{worst[1]})", means[worst] <= MOST_ATTEMPTS)
        rises = []
        for (c, s) in sorted(st):
            if s == 1 or (c, s - 1) not in st:
                continue
            a, b = first((c, s))
            pa, pb = first((c, s - 1))
            if b and pb and 16 * (a / b - pa / pb) > EASIER_BY_AT_MOST + 1e-9:
                rises.append(f"{c}:{s} ({a}/{b} after {pa}/{pb})")
        add(f"careful: no stage easier than the one before by more than {EASIER_BY_AT_MOST} "
            "in 16 (a chapter's first stage aside)", ", ".join(rises) or "none", not rises)
        for chapter, aim in MINUTES_PER_CHAPTER.items():
            minutes = [m for (c, _), d in st.items() if c == chapter for m in d["minutes"]]
            if minutes:
                mean = sum(minutes) / len(minutes)
                add(f"careful: battle minutes at x1 on chapter {chapter} at most {aim} (mean)",
                    f"{mean:.1f} (longest stage mean "
                    f"{max(sum(d['minutes']) / len(d['minutes']) for (c, _), d in st.items() if c == chapter):.1f})",
                    mean <= aim)
    chapters = sorted({int(b["chapter"]) for battles in runs.values() for b in battles})
    for chapter in chapters[1:]:
        prev = [stage_health(resources, chapter - 1, s) for s in range(1, 11)]
        start = stage_health(resources, chapter, 1)
        last = next((h for h in reversed(prev) if h is not None), None)
        if start is not None and last:
            add(f"chapter {chapter}'s first stage: enemy health at least "
                f"{CHAPTER_START_SHARE} of the last stage before",
                f"{start:.0f} of {last:.0f} ({start / last:.2f})",
                start >= CHAPTER_START_SHARE * last)
    nomerge = [battles for (p, _), battles in runs.items() if p == "nomerge"]
    if nomerge:
        done = [chapter_one_battles(b) for b in nomerge]
        within = [n for n in done if n is not None and n <= NOMERGE_CHAPTER_1_BATTLES]
        cleared = sorted(n for n in done if n is not None)
        add(f"nomerge: chapter 1 cleared within {NOMERGE_CHAPTER_1_BATTLES} battles",
            f"{len(within)} of {len(done)} campaigns" +
            (f" (battles {cleared[0]}-{cleared[-1]})" if cleared else ""),
            len(within) == len(done))
    stalls = sum(st["stalls"] for st in stats.values())
    figure = f"{stalls} in the campaigns"
    if other_stalls is not None:
        figure += f", {other_stalls} in the stage runs"
        stalls += other_stalls
    add("no battle stalls", figure, stalls == 0)
    return "\n".join(["| aim | figure | |", "|---|---|---|"] + rows) + "\n"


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

# --- Tower swaps ------------------------------------------------------------------------

SWAPS_BEGIN = "<!-- The tower swaps section is written by tools/balance_report.py --swaps. -->"
SWAPS_END = "<!-- End of the tower swaps section. -->"


def tower_titles(resources):
    """{tower number: its title} from the tower catalogue; numbers where it does not read."""
    titles = {}
    try:
        with open(os.path.join(resources, "TowerCatalogue.txt")) as f:
            lines = [l for l in f if l.strip() and not l.startswith("#")]
        for number, line in enumerate(lines):
            fields = [x.strip() for x in line.split("|")]
            if len(fields) >= 3:
                titles[number] = fields[2]
    except OSError:
        pass
    return titles


def swap_summary(rows, resources):
    """{(tower in, tower out): {(bot, chapter, stage): (runs, win rate, waves survived, home
    health, [coins earned by each won run], game seconds held in lost runs (a mean over all
    runs))}}; (-1, -1) is the first deck."""
    groups = collections.defaultdict(list)
    for r in rows:
        groups[(int(r["tower_in"]), int(r["tower_out"]), r["bot"], int(r["chapter"]),
                int(r["stage"]))].append(r)
    out = collections.defaultdict(dict)
    waves = {}
    for (tin, tout, bot, chapter, stage), group in groups.items():
        n = len(group)
        if (chapter, stage) not in waves:
            waves[(chapter, stage)] = stage_waves(resources, chapter, stage)
        total = waves[(chapter, stage)] or max(int(r["waves_survived"]) for r in group) or 1
        survived = sum(1.0 if int(r["won"]) else min(1.0, int(r["waves_survived"]) / total)
                       for r in group) / n
        out[(tin, tout)][(bot, chapter, stage)] = (
            n, sum(int(r["won"]) for r in group) / n, survived,
            sum(max(0.0, float(r["home_health"])) for r in group) / n,
            [float(r.get("coins_earned") or 0) for r in group if int(r["won"])],
            sum(float(r["game_seconds"]) for r in group if not int(r["won"])) / n)
    return out


def swap_moves(summary, bots):
    """{(tower in, tower out): {bot: mean win-rate change in points over the stages}}."""
    base = summary[(-1, -1)]
    moves = {}
    for swap, cells in summary.items():
        if swap == (-1, -1):
            continue
        moves[swap] = {}
        for bot in bots:
            keys = [k for k in base if k[0] == bot and k in cells]
            if keys:
                moves[swap][bot] = 100 * sum(cells[k][1] - base[k][1] for k in keys) / len(keys)
    return moves


def best_swaps(summary):
    """{(bot, chapter, stage): [(tower in, tower out), ...]}: the swaps with the highest win
    rate, then share of the waves survived, then home health left, then the longest held in
    the runs lost (more than one where they tie at the top); empty where every swap ties (as
    where every deck wins with the home unhurt)."""
    scores = collections.defaultdict(list)
    for swap, cells in summary.items():
        if swap == (-1, -1):
            continue
        for key, (n, rate, survived, health, _, held) in cells.items():
            scores[key].append(((rate, survived, health, held), swap))
    best = {}
    for key, ranked in scores.items():
        top = max(score for score, _ in ranked)
        tops = sorted(swap for score, swap in ranked if score == top)
        best[key] = tops if len(tops) < len(ranked) else []
    return best


def swap_section(summary, rows, resources):
    titles = tower_titles(resources)
    name = lambda t: titles.get(t, str(t))
    bots = sorted({k[0] for k in summary[(-1, -1)]})
    stages = sorted({(k[1], k[2]) for k in summary[(-1, -1)]})
    swaps = sorted(s for s in summary if s != (-1, -1))
    ins = sorted({s[0] for s in swaps})
    outs = sorted({s[1] for s in swaps})
    seeds = len({r["seed"] for r in rows})
    moves = swap_moves(summary, bots)
    best = best_swaps(summary)
    base = summary[(-1, -1)]
    lines = [f"{len(rows)} runs: the first deck and {len(swaps)} decks that swap one tower "
             f"into one of its slots, {len(stages)} stages, bots {', '.join(bots)}, "
             f"{seeds} seeds each (a fresh player). The first deck wins "
             + ", ".join(f"{100 * sum(base[(b, c, s)][1] for c, s in stages) / len(stages):.0f}%"
                         f" ({b})" for b in bots) + " of its runs.", ""]
    lines += ["Win-rate change of each swap against the first deck, in points, the mean over "
              "the stages (" + " / ".join(bots) + "); a row is the tower put in, a column the "
              "tower it replaces:", ""]
    lines.append("| in \\ out | " + " | ".join(name(t) for t in outs) + " |")
    lines.append("|---|" + "---|" * len(outs))
    for tin in ins:
        cells = []
        for tout in outs:
            m = moves.get((tin, tout))
            cells.append(" / ".join(f"{m[b]:+.0f}" for b in bots) if m else "")
        lines.append(f"| {name(tin)} | " + " | ".join(cells) + " |")
    lines.append("")
    worst = max(((abs(v), swap, b) for swap, m in moves.items() for b, v in m.items()),
                default=None)
    if worst:
        (v, (tin, tout), b) = worst
        lines.append(f"- The largest move: {moves[(tin, tout)][b]:+.1f} points, {name(tin)} "
                     f"for {name(tout)}, {b} bot (the aim: at most 25 either way).")
        over = sorted(f"{name(t)} for {name(o)} ({b} {m[b]:+.0f})"
                      for (t, o), m in moves.items() for b in m if abs(m[b]) > 25)
        lines.append("- Swaps past 25 points: " + (", ".join(over) if over else "none") + ".")
    # A tower put in is the best swap where the swaps at the top all put it in.
    per_in = collections.Counter(next(iter(kinds)) for kinds in
                                 ({s[0] for s in tops} for tops in best.values())
                                 if len(kinds) == 1)
    ties = sum(1 for tops in best.values() if len({s[0] for s in tops}) != 1)
    lines.append("- Stages and bots where a tower put in is the best swap (of " + str(len(best))
                 + f"; in {ties} no one tower is, swaps of two or more tie at the top): " +
                 ", ".join(f"{name(t)} {per_in[t]}" for t in ins) +
                 (" (every tower put in is the best somewhere)." if all(per_in[t] for t in ins)
                  else " (not every tower put in is the best anywhere)."))
    # The coin mat: its coins, where the table has one (the tower titled "Coin mat").
    mats = [t for t in ins if name(t).lower() == "coin mat"]
    for mat in mats:
        lines.append("- " + name(mat) + ": coins a won battle with it in the deck (the clear's "
                     "reward and the mat's coins, the mean over its swaps) against the first "
                     "deck's (the reward alone): " +
                     "; ".join(coin_line(summary, mat, c, bots) for c in sorted({c for c, _ in stages})) +
                     ".")
    lines += ["", "Best swap per stage and bot (win rate, then waves survived, then home health "
              "left, then the game seconds the lost runs held; the first deck's win rate and "
              "the best swap's):", ""]
    lines.append("| stage | " + " | ".join(bots) + " |")
    lines.append("|---|" + "---|" * len(bots))
    for c, s in stages:
        cells = []
        for b in bots:
            tops = best.get((b, c, s))
            if not tops:
                cells.append(f"every swap ties ({base[(b, c, s)][1]:.0%} with the first deck)")
                continue
            rate = summary[tops[0]][(b, c, s)][1]
            shown = ", ".join(f"{name(t)} for {name(o)}" for t, o in tops[:2])
            more = f" and {len(tops) - 2} more" if len(tops) > 2 else ""
            cells.append(f"{shown}{more} ({base[(b, c, s)][1]:.0%} to {rate:.0%})")
        lines.append(f"| {c}:{s} | " + " | ".join(cells) + " |")
    return "\n".join(lines) + "\n"


def coin_line(summary, mat, chapter, bots):
    """The coins a won battle of the chapter earns with the mat in the deck and with the first
    deck (the clear's reward alone), per bot."""
    parts = []
    for b in bots:
        first = [c for k, cell in summary[(-1, -1)].items() if k[0] == b and k[1] == chapter
                 for c in cell[4]]
        with_mat = [c for swap, cells in summary.items() if swap[0] == mat
                    for k, cell in cells.items() if k[0] == b and k[1] == chapter
                    for c in cell[4]]
        if first and with_mat:
            parts.append(f"{b} {sum(with_mat) / len(with_mat):.0f} against "
                         f"{sum(first) / len(first):.0f}")
    return f"chapter {chapter}: " + (", ".join(parts) or "no won battles")


def write_doc_section(doc, section):
    """Puts the section between its marks in `doc` (at its end under "## Tower swaps" when
    the marks are not there yet)."""
    with open(doc) as f:
        text = f.read()
    block = SWAPS_BEGIN + "\n\n" + section + "\n" + SWAPS_END
    if SWAPS_BEGIN in text and SWAPS_END in text:
        head, rest = text.split(SWAPS_BEGIN, 1)
        text = head + block + rest.split(SWAPS_END, 1)[1]
    else:
        text = text.rstrip("\n") + "\n\n## Tower swaps\n\n" + block + "\n"
    with open(doc, "w") as f:
        f.write(text)



def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv", nargs="?",
                        help="the stage runs (balance_run.py without --campaign); may be "
                        "left out with --swaps")
    parser.add_argument("--levels", help="stage runs with --levels")
    parser.add_argument("--campaign", help="campaign runs (balance_run.py --campaign)")
    parser.add_argument("--swaps", help="swap runs (balance_run.py --swaps)")
    parser.add_argument("--doc", help="with --swaps: the report whose tower swaps section "
                        "is written (docs/Balance.md)")
    parser.add_argument("--out", default="balance", help="prefix of the files written")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--resources", default=os.path.join(here, "..", "resources"),
                        help="the resources the runs played (for the waves of each stage)")
    args = parser.parse_args()
    if not args.csv and not args.swaps:
        parser.error("the stage runs are needed (or --swaps)")
    os.makedirs(os.path.dirname(args.out) or ".", exist_ok=True)
    written = []
    if args.csv:
        rows = read_rows(args.csv)
        if not rows:
            print(f"{args.csv}: no rows", file=sys.stderr)
            return 1
        summary = summarise(rows, args.resources)
        written.append(args.out + ".md")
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
        other_stalls = None
        for path in (args.csv, args.levels):
            if path:
                other_stalls = (other_stalls or 0) + sum(
                    int(r.get("stalled") or 0) for r in read_rows(path))
        with open(args.out + "_targets.md", "w") as f:
            f.write(campaign_targets(runs, stats, args.resources, other_stalls))
        written.append(args.out + "_targets.md")
    if args.swaps:
        swap_rows = read_rows(args.swaps)
        if not swap_rows:
            print(f"{args.swaps}: no rows", file=sys.stderr)
            return 1
        section = swap_section(swap_summary(swap_rows, args.resources), swap_rows,
                               args.resources)
        with open(args.out + "_swaps.md", "w") as f:
            f.write(section)
        written.append(args.out + "_swaps.md")
        if args.doc:
            write_doc_section(args.doc, section)
            written.append(args.doc)
    for path in written:
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
