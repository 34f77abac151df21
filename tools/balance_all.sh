#!/bin/sh
# The whole balance report in one command: every stage by both bots for a fresh player, the
# same stages for players at lobby levels (home 1-4, towers 1-3), whole-game campaigns per
# spending policy, and the tower swap table (the first deck and every deck with one other
# tower swapped in); then the tables and plots under docs/balance/ and the tower swaps
# section of docs/Balance.md.
#
#   tools/balance_all.sh [PROGRAM] [JOBS] [SEEDS] [OUT]
#
# PROGRAM defaults to build/release/mergekeep (a Release build), JOBS to the cores, SEEDS to
# 16 (the level runs take half as many: they are six times as many stage runs; the swap
# runs a quarter, being 33 times as many), OUT to
# docs/balance. Every CSV is removed before its run, so a run that fails cannot leave an
# old one for the report to read.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/release/mergekeep}
jobs=${2:-$(nproc)}
seeds=${3:-16}
out=${4:-$here/docs/balance}
mkdir -p "$out"
rm -f "$out/balance.csv" "$out/levels.csv" "$out/campaign.csv" "$out/swaps.csv"
run="python3 $here/tools/balance_run.py --program $program --jobs $jobs"
$run --seeds "$seeds" --out "$out/balance.csv"
$run --seeds $(( (seeds + 1) / 2 )) --levels 1:1,2:1,3:1,4:1,1:2,1:3 --out "$out/levels.csv"
$run --seeds "$seeds" --campaign careful,nomerge,nospend --out "$out/campaign.csv"
$run --seeds $(( (seeds + 3) / 4 )) --swaps --out "$out/swaps.csv"
# The plots need matplotlib from Debian's python3-matplotlib (scripts/setup-deps).
/usr/bin/python3 "$here/tools/balance_report.py" "$out/balance.csv" --levels "$out/levels.csv" \
    --campaign "$out/campaign.csv" --swaps "$out/swaps.csv" --doc "$here/docs/Balance.md" \
    --out "$out/balance"
