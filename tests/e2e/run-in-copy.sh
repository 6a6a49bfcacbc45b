#!/usr/bin/env bash
# Runs a copy of a program from a fresh folder of its own, so that what the program keeps
# beside its executable (the data file) stays out of the build tree.
#   run-in-copy.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
folder=$(mktemp -d "${TMPDIR:-/tmp}/copy.XXXXXX")
trap 'rm -rf "$folder"' EXIT
cp "$1" "$folder/"
program=$folder/$(basename "$1")
shift
"$program" "$@"
