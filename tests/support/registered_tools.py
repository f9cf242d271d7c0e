"""The tools of the registry as the build lists them in tools.json (tools/list_tools.cpp), for the
checks that look at every tool: each tool a dict with its name, summary, window object name,
title, client size in pixels, whether it has a menu bar and an About entry, its exit button's box in twips and a
typical press's arguments."""

import json
import os


class NoSuchTool(Exception):
    pass


def registered_tools(tools_json):
    """Gives the list of tools in the registry's order, read from the build's tools.json."""
    with open(tools_json, encoding="utf-8") as file:
        return json.load(file)


def registered_tool(tools_json, binary):
    """Gives the tool whose program is binary (a path, its file name the tool's name)."""
    name = os.path.basename(binary)
    for tool in registered_tools(tools_json):
        if tool["name"] == name:
            return tool
    raise NoSuchTool(f"{tools_json} lists no tool {name!r}")
