"""What an installation of the programs holds, shared by the install and package checks.

Paths are relative to the installation prefix (games/missiles, share/applications/...).
The installed programs are named by the environment variable REFEREE_PROGRAMS, separated by
commas: the tools' window programs and any other that the build makes. The tools, each with its
window's title, are those of the build's tools.json (tools/list_tools.cpp), named by the
environment variable REFEREE_TOOLS_JSON.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from registered_tools import registered_tools  # noqa: E402

APP_ID = "io.github.refereetools"
ICON_SIZES = (16, 32, 48, 64, 128)

# (program, launcher and AppStream id, window title) of each tool's window program
PROGRAMS = tuple((tool["name"], f"{APP_ID}.{tool['name']}", tool["title"])
                 for tool in registered_tools(os.environ["REFEREE_TOOLS_JSON"]))
GAMES_DIR = "games"
DOC_DIR = "share/doc/referee-tools"
REFEREE_SCHEMA = "share/referee-tools/referee-line.schema.json"


def installed_programs():
    """Gives the names of every installed program, the window programs among them."""
    names = [name for name in os.environ.get("REFEREE_PROGRAMS", "").split(",") if name]
    missing = {program for program, _, _ in PROGRAMS} - set(names)
    if missing:
        raise CheckFailed(f"REFEREE_PROGRAMS ({names}) lacks the window programs {sorted(missing)}")
    return names


def manual_page(program):
    return f"share/man/man6/{program}.6.gz"

def icon_paths():
    """Gives {folder size or "scalable": icon path}."""
    paths = {size: f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png" for size in ICON_SIZES}
    paths["scalable"] = f"share/icons/hicolor/scalable/apps/{APP_ID}.svg"
    return paths


def expected_files():
    """Gives the set of every file an installation holds, and nothing else."""
    files = set(icon_paths().values()) | {f"{DOC_DIR}/copyright", f"{DOC_DIR}/changelog.gz"}
    for program in installed_programs():
        files |= {f"{GAMES_DIR}/{program}", manual_page(program)}
    if "referee" in installed_programs():  # the schema of its JSON lines, named by its help
        files.add(REFEREE_SCHEMA)
    for _, app_id, _ in PROGRAMS:
        files |= {
            f"share/applications/{app_id}.desktop",
            f"share/metainfo/{app_id}.metainfo.xml",
        }
    return files


class CheckFailed(Exception):
    pass


def run(*command, cwd=None, input=None):
    """Runs a command, with input as its standard input if given, and gives its standard
    output; fails with its whole output when the command fails."""
    result = subprocess.run(command, cwd=cwd, input=input,
                            stdin=subprocess.DEVNULL if input is None else None,
                            capture_output=True, text=True, timeout=240)
    if result.returncode != 0:
        raise CheckFailed(f"{' '.join(command)} exited with {result.returncode}:\n"
                          f"{result.stdout}{result.stderr}")
    return result.stdout


def compare_files(found, expected, where):
    """Fails, naming both sides, when the found set of paths differs from the expected one."""
    missing = sorted(expected - found)
    unexpected = sorted(found - expected)
    if missing or unexpected:
        raise CheckFailed(f"files in {where} differ:\n  missing: {missing}\n"
                          f"  unexpected: {unexpected}")


def main(check, usage, arg_count):
    """Runs check(*arguments) and exits 0 when it passes, 1 when it fails, 2 on a usage error."""
    if len(sys.argv) != arg_count + 1:
        print(usage, file=sys.stderr)
        sys.exit(2)
    try:
        check(*sys.argv[1:])
    except CheckFailed as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("PASS")
