#!/usr/bin/env python3
"""The store's crash test: a whole play-through stopped at every commit, or with every write
failing from the k-th on, then started again on what it left.

  store_crash.py --program MERGEKEEP --source REPO --work FOLDER --mode stop|fail

A clean run of tests/e2e/store_playthrough.mkscript gives the states a whole action leaves
(its dumps after each action). Then, for k = 1, 2, ...:
  stop  the run ends right after its k-th store commit (MERGEKEEP_TEST_STORE_STOP_AFTER_COMMIT),
        as a kill would end it; k past the last commit ends the loop (the run exits 0);
  fail  the run's k-th store write and every later one fail as on a full disk
        (MERGEKEEP_TEST_STORE_FAIL_FROM_WRITE), and the run plays on to its end; its last dump
        must show what the store holds (nothing unstored on screen); k past the last write
        ends the loop.
After each, the game starts again on the folder (tests/e2e/store_restart.mkscript) and its
stored progress must be one of the clean run's states: no half-applied action, no locked next
stage, no damaged-data fallback, no repair of a half-stored clear.
"""

import argparse
import glob
import json
import os
import shutil
import subprocess
import sys

STOPPED = 86  # StoreTestHook::kStoppedExitCode
PROGRESS = ["coin", "baseTowerLevel", "bestChapter", "deckNum", "towerLevelList",
            "towerCountList", "deckTowerNum", "clearStage"]
HOOKS = ["MERGEKEEP_TEST_STORE_STOP_AFTER_COMMIT", "MERGEKEEP_TEST_STORE_FAIL_FROM_WRITE"]
MOST = 400  # far above the play-through's writes: a loop that does not end is a failure


def progress(dump_file):
    with open(dump_file) as f:
        dump = json.load(f)
    for o in dump["objects"]:
        if o["path"] == "/DataManager":
            state = o["state"]
            return json.dumps([state[k] for k in PROGRESS]), state
    raise SystemExit(f"{dump_file}: no /DataManager in the dump")


def run(args, script, folder, hook=None):
    env = {k: v for k, v in os.environ.items() if k not in HOOKS}
    if hook:
        env[hook[0]] = str(hook[1])
    os.makedirs(os.path.join(folder, "states"), exist_ok=True)
    return subprocess.run(
        [args.program, "--headless", "--seed", "5", "--script", script,
         "--data-dir", os.path.join(folder, "data")],
        cwd=folder, env=env, capture_output=True, text=True, timeout=300)


def locked_after_clear(state):
    for stages in state["clearStage"]:
        for a, b in zip(stages, stages[1:]):
            if a == 2 and b == 0:
                return True
    return False


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--program", required=True)
    p.add_argument("--source", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--mode", choices=["stop", "fail"], required=True)
    args = p.parse_args()
    play = os.path.join(args.source, "tests", "e2e", "store_playthrough.mkscript")
    restart = os.path.join(args.source, "tests", "e2e", "store_restart.mkscript")
    shutil.rmtree(args.work, ignore_errors=True)

    clean = os.path.join(args.work, "clean")
    r = run(args, play, clean)
    if r.returncode != 0:
        raise SystemExit(f"the clean play-through exited {r.returncode}\n{r.stderr}")
    whole = {}
    for f in sorted(glob.glob(os.path.join(clean, "states", "*.json"))):
        whole.setdefault(progress(f)[0], os.path.basename(f)[:-5])
    if len(whole) < 7:
        raise SystemExit(f"the clean play-through left {len(whole)} states, not the 7 it makes: "
                         "did the script stop working?")

    hook = HOOKS[0] if args.mode == "stop" else HOOKS[1]
    faults = []
    found = {}
    k = 0
    while True:
        k += 1
        if k > MOST:
            faults.append(f"more than {MOST} boundaries: the loop does not end")
            break
        folder = os.path.join(args.work, str(k))
        r = run(args, play, folder, (hook, k))
        if args.mode == "stop":
            if r.returncode == 0:
                break
            if r.returncode != STOPPED:
                faults.append(f"k={k}: the run exited {r.returncode}, not {STOPPED}\n{r.stderr}")
                continue
        elif "injected by MERGEKEEP_TEST_STORE_FAIL_FROM_WRITE" not in r.stderr:
            break
        r2 = run(args, restart, folder)
        if r2.returncode != 0:
            faults.append(f"k={k}: the restart exited {r2.returncode}\n{r2.stderr}")
            continue
        key, state = progress(os.path.join(folder, "restart.json"))
        why = []
        if key not in whole:
            why.append("the store holds half an action: " + key)
        if locked_after_clear(state):
            why.append("a stage after a Clear one is locked")
        if state["startUpError"]:
            why.append("start-up stopped: " + state["startUpError"])
        for word in ("damaged", "repaired forward"):
            if word in r2.stderr:
                why.append(f"the restart says '{word}': {r2.stderr.strip()}")
        if glob.glob(os.path.join(folder, "data", "prefs.sqlite.damaged*")):
            why.append("the store was moved aside as damaged")
        if args.mode == "fail":
            shown = sorted(glob.glob(os.path.join(folder, "states", "*.json")))
            if shown and progress(shown[-1])[0] != key:
                why.append("the failing run showed progress that was not stored: " +
                           progress(shown[-1])[0])
        if why:
            faults.append(f"k={k}: " + "; ".join(why))
        else:
            name = whole[key]
            found[name] = found.get(name, 0) + 1

    tried = k - 1
    what = "commit boundaries" if args.mode == "stop" else "first failing writes"
    print(f"store crash test ({args.mode}): {tried} {what} tried; the store held "
          + ", ".join(f"{name} x{n}" for name, n in sorted(found.items())))
    if faults:
        print(f"{len(faults)} faults:\n" + "\n".join(faults), file=sys.stderr)
        return 1
    if tried < 7:
        print(f"only {tried} {what}: the play-through must make at least one per action",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
