"""What an installation of the programs holds, shared by the install and package checks.

Paths are relative to the installation prefix (bin/missiles, share/applications/...).
"""

import subprocess
import sys

APP_ID = "io.github.refereetools"
ICON_SIZES = (16, 32, 48, 64, 128)

# (program, launcher and AppStream id, window title)
PROGRAMS = (
    ("missiles", APP_ID + ".Missiles", "Jamming"),
    ("nuclear", APP_ID + ".Nuclear", "Nuclear Weapons"),
    ("rodazod", APP_ID + ".Rodazod", "Rodazod"),
)

# Programs without a window, launcher or AppStream entry.
COMMAND_LINE_PROGRAMS = ("referee",)


def icon_paths():
    """Gives {folder size or "scalable": icon path}."""
    paths = {size: f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png" for size in ICON_SIZES}
    paths["scalable"] = f"share/icons/hicolor/scalable/apps/{APP_ID}.svg"
    return paths


def expected_files():
    """Gives the set of every file an installation holds, and nothing else."""
    files = set(icon_paths().values())
    files |= {f"bin/{program}" for program in COMMAND_LINE_PROGRAMS}
    for program, app_id, _ in PROGRAMS:
        files |= {
            f"bin/{program}",
            f"share/applications/{app_id}.desktop",
            f"share/metainfo/{app_id}.metainfo.xml",
        }
    return files


class CheckFailed(Exception):
    pass


def run(*command, cwd=None):
    """Runs a command and gives its standard output; fails with its whole output when the
    command fails."""
    result = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                            text=True, timeout=240)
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
