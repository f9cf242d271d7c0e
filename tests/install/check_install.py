#!/usr/bin/env python3
"""Installs the build into a fresh staging prefix and checks what landed there.

    check_install.py CMAKE BUILD_DIR STAGE_DIR VERSION

Runs `CMAKE --install BUILD_DIR --prefix STAGE_DIR` (STAGE_DIR is emptied first) and checks that:
  - the prefix holds exactly the programs, launchers, AppStream files and icons, nothing else;
  - the programs are executables that carry no library search path of their own;
  - each hicolor PNG has the size of its folder, and the scalable icon is an SVG;
  - desktop-file-validate passes every launcher without a word, and appstreamcli passes every
    metainfo file and the tree as a whole (launchers found) with nothing above a pedantic hint;
  - each launcher starts an installed program under the shared icon, named by the window title,
    and its AppStream entry carries the same name and a release of VERSION.
Needs desktop-file-validate (Debian: desktop-file-utils), appstreamcli (appstream) and readelf
(binutils).
"""

import configparser
import os
import shutil
import struct
import xml.etree.ElementTree as ElementTree

from installed_layout import (APP_ID, COMMAND_LINE_PROGRAMS, PROGRAMS, CheckFailed,
                              compare_files, expected_files, icon_paths, main, run)

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def installed_files(prefix):
    found = set()
    for folder, _, names in os.walk(prefix):
        found |= {os.path.relpath(os.path.join(folder, name), prefix) for name in names}
    return found


def check_programs(prefix):
    for program in [program for program, _, _ in PROGRAMS] + list(COMMAND_LINE_PROGRAMS):
        path = os.path.join(prefix, "bin", program)
        with open(path, "rb") as binary:
            if binary.read(4) != b"\x7fELF" or not os.access(path, os.X_OK):
                raise CheckFailed(f"{path} is not an executable program")
        dynamic = run("readelf", "--dynamic", path)
        if "RPATH" in dynamic or "RUNPATH" in dynamic:
            raise CheckFailed(f"{path} carries a library search path:\n{dynamic}")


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
    # --strict fails on warnings and infos too; only pedantic hints may remain.
    run("appstreamcli", "validate", "--no-net", "--strict", *metainfo)
    run("appstreamcli", "validate-tree", "--no-net", "--strict", prefix)


def read_launcher(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str  # keys are case-sensitive
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def check_metadata(prefix, version):
    for program, app_id, title in PROGRAMS:
        launcher = read_launcher(os.path.join(prefix, "share/applications", app_id + ".desktop"))
        if launcher.get("Exec") != program or launcher.get("Name") != title:
            raise CheckFailed(f"{app_id}.desktop starts {launcher.get('Exec')!r} named "
                              f"{launcher.get('Name')!r}, not {program!r} named {title!r}")
        if launcher.get("Icon") != APP_ID:
            raise CheckFailed(f"{app_id}.desktop shows icon {launcher.get('Icon')!r}, "
                              f"not the installed {APP_ID!r}")
        component = ElementTree.parse(
            os.path.join(prefix, "share/metainfo", app_id + ".metainfo.xml")).getroot()
        if component.findtext("name") != title:
            raise CheckFailed(f"{app_id} is named {component.findtext('name')!r} in AppStream")
        releases = [release.get("version") for release in component.iter("release")]
        if version not in releases:
            raise CheckFailed(f"{app_id} lists releases {releases}, not {version}")


def check(cmake, build_dir, stage_dir, version):
    shutil.rmtree(stage_dir, ignore_errors=True)
    run(cmake, "--install", build_dir, "--prefix", stage_dir)
    compare_files(installed_files(stage_dir), expected_files(), stage_dir)
    check_programs(stage_dir)
    check_icons(stage_dir)
    check_validators(stage_dir)
    check_metadata(stage_dir, version)


if __name__ == "__main__":
    main(check, "usage: check_install.py CMAKE BUILD_DIR STAGE_DIR VERSION", 4)
