#!/bin/sh
# The layout check on a small tree outside git: a file laid out as .clang-format says passes,
# one with a wrong indent fails and is named.
# format-breach-caught.sh CHECKER CLANG_FORMAT STYLE_FILE
set -u
checker=$1 clang_format=$2 style=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$style" "$work/.clang-format"
printf 'int Twice(int value) {\n  const int twice = value * 2;\n  return twice;\n}\n' > "$work/Good.cpp"
if ! out=$(sh "$checker" "$clang_format" "$work" 2>&1); then
  echo "FAIL a laid-out file is refused: $out"; exit 1
fi
printf 'int Twice(int value)\n{\n      return value*2;\n}\n' > "$work/Bad.cpp"
if out=$(sh "$checker" "$clang_format" "$work" 2>&1); then
  echo "FAIL a badly laid-out file passes"; exit 1
fi
case $out in
  *Bad.cpp*) echo "ok   the badly laid-out file is named" ;;
  *) echo "FAIL Bad.cpp not named in: $out"; exit 1 ;;
esac
