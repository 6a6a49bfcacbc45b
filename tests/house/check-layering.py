#!/usr/bin/env python3
"""Checks the layers of the source tree: which folder may include which, and how the window
library links the platform layer.

    check-layering.py ROOT

ROOT holds src/ and tests/. Every "quoted" include names its folder below src/
("model/TaskList.h"). The rules:
  - the core (model, storage, app/rules, export, platform/clock) includes no Qt header and
    only the layers below it;
  - only the platform layer and its tests include platform/x11/ or platform/win/;
  - the window library (src/app/CMakeLists.txt, horalog_window) links horalog_platform
    privately, so that nothing above it reaches the platform through it.
Prints one line per breach, "file:line: what", and exits 1 when there is any.
"""
import pathlib
import re
import sys

# What each core layer may include besides itself, by folder below src/.
CORE_LAYERS = {
    "model": {"model"},
    "storage": {"model", "storage"},
    "app/rules": {"model", "app/rules"},
    "platform/clock": {"model", "platform/clock", "platform/win"},
    "export": {"model", "storage", "platform/clock", "export"},
}
SYSTEM_SPECIFIC = ("platform/x11/", "platform/win/")
# Qt's headers: <QString>, <QtCore/QString>, <qglobal.h>.
QT_HEADER = re.compile(r"^(Q[A-Za-z]|Qt[A-Za-z]*/|q[a-z]+\.h$)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".c", ".inc"}


def layer_of(path_below_src):
    """The layer of a file or include below src/: its first folder, or its first two for
    app/rules and the platform's subfolders."""
    parts = pathlib.PurePosixPath(path_below_src).parts
    if len(parts) > 2 and (parts[0], parts[1]) in {("app", "rules"), ("platform", "clock"),
                                                    ("platform", "x11"), ("platform", "win")}:
        return parts[0] + "/" + parts[1]
    return parts[0]


def include_breaches(root):
    breaches = []
    for folder in ("src", "tests", "bench", "tools"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            below_src = relative[len("src/"):] if relative.startswith("src/") else None
            layer = layer_of(below_src) if below_src else None
            may_be_system_specific = relative.startswith(("src/platform/", "tests/platform/"))
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted, name = match.group(1) == '"', match.group(2)
                where = f"{relative}:{number}"
                if quoted and name.startswith(SYSTEM_SPECIFIC) and not may_be_system_specific:
                    breaches.append(f"{where}: includes {name}, which only the platform layer may")
                if layer not in CORE_LAYERS:
                    continue
                if not quoted and QT_HEADER.match(name):
                    breaches.append(f"{where}: the {layer} layer includes Qt's <{name}>")
                elif quoted and "/" in name and (root / "src" / name).exists() \
                        and layer_of(name) not in CORE_LAYERS[layer]:
                    breaches.append(f"{where}: the {layer} layer includes {name}, a layer above it")
    return breaches


def link_breaches(root):
    """horalog_window's target_link_libraries: horalog_platform only after PRIVATE."""
    cmake = root / "src" / "app" / "CMakeLists.txt"
    text = re.sub(r"#[^\n]*", "", cmake.read_text(encoding="utf-8"))
    calls = re.findall(r"target_link_libraries\(\s*horalog_window\s+([^)]*)\)", text)
    if not calls:
        return [f"{cmake.relative_to(root)}: horalog_window's libraries not found"]
    breaches = []
    for call in calls:
        scope = "PUBLIC"  # a plain list links publicly for a static library's users
        for word in call.split():
            if word in ("PUBLIC", "PRIVATE", "INTERFACE"):
                scope = word
            elif word == "horalog_platform" and scope != "PRIVATE":
                breaches.append(f"{cmake.relative_to(root)}: horalog_window links "
                                f"horalog_platform {scope}; the window library keeps it private")
    return breaches


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    breaches = include_breaches(root) + link_breaches(root)
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
