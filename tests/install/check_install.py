#!/usr/bin/env python3
"""Installs the build into a fresh staging prefix and checks what landed there.

    check_install.py CMAKE BUILD_DIR STAGE_DIR VERSION

Runs `CMAKE --install BUILD_DIR --prefix STAGE_DIR` (STAGE_DIR is emptied first) and checks that:
  - the prefix holds exactly the programs (in games/, as Debian has them), their manual pages,
    launchers, AppStream files, icons, the copyright file and the changelog, nothing else;
  - the programs are executables that carry no library search path of their own;
  - man renders every manual page, compressed, without a warning;
  - each hicolor PNG has the size of its folder, and the scalable icon is an SVG;
  - desktop-file-validate passes every launcher without a word, and appstreamcli passes every
    metainfo file and the tree as a whole (launchers found) with nothing above a pedantic hint;
  - each launcher starts its program by its full installed path (Exec and TryExec) under the
    shared icon, named by the window title,
    and its AppStream entry carries the same name and a release of VERSION.
Needs desktop-file-validate (Debian: desktop-file-utils), appstreamcli (appstream) and readelf
(binutils).
"""

import configparser
import datetime
import email.utils
import gzip
import os
import shutil
import struct
import subprocess
import xml.etree.ElementTree as ElementTree

from installed_layout import (APP_ID, DOC_DIR, GAMES_DIR, PROGRAMS, CheckFailed, compare_files,
                              expected_files, icon_paths, installed_programs, main, manual_page,
                              run)

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def installed_files(prefix):
    found = set()
    for folder, _, names in os.walk(prefix):
        found |= {os.path.relpath(os.path.join(folder, name), prefix) for name in names}
    return found


def check_programs(prefix):
    for program in installed_programs():
        path = os.path.join(prefix, GAMES_DIR, program)
        with open(path, "rb") as binary:
            if binary.read(4) != b"\x7fELF" or not os.access(path, os.X_OK):
                raise CheckFailed(f"{path} is not an executable program")
        dynamic = run("readelf", "--dynamic", path)
        if "RPATH" in dynamic or "RUNPATH" in dynamic:
            raise CheckFailed(f"{path} carries a library search path:\n{dynamic}")


def check_manual_pages(prefix):
    environment = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    for program in installed_programs():
        path = os.path.join(prefix, manual_page(program))
        with open(path, "rb") as page:
            if page.read(2) != b"\x1f\x8b":
                raise CheckFailed(f"{path} is not compressed with gzip")
        result = subprocess.run(["man", "--warnings", "-l", path], env=environment,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                timeout=60)
        if result.returncode != 0 or result.stderr or program + "(6)" not in result.stdout:
            raise CheckFailed(f"man -l {path} exited with {result.returncode}, saying:\n"
                              f"{result.stderr}{result.stdout[:400]}")


def changelog_releases(prefix):
    """Gives [(version, date as YYYY-MM-DD)] of the installed changelog, newest first."""
    with gzip.open(os.path.join(prefix, DOC_DIR, "changelog.gz"), "rt") as compressed:
        text = compressed.read()
    fields = run("dpkg-parsechangelog", "-l", "-", "--all", "--format", "rfc822", input=text)
    releases = []
    for paragraph in fields.split("\n\n"):
        entry = dict(line.split(": ", 1) for line in paragraph.splitlines() if ": " in line)
        if "Version" in entry:
            date = email.utils.parsedate_to_datetime(entry["Date"])
            releases.append((entry["Version"], date.astimezone(datetime.timezone.utc)
                             .strftime("%Y-%m-%d")))
    return releases


def png_size(path):
    with open(path, "rb") as picture:
        head = picture.read(24)
    if head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        raise CheckFailed(f"{path} is not a PNG picture")
    return struct.unpack(">II", head[16:24])


def check_icons(prefix):
    for size, relative in icon_paths().items():
        path = os.path.join(prefix, relative)
        if size == "scalable":
            if not ElementTree.parse(path).getroot().tag.endswith("svg"):
                raise CheckFailed(f"{path} is not an SVG picture")
            continue
        width, height = png_size(path)
        if (width, height) != (size, size):
            raise CheckFailed(f"{path} is {width} x {height} pixels, not {size} x {size}")


def check_validators(prefix):
    for _, app_id, _ in PROGRAMS:
        launcher = os.path.join(prefix, "share/applications", app_id + ".desktop")
        remarks = run("desktop-file-validate", launcher)
        if remarks.strip():
            raise CheckFailed(f"desktop-file-validate remarks on {launcher}:\n{remarks}")
    metainfo = [os.path.join(prefix, "share/metainfo", app_id + ".metainfo.xml")
                for _, app_id, _ in PROGRAMS]
    # --strict fails on warnings and infos too; --pedantic shows the hints, which must be none.
    remarks = run("appstreamcli", "validate", "--no-net", "--strict", "--pedantic", *metainfo)
    if any(line.startswith(("E:", "W:", "I:", "P:")) for line in remarks.splitlines()):
        raise CheckFailed(f"appstreamcli remarks on the metainfo files:\n{remarks}")
    run("appstreamcli", "validate-tree", "--no-net", "--strict", prefix)


def read_launcher(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str  # keys are case-sensitive
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def check_metadata(prefix, version):
    releases = changelog_releases(prefix)
    if not releases or releases[0][0] != version:
        raise CheckFailed(f"the changelog's releases {releases} do not begin with {version}")
    for program, app_id, title in PROGRAMS:
        launcher = read_launcher(os.path.join(prefix, "share/applications", app_id + ".desktop"))
        path = os.path.join(prefix, GAMES_DIR, program)
        starts = (launcher.get("Exec"), launcher.get("TryExec"))
        if starts != (path, path) or launcher.get("Name") != title:
            raise CheckFailed(f"{app_id}.desktop starts {starts} named "
                              f"{launcher.get('Name')!r}, not {path!r} named {title!r}")
        if launcher.get("Icon") != APP_ID:
            raise CheckFailed(f"{app_id}.desktop shows icon {launcher.get('Icon')!r}, "
                              f"not the installed {APP_ID!r}")
        component = ElementTree.parse(
            os.path.join(prefix, "share/metainfo", app_id + ".metainfo.xml")).getroot()
        if component.findtext("name") != title:
            raise CheckFailed(f"{app_id} is named {component.findtext('name')!r} in AppStream")
        listed = [(release.get("version"), release.get("date"))
                  for release in component.iter("release")]
        if listed != releases:
            raise CheckFailed(f"{app_id} lists releases {listed}, the changelog {releases}")
        developer = component.findtext("developer_name")
        if developer != "The referee tools developers":
            raise CheckFailed(f"{app_id} names the developer {developer!r}")


def check(cmake, build_dir, stage_dir, version):
    shutil.rmtree(stage_dir, ignore_errors=True)
    run(cmake, "--install", build_dir, "--prefix", stage_dir)
    compare_files(installed_files(stage_dir), expected_files(), stage_dir)
    check_programs(stage_dir)
    check_manual_pages(stage_dir)
    check_icons(stage_dir)
    check_validators(stage_dir)
    check_metadata(stage_dir, version)


if __name__ == "__main__":
    main(check, "usage: check_install.py CMAKE BUILD_DIR STAGE_DIR VERSION", 4)
