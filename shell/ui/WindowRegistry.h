#pragma once

#include "shell/form/Tool.h"

#include <QMainWindow>

#include <memory>

class RandomSource;

// Each tool's window, for what looks at every window at once (the desktop tests, the endurance
// benchmark): made at build time from the one list of tools, as the registry is
// (cmake/ToolRegistry.cmake), each by the window class its window library names. The window draws
// from random, which must outlive it.
std::unique_ptr<QMainWindow> MakeWindow(const Tool& tool, RandomSource& random);
