#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source file of a build.
#
#   scripts/clang-tidy.sh [BUILD-FOLDER] [JOBS] [FILES]    build/, 4, and every source by default
#
# FILES is a regular expression for the paths below this folder: 'src/desk/', say.
#
# The build must be complete, for the generated headers. GCC's precompiled headers mean nothing to clang, so the
# compile commands are copied with each precompiled header included as the plain header that it was made from.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
jobs=${2:-4}
files=${3:-(src|tests|bench|demo)/}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$build" "$work" "$PWD" <<'PYTHON'
import json, re, shutil, sys
build, work, root = sys.argv[1:]
commands = []
for entry in json.load(open(f"{build}/compile_commands.json")):
    if not re.match(rf"{re.escape(root)}/(src|tests|bench|demo)/", entry["file"]):
        continue
    def plain(match):
        header = match.group(1)
        copy = f"{work}/{header.replace('/', '_')}"
        shutil.copyfile(header, copy)
        return f"-include {copy}"
    command = re.sub(r"-include (\S+/cmake_pch\.hxx)", plain, entry["command"])
    command = re.sub(r" -W(no-)?(maybe-uninitialized|restrict|invalid-pch)\b", "", command)
    commands.append({**entry, "command": command})
json.dump(commands, open(f"{work}/compile_commands.json", "w"))
PYTHON

# Anchored at this folder, so that the headers that a build generates under its own src/ are left out.
run-clang-tidy -quiet -p "$work" -j "$jobs" -header-filter "^$PWD/(src|demo|bench|tests)/[^_]*\.h$" "$PWD/$files"
