#pragma once

#include "shell/form/Tool.h"

#include <span>
#include <string_view>

// Every tool, in the order of the one list of them, REFEREE_TOOLS in the root CMakeLists.txt:
// referee's subcommands, the page's list and windows. The list is made into this registry at
// build time (cmake/ToolRegistry.cmake), each tool's description being k<Name>Tool of its form
// library ("missiles": kMissilesTool in missiles/form).
std::span<const Tool* const> Tools();

// The tool of that name, or nullptr.
const Tool* FindTool(std::string_view name);
