#!/bin/sh
# Installs Kelvar into a temporary prefix, or builds its .deb and unpacks it into a temporary
# root, then checks that every file is in its place and nothing else is there, that the desktop
# entry and the metainfo validate, that the licence is stated alike in the metainfo and the
# copyright file, that the manual pages and the changelog are compressed as Debian wants and the
# pages read without a warning, that lintian has nothing to say about the .deb, and that the
# installed program started as from the menu works
# in the per-user folder (where Kelvar.ini is made, and nowhere else), while started by hand from
# a folder holding the shipped files it stays there; and that the installed kelvar-cli finds the
# game folder in that Kelvar.ini; and that removing the install and installing it again leaves
# no link of the per-user folder leading nowhere.
#   check_install.sh prefix|deb <build folder> <bin dir> <data dir> <man dir> <source folder>
set -eu

mode=$1
build=$2
bindir=$3
datadir=$4
mandir=$5
source=$6
app_id=io.github.kelvar.kelvar
icon_sizes="16 24 32 48 64 128 256"

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvar-install-XXXXXX")
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
pass() { echo "ok: $*"; }

field() { # <deb> <field>
    dpkg-deb -f "$1" "$2"
}

# ---- Installing -------------------------------------------------------------------------------

case $mode in
prefix)
    prefix=$work/prefix
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; fail "cmake --install into $prefix"; }
    pass "cmake --install --prefix $prefix"
    ;;
deb)
    cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; fail "cpack"; }
    set -- "$work"/cpack/*.deb
    [ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single .deb: $*"
    deb=$1
    pass "cpack made $(basename "$deb")"

    [ "$(field "$deb" Package)" = kelvar ] || fail "Package: $(field "$deb" Package)"
    # A tool for a game's files, not a game.
    [ "$(field "$deb" Section)" = utils ] || fail "Section: $(field "$deb" Section)"
    [ -n "$(field "$deb" Maintainer)" ] || fail "no Maintainer"
    [ -n "$(field "$deb" Description)" ] || fail "no Description"
    # Debian's description lines: none longer than 80 columns.
    field "$deb" Description | awk 'length($0) > 80 { print; bad = 1 } END { exit bad }' ||
        fail "Description lines longer than 80 columns"
    depends=$(field "$deb" Depends)
    for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
        echo "$depends" | grep -q "\b$lib\b" || fail "Depends lacks $lib: $depends"
    done
    # The music opens FluidSynth by name at run time, where dpkg-shlibdeps cannot see it.
    recommends=$(field "$deb" Recommends)
    for music in libfluidsynth3 timgm6mb-soundfont; do
        echo "$depends, $recommends" | grep -q "\b$music\b" || fail "neither Depends nor Recommends has $music"
    done
    pass "control: Depends: $depends; Recommends: $recommends"

    dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '^\./usr/' | grep -v '^\./$' >"$work/outside" || true
    [ ! -s "$work/outside" ] || { cat "$work/outside"; fail "files outside /usr"; }
    # Debian's modes for documentation: plain files readable by all, written by root alone.
    dpkg-deb -c "$deb" | awk '$6 ~ /^\.\/usr\/share\/(doc|man)\// && $1 !~ /^d/ && $1 != "-rw-r--r--"' >"$work/modes"
    [ ! -s "$work/modes" ] || { cat "$work/modes"; fail "documentation with modes other than 0644"; }
    # Every error and warning counts; the overrides the package ships say why a tag does not
    # apply to it. lintian says on standard error that it runs as root: that is no finding.
    lintian --fail-on error,warning --display-level '>=warning' "$deb" >"$work/lintian.log" 2>"$work/lintian.err" ||
        { cat "$work/lintian.log" "$work/lintian.err"; fail "lintian $deb"; }
    ! grep -q '^[EW]: ' "$work/lintian.log" || { cat "$work/lintian.log"; fail "lintian has something to say"; }
    pass "lintian: no error, no warning"

    dpkg-deb -x "$deb" "$work/root"
    prefix=$work/root/usr
    pass "dpkg-deb -x into $work/root"
    ;;
*)
    fail "mode must be prefix or deb"
    ;;
esac

# ---- Every file in its place, and nothing else -----------------------------------------------

data=$prefix/$datadir/kelvar
{
    echo "$bindir/kelvar"
    echo "$bindir/kelvar-cli"
    echo "$datadir/kelvar/Readme.txt"
    echo "$datadir/kelvar/Lisezmoi.txt"
    echo "$datadir/kelvar/Kelvar.Mid"
    n=1
    while [ $n -le 256 ]; do
        echo "$datadir/kelvar/faces/face$n.gif"
        n=$((n + 1))
    done
    echo "$datadir/applications/$app_id.desktop"
    echo "$datadir/metainfo/$app_id.metainfo.xml"
    echo "$datadir/icons/hicolor/scalable/apps/$app_id.svg"
    for size in $icon_sizes; do
        echo "$datadir/icons/hicolor/${size}x$size/apps/$app_id.png"
    done
    echo "$datadir/doc/kelvar/copyright"
    echo "$datadir/doc/kelvar/changelog.Debian.gz"
    echo "$datadir/lintian/overrides/kelvar"
    # Every page of docs/man, compressed, in the folder of its section.
    for page in "$source"/docs/man/*.[1-9]; do
        name=$(basename "$page")
        echo "$mandir/man${name##*.}/$name.gz"
    done
} | sort >"$work/expected"
(cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/found"
diff -u "$work/expected" "$work/found" || fail "installed files differ from the layout (- missing, + extra)"
pass "$(wc -l <"$work/found") files, each in its place"

for program in kelvar kelvar-cli; do
    [ -x "$prefix/$bindir/$program" ] || fail "$program is not executable"
done
for size in $icon_sizes; do
    png=$prefix/$datadir/icons/hicolor/${size}x$size/apps/$app_id.png
    # Width and height are the two big-endian words after the PNG signature and IHDR header.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$dims" = "${size}x$size" ] || fail "$png is $dims"
done
pass "icons: scalable SVG and PNGs of $icon_sizes pixels"
for text in Readme.txt Lisezmoi.txt; do
    cmp -s "$data/$text" "$build/run/$text" || fail "$text differs from the build's"
done
head -c 4 "$data/Kelvar.Mid" | grep -q MThd || fail "Kelvar.Mid is no MIDI file"
head -c 6 "$data/faces/face1.gif" | grep -q GIF8 || fail "face1.gif is no GIF"

desktop=$prefix/$datadir/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
# The menu and file managers may hand it a folder, which kelvar takes as its game folder.
grep -qx 'Exec=kelvar %f' "$desktop" || fail "Exec is not kelvar %f"
grep -qx "Icon=$app_id" "$desktop" || fail "Icon is not $app_id"
pass "desktop-file-validate"
metainfo=$prefix/$datadir/metainfo/$app_id.metainfo.xml
# Pedantic, and not even a pedantic hint may be left: each one is something a software centre
# shows less well.
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate --pedantic --no-net $metainfo"; }
! grep -q '^[EWIP]: ' "$work/appstream.log" ||
    { cat "$work/appstream.log"; fail "appstreamcli validate --pedantic has something to say"; }
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
pass "appstreamcli validate --pedantic --no-net, without a single hint"

# ---- The licence -----------------------------------------------------------------------------

grep -qx '  <project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo's project_license is not GPL-3.0-or-later"
grep -qx '  <metadata_license>CC0-1.0</metadata_license>' "$metainfo" ||
    fail "the metainfo's metadata_license is not CC0-1.0"
copyright=$prefix/$datadir/doc/kelvar/copyright
cmp -s "$copyright" "$source/packaging/copyright" || fail "$copyright differs from packaging/copyright"
# The machine-readable format: its header first, the whole tree under GPL-3+, and every licence
# a Files paragraph names given as a paragraph of its own.
[ "$(head -n 1 "$copyright")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
    fail "$copyright does not start with the format line"
awk -v RS= '/^Files: \*\n/' "$copyright" | grep -qx 'License: GPL-3+' ||
    fail "the Files: * paragraph of $copyright is not under GPL-3+"
awk -v RS= '/^Files: /' "$copyright" | sed -n 's/^License: //p' | sort -u >"$work/licences.used"
awk -v RS= '/^License: / { sub(/^License: /, ""); sub(/\n.*/, ""); print }' "$copyright" | sort -u >"$work/licences.given"
[ -s "$work/licences.used" ] || fail "$copyright has no Files paragraph with a License"
comm -23 "$work/licences.used" "$work/licences.given" >"$work/licences.missing"
[ ! -s "$work/licences.missing" ] || fail "$copyright names licences it does not give: $(cat "$work/licences.missing")"
grep -q '"/usr/share/common-licenses/GPL-3"' "$copyright" || fail "$copyright does not point at the GPL-3 text"
if [ -f /usr/share/common-licenses/GPL-3 ]; then
    cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the GPL-3 text"
fi
pass "licence: GPL-3.0-or-later in the metainfo, GPL-3+ in the machine-readable copyright file"

# ---- The manual pages ------------------------------------------------------------------------

for page in "$source"/docs/man/*.[1-9]; do
    name=$(basename "$page")
    installed=$prefix/$mandir/man${name##*.}/$name.gz
    gzip -t "$installed" || fail "$installed is no gzip file"
    gzip -dc "$installed" | cmp -s - "$page" || fail "$installed is not docs/man/$name"
    # The header's flag byte carries no file name and its four time bytes are zero (gzip -n).
    header=$(od -An -tu1 -j3 -N5 "$installed" | tr -s ' ' | sed 's/^ //')
    [ "$header" = "0 0 0 0 0" ] || fail "$installed keeps a name or a time in its header: $header"
    # As lintian reads it: every warning of man and groff counts.
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$installed" \
        >/dev/null 2>"$work/man.log" || { cat "$work/man.log"; fail "man cannot format $installed"; }
    [ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "man warns about $installed"; }
done
found=$(man -M "$prefix/$mandir" -w kelvar) || fail "man finds no kelvar page under $prefix/$mandir"
[ "$found" = "$prefix/$mandir/man1/kelvar.1.gz" ] || fail "man kelvar finds $found"
MANWIDTH=80 man -M "$prefix/$mandir" kelvar 2>/dev/null | grep -q 'kelvar - edit the player' ||
    fail "man kelvar does not show its NAME line"
found_cli=$(man -M "$prefix/$mandir" -w kelvar-cli) || fail "man finds no kelvar-cli page under $prefix/$mandir"
[ "$found_cli" = "$prefix/$mandir/man1/kelvar-cli.1.gz" ] || fail "man kelvar-cli finds $found_cli"
MANWIDTH=80 man -M "$prefix/$mandir" kelvar-cli 2>/dev/null | grep -q 'kelvar-cli - read and set reputation in Daggerfall' ||
    fail "man kelvar-cli does not show its NAME line"
pass "manual pages: gzip -9n, no warning, man kelvar finds $found, man kelvar-cli $found_cli"

# ---- The changelog ---------------------------------------------------------------------------

changelog=$prefix/$datadir/doc/kelvar/changelog.Debian.gz
gzip -t "$changelog" || fail "$changelog is no gzip file"
gzip -dc "$changelog" | cmp -s - "$source/packaging/changelog.Debian" || fail "$changelog is not packaging/changelog.Debian"
header=$(od -An -tu1 -j3 -N5 "$changelog" | tr -s ' ' | sed 's/^ //')
[ "$header" = "0 0 0 0 0" ] || fail "$changelog keeps a name or a time in its header: $header"
newest=$(sed -n '1s/^kelvar (\([^)]*\)).*/\1/p' "$source/packaging/changelog.Debian")
if [ "$mode" = deb ]; then
    [ "$newest" = "$(field "$deb" Version)" ] ||
        fail "the changelog's newest entry is $newest, the package $(field "$deb" Version)"
fi
pass "changelog: gzip -9n, newest entry $newest"

# ---- Starting the installed program ----------------------------------------------------------

# The program is left waiting at its first question (the Windows folder holds Df_inst.dat, so it
# asks whether the game is there); Kelvar.ini is made just before that question is asked.
windows=$work/windows
mkdir -p "$windows"
printf 'C:\\DAGGER\r\n' >"$windows/Df_inst.dat"

start_kelvar() { # <working folder> <HOME> [VAR=value...]
    folder=$1
    home=$2
    shift 2
    mkdir -p "$folder" "$home"
    (cd "$folder" && exec env -i PATH="$PATH" HOME="$home" WINDIR="$windows" WINEPREFIX="$work/wine" \
        QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" "$@" "$prefix/$bindir/kelvar") \
        >"$work/kelvar.log" 2>&1 &
    pid=$!
}

# Waits until <file> exists (up to 60 s, sanitizer builds are slow), then one more second for
# anything else the startup might write; the program must still be running, at its question.
await_question() { # <file>
    i=0
    while [ ! -e "$1" ] && [ $i -lt 600 ] && kill -0 "$pid" 2>/dev/null; do
        sleep 0.1
        i=$((i + 1))
    done
    [ -e "$1" ] || { cat "$work/kelvar.log"; fail "no $1 after startup"; }
    sleep 1
    kill -0 "$pid" 2>/dev/null || { cat "$work/kelvar.log"; fail "kelvar ended instead of asking"; }
    cwd=$(readlink "/proc/$pid/cwd")
}

stop_kelvar() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

only_ini_is() { # <file>: the one Kelvar.ini anywhere under the work folder
    found=$(find "$work" -name Kelvar.ini)
    [ "$found" = "$1" ] || fail "Kelvar.ini made at: $found (expected only $1)"
}

rm -f "$work"/*.log
if [ "$mode" = deb ]; then
    # The default data home: ~/.local/share.
    home=$work/home
    user=$home/.local/share/kelvar
    start_kelvar "$work/menu-start" "$home"
else
    home=$work/home
    user=$work/xdg-data/kelvar
    start_kelvar "$work/menu-start" "$home" XDG_DATA_HOME="$work/xdg-data"
fi
await_question "$user/Kelvar.ini"
[ "$cwd" = "$user" ] || fail "started from the menu, kelvar works in $cwd, not $user"
for name in Readme.txt Lisezmoi.txt Kelvar.Mid faces; do
    [ -L "$user/$name" ] || fail "$user/$name is no link"
    [ "$(readlink -f "$user/$name")" = "$(readlink -f "$data/$name")" ] ||
        fail "$user/$name leads to $(readlink -f "$user/$name")"
done
[ -f "$user/faces/face256.gif" ] || fail "the portraits are not found through $user/faces"
stop_kelvar
[ ! -s "$user/Kelvar.ini" ] || fail "Kelvar.ini was written before the question was answered"
only_ini_is "$user/Kelvar.ini"
pass "from the menu: works in $user, shipped files linked, Kelvar.ini made there and nowhere else"

# The installed kelvar-cli, from any other folder, reads the game folder from that Kelvar.ini and
# writes nothing there.
cli=$prefix/$bindir/kelvar-cli
cli_env() { # <command...>
    (cd "$work/menu-start" && env -i PATH="$PATH" HOME="$home" WINEPREFIX="$work/wine" XDG_DATA_HOME="$cli_data" "$@")
}
# As the editor was started above: the default data home for the package, an XDG_DATA_HOME else
# (an empty one counts as unset).
[ "$mode" = deb ] && cli_data="" || cli_data=$work/xdg-data
[ "$(cli_env "$cli" --version)" = "kelvar-cli $(sed -n 's/^project(Kelvar VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")" ] ||
    fail "kelvar-cli --version says $(cli_env "$cli" --version)"
"$build/tools/gamefolder/make_game_folder" "$work/game" >/dev/null || fail "make_game_folder $work/game"
printf 'Directory=%s' "$work/game" >"$user/Kelvar.ini"
ini_before=$(cat "$user/Kelvar.ini")
cli_env "$cli" slots --format csv >"$work/slots.csv" 2>"$work/cli.log" || { cat "$work/cli.log"; fail "kelvar-cli slots"; }
[ "$(sed -n 4p "$work/slots.csv")" = "$(printf '2,"Wayrest, after the ball",yes,yes,\r')" ] ||
    { cat "$work/slots.csv"; fail "kelvar-cli slots does not list the game folder of $user/Kelvar.ini"; }
[ "$(cat "$user/Kelvar.ini")" = "$ini_before" ] || fail "kelvar-cli changed $user/Kelvar.ini"
pass "kelvar-cli: --version, slots of the folder $user/Kelvar.ini names"

# Removed and installed again (apt remove, then apt install): the per-user folder is the user's
# and stays, its links to the shipped files lead nowhere in between. The next start leaves none
# leading nowhere, not even the link to a file an earlier version shipped and this one does not.
installed_root=$(cd "$prefix/.." && pwd)
[ "$mode" = deb ] && rm -rf "$work/root" || rm -rf "$prefix"
[ -L "$user/Readme.txt" ] && [ ! -e "$user/Readme.txt" ] || fail "$user/Readme.txt does not dangle once removed"
case $mode in
prefix) cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "reinstall"; } ;;
deb) dpkg-deb -x "$deb" "$work/root" ;;
esac
ln -s "$data/Kelvar.ico" "$user/Kelvar.ico"
if [ "$mode" = deb ]; then
    start_kelvar "$work/menu-start" "$home"
else
    start_kelvar "$work/menu-start" "$home" XDG_DATA_HOME="$work/xdg-data"
fi
i=0
while [ -L "$user/Kelvar.ico" ] && [ $i -lt 600 ] && kill -0 "$pid" 2>/dev/null; do
    sleep 0.1
    i=$((i + 1))
done
kill -0 "$pid" 2>/dev/null || { cat "$work/kelvar.log"; fail "kelvar ended after the reinstall"; }
stop_kelvar
find "$user" -xtype l >"$work/dangling"
[ ! -s "$work/dangling" ] || { cat "$work/dangling"; fail "links leading nowhere after the reinstall"; }
for name in Readme.txt Lisezmoi.txt Kelvar.Mid faces; do
    [ "$(readlink -f "$user/$name")" = "$(readlink -f "$data/$name")" ] || fail "$user/$name leads to $(readlink -f "$user/$name")"
done
[ "$(cat "$user/Kelvar.ini")" = "$ini_before" ] || fail "the reinstall changed $user/Kelvar.ini"
pass "removed and installed again under $installed_root: no link leading nowhere, Kelvar.ini kept"

# By hand, from a folder that holds the shipped files: it stays there, the data home untouched.
rm -rf "$user"
byhand=$work/by-hand
mkdir -p "$byhand"
cp "$data/Readme.txt" "$data/Lisezmoi.txt" "$data/Kelvar.Mid" "$byhand/"
cp -r "$data/faces" "$byhand/"
start_kelvar "$byhand" "$home"
await_question "$byhand/Kelvar.ini"
[ "$cwd" = "$byhand" ] || fail "started by hand, kelvar works in $cwd, not $byhand"
stop_kelvar
only_ini_is "$byhand/Kelvar.ini"
for made in "$home/.local/share/kelvar" "$user"; do
    [ ! -e "$made" ] || fail "a start by hand made $made"
done
pass "by hand: works in $byhand, Kelvar.ini made there and nowhere else"

echo "install check ($mode) passed"
