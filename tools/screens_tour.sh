#!/usr/bin/env bash
# A newcomer's tour of the game in pictures, for a person to look at: from a fresh store, the
# pre-loader, the lobby's pages and popups, the box's reveal, a refused tap, a restart, the
# first battle with its guide, a merge, the home's upgrade, a tower's panel by a long press,
# damage numbers, pause, x2, victory with its stars and defeat with its hint, each on a
# 540x960, a 1080x2400 and a 1920x1080 screen (headless scripts); in a real window under a
# virtual display with real mouse input (when xvfb-run, xdotool and ImageMagick's import are
# there) a card held mid-drag over a free slot (green) and over a taken one (red), and stage
# 3:10's far board; the page in Chromium on a phone held upright and sideways and in a desktop
# window (with --web PAGE_DIR); and the sound of the lobby and a battle's start through SDL's
# disk driver, as RMS per second. Nothing is checked: the pictures are the result.
#
#   tools/screens_tour.sh OUT_DIR [--build BUILD_DIR] [--web PAGE_DIR] [--only PART,...]
#
# BUILD_DIR holds mergekeep (build/default). PARTS: lobby, battle, defeat, window, sound, web
# (all but web by default; --web adds it). TOUR_SIZES="WxH ..." shoots other screens. Relative
# paths are taken from the folder the tour is started in. Pictures are named
# FINDING-what-WxH.png, the finding being the number of what the picture shows: 1 drop tint,
# 2 sound switches, 3 the guide and hints, 4 feedback, 5 cards and their towers, 6 layout,
# 7 board labels, 8 the battle stopped behind its result, 9 screen shapes and the
# pre-loader's title.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  echo "usage: tools/screens_tour.sh OUT_DIR [--build BUILD_DIR] [--web PAGE_DIR] [--only PART,...]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
out=$1
shift
build=build/default
page=""
parts="lobby,battle,defeat,window,sound"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=${2:?}; shift 2 ;;
    --web) page=${2:?}; parts="$parts,web"; shift 2 ;;
    --only) parts=${2:?}; shift 2 ;;
    *) usage ;;
  esac
done
[ "$build" = build/default ] && build="$repo/build/default"
game=$(realpath -m "$build/mergekeep")
[ -x "$game" ] || { echo "screens_tour: no $build/mergekeep" >&2; exit 1; }
[ -n "$page" ] && page=$(realpath -m "$page")
mkdir -p "$out"
out=$(realpath "$out")
cd "$repo"
case "$out/" in "$repo"/*) echo "screens_tour: write the pictures outside the tree" >&2; exit 2 ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes="${TOUR_SIZES:-540x960 1080x2400 1920x1080}"
want() { case ",$parts," in *",$1,"*) return 0 ;; esac; return 1; }

# Runs a script of the tour headless at each size, on a fresh store (or on the store that
# the run named by TOUR_STORE left at that size); its pictures are renamed NAME-WxH.png into
# the output folder.
tour() {
  local name=$1 script=$2
  shift 2
  for size in $sizes; do
    local run="$work/$name-$size"
    local store="$run/data"
    [ -n "${TOUR_STORE:-}" ] && store="$work/$TOUR_STORE-$size/data"
    mkdir -p "$run"
    if ! (cd "$run" && "$game" --headless --screen "$size" --data-dir "$store" \
            --script "$script" "$@" >"$run/log" 2>&1); then
      echo "screens_tour: $name at $size stopped early:" >&2
      tail -3 "$run/log" >&2
    fi
    for png in "$run"/*.png; do
      [ -e "$png" ] && mv "$png" "$out/$(basename "$png" .png)-$size.png"
    done
  done
}

# --- The lobby, fresh store, seed 5 (its first box gives the bow tower, number 9) ----------
cat >"$work/lobby.mkscript" <<'EOF'
frames 2
screenshot 9-preloader-title.png
wait 2.2
screenshot 9-lobby-stages.png
tap /UI/TopBar/OptionBtn
wait 0.6
screenshot 2-options-fresh-store-both-on.png
tap /UI/Popups/OptionPop/Panel/MusicOn
frames 3
tap /UI/Popups/OptionPop/Panel/CloseBtn
wait 0.6
tap /UI/TopBar/OptionBtn
wait 0.6
screenshot 2-options-reopened-music-off.png
tap /UI/Popups/OptionPop/Panel/CloseBtn
wait 0.6
tap /UI/Tabs/ShopTab
wait 1.5
screenshot 6-shop-box-description.png
tap /UI/CenterScroll/Pages/ShopPage/BoxPanel/RandomBoxBtn
frames 6
screenshot 4-refused-box-not-enough-coins.png
wait 1.5
tap /UI/CenterScroll/Pages/ShopPage/Coin500
wait 0.35
screenshot 4-coin-fly-to-counter.png
wait 0.35
screenshot 4-coin-counting-label.png
wait 1
tap /UI/CenterScroll/Pages/ShopPage/BoxPanel/RandomBoxBtn
wait 0.4
screenshot 4-box-reveal-1-shake.png
wait 0.8
screenshot 4-box-reveal-2-open.png
wait 1.5
screenshot 4-box-reveal-3-name-and-card.png
tap /UI/Popups/RandomBoxPop/Panel/CloseBtn
wait 0.6
tap /UI/Tabs/DeckTab
wait 1.5
screenshot 5-deck-cards.png
tap /UI/CenterScroll/Pages/DeckPage/TowerScroll/Content/Grid/Card_09
wait 0.6
screenshot 5-tower-popup-card.png
tap /UI/Popups/TowerStatePop/Panel/UpgradeBtn
wait 0.3
screenshot 4-lobby-upgrade-changes-card.png
tap /UI/Popups/TowerStatePop/Panel/UpgradeBtn
frames 6
screenshot 4-refused-upgrade-need-pieces.png
wait 1
tap /UI/Popups/TowerStatePop/Panel/UseBtn
wait 0.6
screenshot 6-deck-use-change-panel.png
drag /UI/CenterScroll/Pages/DeckPage/ChangePanel/Card_09 /UI/CenterScroll/Pages/DeckPage/TowerScroll/Content/Slot3
wait 0.8
screenshot 6-deck-after-use-change.png
tap /UI/CenterScroll/Pages/DeckPage/TowerScroll/Content/HomePanel/UpgradeBtn
wait 0.3
screenshot 4-lobby-home-upgrade.png
tap /UI/Tabs/BattleTab
wait 1.5
tap /UI/CenterScroll/Pages/StagePage/ChapterPanel/Chapter1/Stage1
wait 0.4
screenshot 6-battle-loading-popup.png
wait 2.4
frames 2
screenshot 3-guide-1-place-card-from-lobby.png
quit
EOF

# --- Stage 1:1 won, fresh store, seed 7 (its deal: shields, a cannon third, a shield fourth) -
cat >"$work/battle.mkscript" <<'EOF'
wait 0.5
screenshot 3-guide-1-place-card.png
screenshot 5-hand-cards.png
drag /UI/Hand/Card3/Card /Board/Cells/BoardSlot_r2c6
frames 2
screenshot 5-card-placed-its-tower.png
wait 0.5
drag /UI/Hand/Card1/Card /Board/Cells/BoardSlot_r3c5
wait 2
screenshot 3-guide-2-merge.png
drag /UI/Hand/Card1/Card /Board/Cells/BoardSlot_r1c6
wait 2
drag /UI/Hand/Card4/Card /Board/Cells/BoardSlot_r3c5/Tower_04
frames 4
screenshot 4-merge-pop-1.png
frames 8
screenshot 4-merge-pop-2.png
wait 10
screenshot 3-guide-3-upgrade-home.png
tap /UI/HomeUpgrade/HomeUpgrade/UpgradeBtn
frames 6
screenshot 3-guide-4-hold-tower.png
press /Board/Cells/BoardSlot_r2c6/Tower_00
wait 0.7
screenshot 7-tower-panel-long-press.png
release
wait 1
screenshot 7-board-labels.png
wait 26
screenshot 3-hint-home-upgrade-affordable.png
tap /UI/TopBar/SpeedBtn
frames 3
screenshot 8-speed-x2-on.png
wait 6
screenshot 4-damage-numbers-1.png
wait 0.4
screenshot 4-damage-numbers-2.png
wait 2.5
screenshot 4-damage-numbers-3.png
wait 0.3
screenshot 4-damage-numbers-4.png
tap /UI/TopBar/PauseBtn
frames 20
screenshot 6-paused.png
tap /UI/Popups/QuitPop/ResumeBtn
frames 20
wait 42
screenshot 4-victory-stars.png
dump victory-1.json
wait 4
screenshot 8-victory-battle-stopped.png
dump victory-2.json
tap /UI/Popups/ClearResultPop/NextBtn
wait 3
screenshot 8-next-stage-x2-shown.png
quit
EOF

# --- Stage 1:1 lost: nothing placed, then a retry ------------------------------------------
cat >"$work/defeat.mkscript" <<'EOF'
wait 1
tap /UI/HintHolder/FirstBattleHint/SkipBtn
tap /UI/TopBar/SpeedBtn
wait 85
screenshot 3-defeat-hint.png
dump defeat-1.json
wait 4
screenshot 8-defeat-battle-stopped.png
dump defeat-2.json
tap /UI/Popups/FailResultPop/RetryBtn
wait 3
screenshot 8-retry-x2-shown.png
quit
EOF

# --- The game started again on the lobby's store, which keeps the music off ---------------
cat >"$work/restart.mkscript" <<'EOF'
wait 2.2
tap /UI/TopBar/OptionBtn
wait 0.6
screenshot 2-options-after-restart-music-still-off.png
quit
EOF

if want lobby; then
  tour lobby "$work/lobby.mkscript" --seed 5
  TOUR_STORE=lobby tour restart "$work/restart.mkscript"
fi
if want battle; then tour battle "$work/battle.mkscript" --stage 1:1 --seed 7; fi
if want defeat; then tour defeat "$work/defeat.mkscript" --stage 1:1 --seed 7; fi

# The elixir and the wave text behind a result popup, a few seconds apart.
for f in "$work"/battle-*/victory-1.json "$work"/defeat-*/defeat-1.json; do
  [ -e "$f" ] || continue
  python3 - "$f" "${f%-1.json}-2.json" <<'EOF'
import json, sys
def read(path):
    d = json.load(open(path))
    o = {x["path"]: x for x in d["objects"]}
    elixir = o.get("/DataManager", {}).get("state", {}).get("elixir")
    attack = o.get("/UI/TopBar/WaveObject/Attack", {}).get("active")
    return d["time"], elixir, attack
a, b = read(sys.argv[1]), read(sys.argv[2])
print(f"{sys.argv[1].split('/')[-2]}: behind the result, at {a[0]:.1f} s elixir {a[1]} "
      f"(ATTACK! shown {a[2]}), at {b[0]:.1f} s elixir {b[1]} (ATTACK! shown {b[2]})")
EOF
done

# --- A real window under a virtual display, real mouse: a card held mid-drag ----------------
# Where an object is in the window, in pixels: its world position through the camera that
# sees it, read from a headless dump of the same start on the same screen.
cat >"$work/where.py" <<'EOF'
import json, sys
d = json.load(open(sys.argv[1]))
objects = {o["path"]: o for o in d["objects"]}
w, h = d["screen"]["width"], d["screen"]["height"]
def where(path, lift=0.0):
    cam = objects["/BoardCameraRoot/BoardCamera" if path.startswith("/Board") else "/UICamera"]
    size = cam["camera"]["size"]
    k = min(w / (2 * size * 9 / 16), h / (2 * size))
    p = objects[path]["position"]
    ui = objects["/UICamera"]["camera"]["size"]
    kui = min(w / (2 * ui * 9 / 16), h / (2 * ui))
    x = w / 2 + (p["x"] - cam["position"]["x"]) * k
    y = h / 2 - (p["y"] - cam["position"]["y"]) * k + lift * kui
    return f"{round(x)} {round(y)}"
for arg in sys.argv[2:]:
    path, _, lift = arg.partition("+")
    print(where(path, float(lift or 0)))
EOF
cat >"$work/dump.mkscript" <<'EOF'
wait 1
dump where.json
quit
EOF
cat >"$work/window.mkscript" <<'EOF'
wait 600
EOF

window_drag() {
  local size=$1 run="$work/window-$size"
  mkdir -p "$run"
  (cd "$run" && "$game" --headless --screen "$size" --stage 1:1 --seed 7 --data-dir "$run/d0" \
     --script "$work/dump.mkscript" >/dev/null 2>&1)
  # The card's picture rides 150 interface units above the finger, so the finger goes that far
  # below the slot it aims the picture at.
  local card target first
  card=$(python3 "$work/where.py" "$run/where.json" /UI/Hand/Card3/Card)
  target=$(python3 "$work/where.py" "$run/where.json" /Board/Cells/BoardSlot_r3c5+150)
  first=$(python3 "$work/where.py" "$run/where.json" /UI/Hand/Card1/Card)
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
    set -u
    run=$3 card=$5 target=$6 first=$7
    "$1" --stage 1:1 --seed 7 --screen "$2" --data-dir "$run/d1" --script "$4" >"$run/log" 2>&1 &
    game=$!
    for i in $(seq 100); do
      wid=$(xdotool search --pid $game 2>/dev/null | tail -1) && [ -n "$wid" ] && break
      sleep 0.2
    done
    sleep 4
    # The window may open smaller than asked (it fits the display): the points are scaled
    # from the headless screen to the window and taken in its own corner.
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    read -r sw sh <<<"${2/x/ }"
    shot() { import -window "$wid" "$run/$1"; }
    move() { xdotool mousemove --sync $((X + $1 * WIDTH / sw)) $((Y + $2 * HEIGHT / sh)); }
    # A shield (first card) onto the free slot below the cannon-to-be: the picture aims it.
    read -r fx fy <<<"$first"; read -r tx ty <<<"$target"
    move $fx $fy; xdotool mousedown 1
    for s in 1 2 3 4 5 6 7 8; do move $((fx + (tx - fx) * s / 8)) $((fy + (ty - fy) * s / 8)); sleep 0.03; done
    sleep 0.5; shot 1-drag-card-over-free-slot-green.png
    xdotool mouseup 1; sleep 1.5
    shot 1-dropped-where-the-picture-was.png
    # The cannon card (now third) held over that shield: red, it cannot go there.
    read -r cx cy <<<"$card"
    move $cx $cy; xdotool mousedown 1
    for s in 1 2 3 4 5 6 7 8; do move $((cx + (tx - cx) * s / 8)) $((cy + (ty - cy) * s / 8)); sleep 0.03; done
    sleep 0.5; shot 1-drag-card-over-taken-slot-red.png
    xdotool mouseup 1; sleep 1
    shot 1-refused-drop-card-back.png
    kill $game; wait $game 2>/dev/null
  ' _ "$game" "$size" "$run" "$work/window.mkscript" "$card" "$target" "$first" || true
  for png in "$run"/*.png; do
    [ -e "$png" ] && mv "$png" "$out/$(basename "$png" .png)-window-$size.png"
  done
}
# Stage 3:10's large board, seen from furthest away, after 40 s of the good bot's play: the
# board's numbers at their smallest on screen.
window_far_board() {
  local size=$1 run="$work/far-$size"
  mkdir -p "$run"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
    "$1" --stage 3:10 --seed 3 --autoplay good --screen "$2" --data-dir "$3/data" >"$3/log" 2>&1 &
    game=$!
    for i in $(seq 100); do
      wid=$(xdotool search --pid $game 2>/dev/null | tail -1) && [ -n "$wid" ] && break
      sleep 0.2
    done
    sleep 40
    import -window "$wid" "$3/7-far-board-3-10-good-bot-seed-3.png"
    kill $game; wait $game 2>/dev/null
  ' _ "$game" "$size" "$run" || true
  for png in "$run"/*.png; do
    [ -e "$png" ] && mv "$png" "$out/$(basename "$png" .png)-window-$size.png"
  done
}
if want window; then
  if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null; then
    for size in $sizes; do window_drag "$size"; window_far_board "$size"; done
  else
    echo "screens_tour: no xvfb-run, xdotool or import: no window pictures" >&2
  fi
fi

# --- Sound: the lobby, then a battle's start, from a fresh store ---------------------------
sound() {
  local name=$1 script=$2
  shift 2
  local run="$work/sound-$name"
  mkdir -p "$run"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$run/out.raw" xvfb-run -a "$game" --data-dir "$run/data" \
    --script "$script" "$@" >"$run/log" 2>&1 || true
  python3 - "$run/out.raw" "$name" <<'EOF'
import math, struct, sys
raw = open(sys.argv[1], "rb").read() if __import__("os").path.exists(sys.argv[1]) else b""
# SDL's disk driver writes the device's format; the game opens 44.1 kHz, 16-bit, stereo.
rate, channels = 44100, 2
samples = struct.unpack(f"<{len(raw) // 2}h", raw[: len(raw) // 2 * 2])
per_second = rate * channels
rms = []
for i in range(0, len(samples) - per_second + 1, per_second):
    chunk = samples[i : i + per_second]
    rms.append(math.sqrt(sum(s * s for s in chunk) / len(chunk)) / 32768)
print(f"sound {sys.argv[2]}: {len(samples) / per_second:.1f} s, RMS per second (full scale 1): "
      + " ".join(f"{r:.3f}" for r in rms))
EOF
}
if want sound; then
  printf 'wait 8\nquit\n' >"$work/sound-lobby.mkscript"
  printf 'wait 6\nquit\n' >"$work/sound-battle.mkscript"
  # The music switched off in the options after 3 s: what is left is the click of the taps.
  printf 'wait 3\ntap /UI/TopBar/OptionBtn\nwait 0.5\ntap /UI/Popups/OptionPop/Panel/MusicOn\nwait 4.5\nquit\n' \
    >"$work/sound-music-off.mkscript"
  sound lobby "$work/sound-lobby.mkscript"
  sound battle "$work/sound-battle.mkscript" --stage 1:1 --seed 7
  sound lobby-music-switched-off-at-3s "$work/sound-music-off.mkscript"
fi

# --- The page in Chromium on a phone ---------------------------------------------------------
if want web; then
  [ -n "$page" ] || { echo "screens_tour: the web part needs --web PAGE_DIR" >&2; exit 2; }
  # The browser driver, as scripts/web test installs it.
  [ -d web/node_modules ] || (cd web && npm ci --no-audit --no-fund --silent)
  node web/tools/screens-tour.mjs "$out" "$page"
fi
echo "screens_tour: $(ls "$out" | grep -c '\.png$') pictures in $out"
