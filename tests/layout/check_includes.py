#!/usr/bin/env python3
"""Checks that the project's includes run only down the layers.

    check_includes.py SOURCE_ROOT TOOL_NAMES_FILE

The layers, from the bottom: shell/ (the kernel: core/ and form/ plain C++, ui/ the window
shell); each tool's core/ and form/; rolls/ (the kept rolls: lines/, store/ and digests/ plain
C++, ui/ Qt); then the programs: each tool's ui/ and main.cpp, cli/ (referee) and web/module/.
A file may include its own layer and those below it, never a program's headers, and the plain
C++ libraries never include Qt. The tools are read from the registry's list of names.
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def main():
    root = Path(sys.argv[1])
    tools = [name for name in Path(sys.argv[2]).read_text().split() if name]
    if not tools:
        print("no tools in the registry's list")
        return 1

    def layer(path):
        """The layer of a path relative to the root: (name, rank, plain C++?), or None."""
        parts = Path(path).parts
        if len(parts) < 2:
            return None
        top, sub = parts[0], parts[1]
        if top == "shell":
            return ("shell/" + sub, 0, sub != "ui")
        if top in tools and sub in ("core", "form"):
            return (f"{top}/{sub}", 1, True)
        if top == "rolls":
            return ("rolls/" + sub, 2, sub != "ui")
        if top in tools or top == "cli" or path.startswith("web/module/"):
            return (top, 3, top == "cli")
        return None

    faults = []
    checked = 0
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".h", ".cpp") or "build" in source.relative_to(root).parts[0]:
            continue
        relative = source.relative_to(root).as_posix()
        own = layer(relative)
        if own is None:
            continue
        checked += 1
        plain = own[2] and not relative.endswith("DigestsQt.cpp")
        for bracket, included in INCLUDE.findall(source.read_text(encoding="utf-8")):
            if bracket == "<":
                if plain and re.match(r"Q[A-Za-z]*(/|$)|qt", included):
                    faults.append(f"{relative} is plain C++ and includes <{included}>")
                continue
            other = layer(included)
            if other is None:
                continue
            if other[1] == 3 and other[0] != own[0]:
                faults.append(f"{relative} includes {included}, a program's header")
            elif other[1] > own[1]:
                faults.append(f"{relative} ({own[0]}) includes {included} ({other[0]}), a layer above it")
            elif own[1] == 1 and other[1] == 1 and other[0].split("/")[0] != own[0].split("/")[0]:
                faults.append(f"{relative} includes {included}, another tool's")
    if checked < 20:
        print(f"read only {checked} sources under {root}: is that the source root?")
        return 1
    for fault in faults:
        print(fault)
    print(f"{checked} sources read, {len(faults)} includes against the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
