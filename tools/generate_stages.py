#!/usr/bin/env python3
"""Writes the stage wave texts resources/StageMode/<chapter>/Stage_<n>.json.

Every number that shapes the stages is in DESIGN below; change it and run

    python3 tools/generate_stages.py            # rewrite the stage texts
    python3 tools/generate_stages.py --check    # only tell whether they are up to date
    python3 tools/generate_stages.py --summary  # print waves, enemies and health per stage

It refuses to write stages whose difficulty falls within a chapter, or whose chapter starts
far below the end of the chapter before (see --force).

The output is deterministic: the same DESIGN always gives the same texts, so the files in
the repository are exactly what this script writes. See docs/GameData.md for the reasoning.
"""

import argparse
import json
import os
import random
import sys

# Enemy type numbers, as the game numbers them.
BOSS, GRAY, GREEN, BLUE, RED, PURPLE, YELLOW = 0, 1, 2, 3, 4, 5, 6
SHIELD, SONIC, TANK, INVISIBLE, BARRIER, DIVISION = 7, 8, 9, 10, 11, 12

DESIGN = {
    "chapters": 3,
    "stages_per_chapter": 10,
    # A value given as a list of three is per chapter (see `per_chapter`).
    # Waves of a stage: the chapter's base, plus one more every `more_waves_every` stages.
    # Few waves keep a battle short: each wave costs a 15 s countdown, and the waves after a
    # stage's opening decide little (a player who survives the opening has outgrown them).
    "base_waves": [3, 3, 3],
    "more_waves_every": [5, 10, 10],
    # Health of a plain enemy in the first wave of the chapter's first stage, as a factor of
    # `base_hp`, and how it grows: as the stage number (1 to 10) to the power `stage_power`,
    # and by `wave_growth` per wave.
    "base_hp": 10.0,
    # Chapter 1 climbs steeply but stays within what a board of unmerged towers behind a
    # raised home can hold (a player who never merges must be able to clear it); chapters 2
    # and 3 start high and climb slowly: their openings (below) carry the climb.
    "chapter_hp": [1.5, 20.0, 105.0],
    "stage_power": [1.4, 0.3, 0.3],
    "wave_growth": [0.05, 0.12, 0.12],
    # Walking speed in world units per second (a grid cell is 137.5752 units), growing by
    # `speed_growth` per stage across chapters.
    "base_speed": 140.0,
    "speed_growth": 0.03,
    # Groups in a wave: 1 + chapter + (wave + stage * `groups_per_stage`) // `waves_per_group`,
    # at most `max_groups`. Chapter 1 adds groups with the wave only and grows its groups by
    # a whole enemy per stage instead: the count rises stage by stage, not in jumps.
    "groups_per_stage": [0.0, 0.5, 0.5],
    "waves_per_group": 3,
    "max_groups": 5,
    # The first wave of every stage is the chapter's opening: the chapter's base groups, the
    # types and delays of the chapter's first stage, its health growing by `opening_power`
    # and its groups by `opening_count_per_stage` enemies per stage. It meets the 40 elixir
    # of a stage's start, before any tower could merge, so it is what a player who merges
    # well can lose: in chapters 2 and 3 it is the stage's difficulty, many and tough enemies
    # from every spawn point at once, climbing a little each stage. A hard opening is also a
    # long one (the first towers wear it down slowly), so the climb is in the opening and not
    # in more waves. Chapter 2's opening starts gentle and climbs steeply: its first stages
    # stay open to a home a level or two lower than a careful player's.
    "plain_first_wave": True,
    "opening_power": [1.3, 1.116, 0.55],
    # The opening's health and its groups' enemies as factors of a plain wave's.
    "opening_hp": [1.0, 3.1, 1.1655],
    "opening_count": [1.5, 2.0, 2.3],
    # Enemies in a group: `base_count` + wave * `count_per_wave` + stage * `count_per_stage`
    # + chapter, rounded, times the type's count factor, at least 1.
    "base_count": 2,
    "count_per_wave": 0.3,
    "count_per_stage": [0.6, 0.15, 0.15],
    "opening_count_per_stage": [0.5, 0.15, 0.0],
    # Seconds after each enemy of a group, shrinking with the stage, never below the floor.
    # The spawn points add their own 2 s after each round, so these are kept short.
    "base_interval": 0.8,
    "interval_shrink": 0.02,
    "interval_floor": 0.25,
    # Seconds before each enemy of a group: between these two.
    "start_delay": [0.1, 0.3],
    # Stages (counted from 1) whose last wave brings a boss, and how many bosses: a slow boss
    # lengthens a battle more than it tests it, so only the chapters' last stages have one.
    "boss_stages": {10: 1},
    "last_stage_bosses": 2,  # the last stage of the last chapter
    # The types a stage draws are random; the seeds are ones whose stages never draw weaker
    # enemies than the stage before (chapter 3's also gives its first stage at least 0.6 of
    # the enemy health of chapter 2's last).
    "seed": [20241, 20249, 20329],
}

# Per type: health factor, speed factor, size, count factor, interval factor, and the
# difficulty (stage counted across chapters from 0) at which it first appears.
# Speeds stay within 0.8 to 1.15 of the plain enemy: a fast group in the first wave broke
# the home before the player had towers for it, and a slow one stood in range of every
# tower, so wide speed factors made a stage's difficulty a matter of which types it drew.
ENEMY_TYPES = {
    GRAY: (1.0, 1.0, 1.0, 1.0, 1.0, 0),
    GREEN: (1.2, 0.95, 1.0, 1.0, 1.0, 1),
    BLUE: (0.9, 1.1, 0.9, 1.0, 1.0, 3),
    RED: (1.4, 1.0, 1.05, 0.9, 1.0, 5),
    YELLOW: (0.8, 1.1, 0.9, 1.2, 0.8, 7),
    PURPLE: (1.6, 0.95, 1.1, 0.8, 1.1, 10),
    SHIELD: (2.2, 0.9, 1.15, 0.6, 1.3, 12),
    SONIC: (0.6, 1.15, 0.8, 1.2, 0.8, 14),
    TANK: (5.0, 0.8, 1.4, 0.6, 1.5, 20),
    INVISIBLE: (1.0, 1.1, 1.0, 1.0, 1.0, 22),
    BARRIER: (2.8, 0.85, 1.2, 0.6, 1.3, 24),
    DIVISION: (1.3, 1.0, 1.0, 1.0, 1.0, 26),
}
BOSS_TYPE = (8.0, 0.55, 2.0, 1.0, 2.0, 0)


def per_chapter(name, chapter):
    """A DESIGN value for one chapter: a list holds one value per chapter, a number is shared."""
    value = DESIGN[name]
    return value[chapter] if isinstance(value, list) else value


def clean(value, digits):
    """A float rounded for the text, always written with a point (40.0, 0.35)."""
    return float(round(value, digits))


def make_group(rng, kind, traits, difficulty, wave, stage, chapter, group_index, count=None):
    d = DESIGN
    hp_f, speed_f, size, count_f, interval_f, _ = traits
    # The first wave of a stage grows by its own power (see `plain_first_wave`).
    opening = wave == 0 and d["plain_first_wave"]
    power = per_chapter("opening_power" if opening else "stage_power", chapter)
    hp = (d["base_hp"] * per_chapter("chapter_hp", chapter) * (1 + stage) ** power *
          (per_chapter("opening_hp", chapter) if opening else 1.0) *
          (1 + per_chapter("wave_growth", chapter) * wave) * hp_f)
    speed = d["base_speed"] * (1 + d["speed_growth"] * difficulty) * speed_f
    if count is None:
        plain = round(per_chapter("base_count", chapter) +
                      wave * per_chapter("count_per_wave", chapter) +
                      stage * per_chapter("opening_count_per_stage" if opening else
                                          "count_per_stage", chapter) + chapter)
        if opening:
            plain *= per_chapter("opening_count", chapter)
        count = max(1, round(plain * count_f))
    interval = max(d["interval_floor"], d["base_interval"] - d["interval_shrink"] * difficulty)
    lo, hi = d["start_delay"]
    # The eight members in the order the game reads them.
    return {
        "myPath": group_index % (chapter + 1),
        "myType": kind,
        "hp": clean(hp, 0),
        "speed": clean(speed, 0),
        "size": clean(size, 2),
        "myCount": int(count),
        "startDelay": clean(lo + (hi - lo) * rng.random(), 2),
        "spawnInterval": clean(interval * interval_f, 2),
    }


def make_stage(chapter, stage):
    d = DESIGN
    seed = per_chapter("seed", chapter) + chapter * 100
    rng = random.Random(seed + stage)
    difficulty = chapter * d["stages_per_chapter"] + stage
    unlocked = sorted(k for k, t in ENEMY_TYPES.items() if t[5] <= difficulty)
    waves = per_chapter("base_waves", chapter) + stage // per_chapter("more_waves_every", chapter)
    stage_number = stage + 1
    last_stage = chapter == d["chapters"] - 1 and stage_number == d["stages_per_chapter"]
    bosses = d["last_stage_bosses"] if last_stage else d["boss_stages"].get(stage_number, 0)

    chapter_datas = []
    for wave in range(waves):
        opening = wave == 0 and d["plain_first_wave"]
        spread = int((wave + stage * per_chapter("groups_per_stage", chapter)) //
                     per_chapter("waves_per_group", chapter))
        types, draw = unlocked, rng
        if opening:
            # The chapter's first stage draws its opening as any wave; later stages repeat
            # that draw (same types, same delays), so only its size and health change.
            spread = 0
            first = chapter * d["stages_per_chapter"]
            types = sorted(k for k, t in ENEMY_TYPES.items() if t[5] <= first)
            draw = rng if stage == 0 else random.Random(seed)
        groups = min(d["max_groups"], 1 + chapter + spread)
        enemies = []
        for g in range(groups):
            # Later groups of a wave favour the types met most recently.
            pick = types[int(draw.random() * len(types))]
            if g > 0 and draw.random() < 0.5:
                pick = types[-1 - int(draw.random() * min(3, len(types)))]
            enemies.append(
                make_group(draw, pick, ENEMY_TYPES[pick], difficulty, wave, stage, chapter, g))
        if wave == waves - 1 and bosses:
            enemies.append(make_group(rng, BOSS, BOSS_TYPE, difficulty, wave, stage, chapter,
                                      groups, count=bosses))
        chapter_datas.append({"StageIdx": stage, "waveIdx": wave, "myWaveEnemys": enemies})
    return {"myChapterDatas": chapter_datas}


def stage_path(root, chapter, stage):
    return os.path.join(root, "StageMode", str(chapter + 1), "Stage_%d.json" % (stage + 1))


def stage_text(chapter, stage):
    return json.dumps(make_stage(chapter, stage), indent=2) + "\n"


def plain_health(data):
    """Total health of the enemies of a stage, bosses left out."""
    return sum(g["myCount"] * g["hp"] for w in data["myChapterDatas"]
               for g in w["myWaveEnemys"] if g["myType"] != BOSS)


# A chapter's first stage may start below the last stage of the chapter before (a new board
# and more spawn points make the same health harder), but not by more than this.
CHAPTER_START_SHARE = 0.6


def falling_stages():
    """Stages whose plain enemy health is below the stage before them in the chapter, and
    chapters whose first stage has less than CHAPTER_START_SHARE of the last chapter's last."""
    falls = []
    last = None
    for c in range(DESIGN["chapters"]):
        totals = [plain_health(make_stage(c, s)) for s in range(DESIGN["stages_per_chapter"])]
        if last is not None and totals[0] < CHAPTER_START_SHARE * last:
            falls.append("%d-1" % (c + 1))
        for s in range(1, len(totals)):
            if totals[s] < totals[s - 1]:
                falls.append("%d-%d" % (c + 1, s + 1))
        last = totals[-1]
    return falls


def summary():
    print("stage  waves  enemies  total hp  strongest")
    for c in range(DESIGN["chapters"]):
        for s in range(DESIGN["stages_per_chapter"]):
            data = make_stage(c, s)["myChapterDatas"]
            groups = [g for w in data for g in w["myWaveEnemys"]]
            enemies = sum(g["myCount"] for g in groups)
            total = sum(g["myCount"] * g["hp"] for g in groups)
            strongest = max(g["hp"] for g in groups)
            print("%d-%-3d  %5d  %7d  %8.0f  %9.0f" % (c + 1, s + 1, len(data), enemies, total,
                                                     strongest))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resources", default=os.path.join(here, "..", "resources"))
    parser.add_argument("--check", action="store_true", help="only compare with the files")
    parser.add_argument("--summary", action="store_true", help="print the stage overview")
    parser.add_argument("--force", action="store_true",
                        help="write even when a stage is easier than the one before it")
    args = parser.parse_args()
    if args.summary:
        summary()
        return 0
    falls = falling_stages()
    if falls and not args.force:
        print("difficulty falls at stage " + ", ".join(falls) +
              " (the random types drew weak enemies, or a chapter starts too low): try another "
              "seed, or --force",
              file=sys.stderr)
        return 1
    stale = []
    for c in range(DESIGN["chapters"]):
        for s in range(DESIGN["stages_per_chapter"]):
            path = stage_path(args.resources, c, s)
            text = stage_text(c, s)
            old = open(path).read() if os.path.exists(path) else None
            if old == text:
                continue
            stale.append(path)
            if not args.check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(text)
    if args.check and stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    print("%d stage texts %s" % (len(stale), "would change" if args.check else "written"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
