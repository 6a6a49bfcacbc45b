#!/bin/sh
# The C++ sources against .clang-format: prints what clang-format would change and fails when
# any file differs.
# check-format.sh CLANG_FORMAT ROOT
# ROOT's tracked sources when it is a git checkout, else every source below it; the generated
# tables (*.inc) keep the layout of the script that writes them.
set -eu
clang_format=$1
root=$2
cd "$root"
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.c'
else
  find . \( -name build -o -name 'build-*' -o -name node_modules \) -prune -o \
    -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) -print0
fi | xargs -0 -r "$clang_format" --style=file --dry-run --Werror
