#!/bin/sh
# kelvar-cli against cat of the same files, side by side in one hyperfine run: cat is the floor
# (starting a process and reading the bytes). Targets: show and set within 2.5x of cat, slots on
# 200 modern saves within 3x of cat of their SaveInfo.txt files.
# Usage: bench/cli/run-cli.sh [build folder] [runs]   (defaults: ./build, 200 runs)
# Not part of the test run: the figures depend on the machine; README.md keeps them.
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-200}
command -v hyperfine >/dev/null || { echo "hyperfine is missing (tools/dev.sh installs it)" >&2; exit 1; }
cmake --build "$build" --target kelvar-cli make_game_folder make_unity_saves >/dev/null
cli=$build/src/cli/kelvar-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_DATA_HOME="$work/data" HOME="$work"
"$build/tools/gamefolder/make_game_folder" DAGGER >/dev/null
cp DAGGER/SAVE2/SAVEVARS.DAT before.dat
# 200 modern saves, each its own folder with its own SaveInfo.txt.
"$build/tools/unitysave/make_unity_saves" Unity >/dev/null
n=0
while [ $n -lt 200 ]; do
    [ -d "Unity/Saves/SAVE$n" ] || cp -r Unity/Saves/SAVE1 "Unity/Saves/SAVE$n"
    n=$((n + 1))
done
infos=$(ls Unity/Saves/SAVE*/SaveInfo.txt | tr '\n' ' ')

common="--shell=none --warmup 10 --runs $runs --style basic"
echo "== show (classic slot, JSON) against cat of its SAVEVARS.DAT"
hyperfine $common "cat DAGGER/SAVE2/SAVEVARS.DAT" "$cli show DAGGER 2 --format json"
echo "== show (classic slot, table)"
hyperfine $common "cat DAGGER/SAVE2/SAVEVARS.DAT" "$cli show DAGGER 2"
echo "== set one value (a write and its backup each run) against cat of SAVEVARS.DAT"
hyperfine $common --prepare "cp before.dat DAGGER/SAVE2/SAVEVARS.DAT" \
    "cat DAGGER/SAVE2/SAVEVARS.DAT" "$cli set DAGGER 2 --region Dwynnen 20"
echo "== slots on 200 modern saves against cat of their 200 SaveInfo.txt"
hyperfine $common "cat $infos" "$cli slots Unity"
