#!/usr/bin/env python3
"""Checks that each tool's window program links its own tool and no other.

    check_window_links.py BUILD_DIR TOOL_NAMES_FILE

Each tool describes itself as k<Name>Tool (shell/form/Tool.h), which pulls in its press and
core. A window program's symbols (nm) must hold its own description and none of another tool's:
a window writes its own tool's lines, and only a reader of any line needs every tool.
"""

import subprocess
import sys
from pathlib import Path


def description(name):
    return f"k{name[0].upper()}{name[1:]}Tool"


def main():
    build = Path(sys.argv[1])
    tools = [name for name in Path(sys.argv[2]).read_text().split() if name]
    if len(tools) < 2:
        print(f"the registry lists {tools}: nothing to tell apart")
        return 1
    faults = []
    for tool in tools:
        program = build / tool / tool
        result = subprocess.run(["nm", "-C", str(program)], capture_output=True, text=True,
                                timeout=120)
        if result.returncode != 0:
            faults.append(f"nm {program} failed: {result.stderr.strip()}")
            continue
        symbols = {line.split()[-1] for line in result.stdout.splitlines() if line.split()}
        if description(tool) not in symbols:
            faults.append(f"{tool} does not hold {description(tool)}: did nm read it?")
        others = [description(other) for other in tools if other != tool and description(other) in symbols]
        if others:
            faults.append(f"{tool} links other tools: {', '.join(others)}")
        else:
            print(f"{tool}: its own tool alone")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
