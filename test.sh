#!/usr/bin/env bash
# Installs what is missing, checks the format, builds, and runs every test on SQLite and on PostgreSQL.
# Each test program starts and stops a throw-away PostgreSQL of its own.
#
#   ./test.sh [release|debug|asan|tsan] [CTEST-OPTION ...]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/build.sh

preset=release
if [[ $# -gt 0 && $1 != -* ]]; then
    preset=$1
    shift
fi

install_missing_packages
find bench data demo src tests \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror

build "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "$@"
