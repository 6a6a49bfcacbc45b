#!/bin/sh
# The layering check against small trees that break one rule each: every breach must make it
# fail and name the file, and the tree without one must pass.
# breaches-caught.sh CHECKER
set -u
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree that keeps every rule: the model alone, the storage on it, the window library
# linking the platform privately, a platform test reaching into the X11 part.
base_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/src/model" "$work/tree/src/storage" "$work/tree/src/app/rules" \
           "$work/tree/src/platform/x11" "$work/tree/src/export" "$work/tree/tests/platform"
  echo '#pragma once' > "$work/tree/src/model/Task.h"
  echo '#pragma once' > "$work/tree/src/platform/x11/Grab.h"
  echo '#pragma once' > "$work/tree/src/platform/HotKey.h"
  printf '#include <vector>\n#include "model/Task.h"\n' > "$work/tree/src/storage/Store.cpp"
  printf '#include "platform/x11/Grab.h"\n' > "$work/tree/tests/platform/GrabTest.cpp"
  printf 'target_link_libraries(horalog_window\n  PUBLIC horalog_model Qt6::Widgets\n  # horalog_platform here would be public\n  PRIVATE horalog_platform)\n' \
    > "$work/tree/src/app/CMakeLists.txt"
}

# expect_breach NAME FILE CONTENT WANTED: FILE (below the tree) written with CONTENT makes the
# check fail with WANTED in its output.
expect_breach() {
  base_tree
  mkdir -p "$(dirname "$work/tree/$2")"
  printf '%s\n' "$3" > "$work/tree/$2"
  if out=$("$checker" "$work/tree"); then
    echo "FAIL $1: passed"; failures=$((failures + 1))
  elif ! printf '%s' "$out" | grep -qF "$4"; then
    echo "FAIL $1: no '$4' in: $out"; failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

base_tree
if out=$("$checker" "$work/tree"); then echo "ok   clean tree passes"
else echo "FAIL clean tree: $out"; failures=$((failures + 1)); fi

expect_breach "model includes Qt" src/model/Clock.h '#include <QDateTime>' \
  'src/model/Clock.h:1: the model layer includes'
expect_breach "storage includes Qt by module" src/storage/Text.cpp '#include <QtCore/QString>' \
  'src/storage/Text.cpp:1:'
expect_breach "rules include the platform" src/app/rules/Idle.cpp '#include "platform/HotKey.h"' \
  'src/app/rules/Idle.cpp:1: the app/rules layer includes platform/HotKey.h'
expect_breach "model includes storage" src/model/Task.cpp '#include "storage/Store.cpp"' \
  'src/model/Task.cpp:1: the model layer includes storage/Store.cpp'
expect_breach "window reaches the X11 part" src/app/MainWindow.cpp '#include "platform/x11/Grab.h"' \
  'src/app/MainWindow.cpp:1: includes platform/x11/Grab.h'
expect_breach "window links the platform publicly" src/app/CMakeLists.txt \
  'target_link_libraries(horalog_window PUBLIC horalog_model horalog_platform)' \
  'horalog_window links horalog_platform PUBLIC'
expect_breach "window links the platform by a plain list" src/app/CMakeLists.txt \
  'target_link_libraries(horalog_window horalog_platform)' 'horalog_platform PUBLIC'

exit $((failures > 0))
