#pragma once

#include "shell/core/PressRecord.h"
#include "shell/core/RandomSource.h"
#include "shell/form/FormCodes.h"
#include "shell/form/Tool.h"

class QMainWindow;

// The inputs of a press as the window holds them: each text from its text field, each code from
// codes.
PressInputs WindowInputs(QMainWindow& window, const Tool& tool, const FormCodes& codes);

// Calculate in a tool's window, the same for every tool: reads the press's inputs from the
// window (each text from its text field, each code from codes), runs the press (Press) and shows
// its record (ShowRecord). Gives the record, for whatever keeps the window's rolls. An error that
// is not the calculation's goes on to the caller's guard, once what the press wrote before it is
// shown.
PressRecord PressInWindow(QMainWindow& window, const Tool& tool, const PressInputs& inputs,
                          RandomSource& random);

// Shows a press's record in its window: each field's last text, in the order the press first
// wrote them (a text field's only when it changes, a result label's through ShowResult), and the
// tooltip; then the message box of an input turned down or of the error that ended the press, with
// the stop icon; or, after a result, the record's announcement. What was written before an error
// stays shown.
void ShowRecord(QMainWindow& window, const Tool& tool, const PressRecord& record);
