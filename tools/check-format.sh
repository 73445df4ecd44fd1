#!/bin/sh
# Checks that every C++ file under src/, tests/, tools/, bench/ and fuzz/ is laid out as
# clang-format writes it with the project's .clang-format: lists each file that is not, and exits
# with status 1 when there is one. Nothing is changed; `clang-format -i <file>` lays a file out.
#   tools/check-format.sh            every file
#   tools/check-format.sh FILE...    only these
# CLANG_FORMAT names the program (default: clang-format).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null 2>&1; then
    echo "check-format: $format not found (Debian: apt-get install clang-format)" >&2
    exit 2
fi

cd "$here"
if [ $# -eq 0 ]; then
    set -- $(find src tests tools bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
fi

unformatted=0
for file in "$@"; do
    if ! "$format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "$file"
        unformatted=$((unformatted + 1))
    fi
done

if [ "$unformatted" -gt 0 ]; then
    echo "check-format: $unformatted of $# files are not laid out as .clang-format says" >&2
    exit 1
fi
