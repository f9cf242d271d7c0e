#!/usr/bin/env python3
"""Checks that the command-line program loads no Qt library.

    check_links.py PROGRAM

Reads the libraries that `ldd` finds for PROGRAM; fails when ldd fails, when it lists no C
library (so it read nothing), or when any library is one of Qt's.
"""

import re
import subprocess
import sys


def main():
    program = sys.argv[1]
    result = subprocess.run(["ldd", program], capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        print(f"ldd {program} exited with {result.returncode}:\n{result.stderr}")
        return 1
    libraries = [line.split()[0] for line in result.stdout.splitlines() if line.strip()]
    if not any(name.startswith("libc.so") for name in libraries):
        print(f"ldd listed no C library for {program}:\n{result.stdout}")
        return 1
    qt = [name for name in libraries if re.match(r"libQt|libqt", name, re.IGNORECASE)]
    if qt:
        print(f"{program} loads Qt: {qt}")
        return 1
    print(f"{program} loads {', '.join(libraries)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
