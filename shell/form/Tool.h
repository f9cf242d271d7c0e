#pragma once

// A tool as every front end knows it: its name, its window's table, what its Calculate reads and
// the press that gives its record. Each tool describes itself once (kMissilesTool, ...); the
// registry (ToolRegistry.h) lists them, and the windows, referee, the page and the roll logs do
// the rest with no word of their own about any one tool.

#include "shell/core/PressInputs.h"
#include "shell/core/PressRecord.h"
#include "shell/core/RandomSource.h"
#include "shell/form/FormDescription.h"

#include <span>
#include <string>
#include <vector>

struct Tool {
    const char* name;    // "missiles": the program, referee's subcommand, the page's address
    const char* summary; // what it gives, in a line, for referee's help and the page's list
    const char* picture; // the picture of the page's list, a file of the page's
    const FormDescription& form;
    std::span<const ToolInput> inputs;
    // One press of Calculate: writes the record's fields, message, steps, tooltip and
    // announcement. Raises OverflowError and FloatError as the calculation does.
    void (*press)(const PressInputs& inputs, RandomSource& random, PressRecord& record);
};

// One press of tool on inputs, as every front end runs it: stale floating-point flags cleared
// first, every draw kept, and an OverflowError or FloatError kept as the record's error with what
// the press wrote before it. Anything else (out of memory) is raised, record holding what the
// press wrote and drew before it.
void Press(const Tool& tool, const PressInputs& inputs, RandomSource& random, PressRecord& record);
PressRecord Press(const Tool& tool, const PressInputs& inputs, RandomSource& random);

// The fields a press showed, in the order of the window's table, each with its last text: its
// result, as the command line prints it and a JSON line holds it. None when the press gave no
// result.
std::vector<FieldWrite> ResultFields(const Tool& tool, const PressRecord& record);

// What a screen reader is told of a press that gave a result: the record's announcement, or else
// each result label that announces, named by its accessible name and followed by its text
// ("Number of Hits 12").
std::string Announcement(const Tool& tool, const PressRecord& record);
