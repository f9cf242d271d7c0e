#!/usr/bin/env python3
"""Builds the Debian package with CPack and checks its control fields and contents.

    check_package.py CPACK CPACK_CONFIG OUT_DIR VERSION

Runs `CPACK -G DEB --config CPACK_CONFIG -B OUT_DIR` (OUT_DIR is emptied first), which packs the
build as it stands without building anything, and checks with dpkg-deb that:
  - there is one package, referee-tools VERSION for this machine's architecture, in section
    games, with a maintainer of the form "name <address>";
  - its dependencies name the Qt, C and C++ libraries the programs link (found by
    dpkg-shlibdeps) and the fonts the windows are laid out for, and every package they name is a
    package installed here, so none of them is misspelt;
  - it holds exactly the installed files under /usr, owned by root, programs 0755 and data 0644;
  - lintian, as a distribution runs it, finds no error and no warning (the tags it shows at the
    info level are printed, and allowed).
Needs dpkg-deb, dpkg-shlibdeps and lintian (Debian: dpkg, dpkg-dev, lintian).
"""

import glob
import os
import re
import shutil
import subprocess

from installed_layout import GAMES_DIR, CheckFailed, compare_files, expected_files, main, run

PACKAGE = "referee-tools"
# Linked libraries that dpkg-shlibdeps must find, and what the programs need without linking it.
REQUIRED_DEPENDS = {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libstdc++6", "libc6",
                    "fonts-liberation2", "fonts-dejavu-core"}
PREFIX = "./usr/"


def build_package(cpack, config, out_dir):
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    run(cpack, "-G", "DEB", "--config", config, "-B", out_dir, cwd=out_dir)
    packages = glob.glob(os.path.join(out_dir, "*.deb"))
    if len(packages) != 1:
        raise CheckFailed(f"CPack made {len(packages)} packages in {out_dir}, not one")
    return packages[0]


def check_fields(package, version):
    expected = {"Package": PACKAGE, "Version": version, "Section": "games",
                "Architecture": run("dpkg", "--print-architecture").strip()}
    for field, value in expected.items():
        found = run("dpkg-deb", "--field", package, field).strip()
        if found != value:
            raise CheckFailed(f"{field} is {found!r}, not {value!r}")
    maintainer = run("dpkg-deb", "--field", package, "Maintainer").strip()
    if not re.fullmatch(r"[^<>]+ <[^<>@\s]+@[^<>@\s]+>", maintainer):
        raise CheckFailed(f"Maintainer {maintainer!r} is not 'name <address>'")


def dependency_names(depends):
    """Gives the package names of a Depends field, alternatives included, without versions."""
    names = set()
    for alternative in re.split(r"[,|]", depends):
        name = alternative.split("(")[0].strip().split(":")[0]
        if name:
            names.add(name)
    return names


def check_depends(package):
    depends = run("dpkg-deb", "--field", package, "Depends").strip()
    names = dependency_names(depends)
    if not REQUIRED_DEPENDS <= names:
        raise CheckFailed(f"Depends lacks {sorted(REQUIRED_DEPENDS - names)}: {depends}")
    for name in sorted(names):
        status = run("dpkg-query", "--show", "--showformat=${db:Status-Status}", name)
        if status != "installed":
            raise CheckFailed(f"Depends names {name!r}, which is not an installed package here")


def check_contents(package):
    files = set()
    for line in run("dpkg-deb", "--contents", package).splitlines():
        mode, owner, _, _, _, path = line.split(maxsplit=5)
        if owner != "root/root":
            raise CheckFailed(f"{path} is owned by {owner}, not root/root")
        if mode.startswith("d"):
            wanted = "drwxr-xr-x"
        else:
            if not path.startswith(PREFIX):
                raise CheckFailed(f"{path} lies outside {PREFIX}")
            files.add(path[len(PREFIX):])
            program = path.startswith(PREFIX + GAMES_DIR + "/")
            wanted = "-rwxr-xr-x" if program else "-rw-r--r--"
        if mode != wanted:
            raise CheckFailed(f"{path} has mode {mode}, not {wanted}")
    compare_files(files, expected_files(), package)


def check_lintian(package):
    # Errors and warnings fail; info tags are shown so that the log names them.
    report = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-info", package],
                            stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=240)
    print(f"lintian {os.path.basename(package)}:\n{report.stdout}{report.stderr}", end="")
    if report.returncode != 0 or re.search(r"^[EW]: ", report.stdout, re.MULTILINE):
        raise CheckFailed(f"lintian exited with {report.returncode}:\n{report.stdout}")


def check(cpack, config, out_dir, version):
    package = build_package(cpack, config, out_dir)
    check_fields(package, version)
    check_depends(package)
    check_contents(package)
    check_lintian(package)


if __name__ == "__main__":
    main(check, "usage: check_package.py CPACK CPACK_CONFIG OUT_DIR VERSION", 4)
