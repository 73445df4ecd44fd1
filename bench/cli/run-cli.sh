#!/bin/sh
# kelvar-cli against its floors, both sides in one hyperfine run each: cat of the files a
# command reads (starting a process and reading the bytes), and for set a program doing the
# same durable work (bench/cli/set_floor.cpp: read, backup written and flushed, two bytes
# written, file flushed). The modern saves are of the size the game writes (make_unity_saves:
# a FactionData.txt of 500 factions). Targets: show --format json within 1.5x cat for both
# kinds; set within 1.3x of its floor; slots on 200 modern saves within 2x cat of every file it
# reads (SaveInfo.txt, SaveData.txt and FactionData.txt of each).
# Usage: bench/cli/run-cli.sh [build folder] [runs]   (defaults: ./build, 200 runs)
# Not part of the test run: the figures depend on the machine; README.md keeps them.
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-200}
command -v hyperfine >/dev/null || { echo "hyperfine is missing (tools/dev.sh installs it)" >&2; exit 1; }
cmake --build "$build" --target kelvar-cli make_game_folder make_unity_saves cli_set_floor >/dev/null
cli=$build/src/cli/kelvar-cli
floor=$build/bench/cli_set_floor

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_DATA_HOME="$work/data" HOME="$work"
"$build/tools/gamefolder/make_game_folder" DAGGER >/dev/null
cp DAGGER/SAVE2/SAVEVARS.DAT before.dat
# 200 modern saves, each its own folder with its own files.
"$build/tools/unitysave/make_unity_saves" Unity >/dev/null
n=0
while [ $n -lt 200 ]; do
    [ -d "Unity/Saves/SAVE$n" ] || cp -r Unity/Saves/SAVE1 "Unity/Saves/SAVE$n"
    n=$((n + 1))
done
read_by_slots=$(ls Unity/Saves/SAVE*/SaveInfo.txt Unity/Saves/SAVE*/SaveData.txt Unity/Saves/SAVE*/FactionData.txt | tr '\n' ' ')
modern1="Unity/Saves/SAVE1/SaveData.txt Unity/Saves/SAVE1/FactionData.txt"
# Dwynnen's value in SAVEVARS.DAT: region 5, at 1060 + 5 * 80.
offset=$((1060 + 5 * 80))

common="--shell=none --warmup 10 --runs $runs --style basic"
echo "== show --format json, classic slot, against cat of its SAVEVARS.DAT"
hyperfine $common "cat DAGGER/SAVE2/SAVEVARS.DAT" "$cli show DAGGER 2 --format json"
echo "== show --format json, modern save, against cat of its SaveData.txt and FactionData.txt"
hyperfine $common "cat $modern1" "$cli show Unity 1 --format json"
echo "== set one value (a write and its backup each run) against the same durable work in C"
hyperfine $common --prepare "cp before.dat DAGGER/SAVE2/SAVEVARS.DAT" \
    "$floor DAGGER/SAVE2/SAVEVARS.DAT floor-backup.dat $offset" "$cli set DAGGER 2 --region Dwynnen 20"
echo "== slots on 200 modern saves against cat of the 600 files it reads"
hyperfine $common "cat $read_by_slots" "$cli slots Unity"
