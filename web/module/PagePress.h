#pragma once

// A press as the page's modules take and give it: the inputs as the page writes them, and the
// record as the page applies it. Shared by the tools' module (Bindings.cpp) and the check's
// (CheckBindings.cpp), which rolls a session's presses and makes the roll log's lines.

#include "shell/core/JsonWriter.h"
#include "shell/core/PressInputs.h"
#include "shell/core/PressRecord.h"
#include "shell/form/Tool.h"

#include <string_view>
#include <vector>

// The inputs of a press from the page, in the tool's order, each as its length in bytes, a colon
// and its text ("2:12" for the count "12", "1:2" for the code 2): no byte of a text can end it
// early, whatever a player typed. Raises std::invalid_argument for anything else.
PressInputs InputsOf(const Tool& tool, std::string_view text);

// The record of a press as the page applies it: {"fields": [[field, text]...], the last text of
// each field, in the order first written (those before an error too); "message" and "error" (the
// message of an input turned down, the words of the error that ended it), or null;
// "announcement", what a screen reader is told of a result (Announcement), or null; "draws",
// [[reseeded, bits]...], each draw with the bits of its single, so that it comes back exact}.
void WriteRecord(JsonWriter& out, const Tool& tool, const PressRecord& record);
