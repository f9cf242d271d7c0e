#pragma once

#include "shell/form/FormDescription.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>

class RandomSource;

// The programs whose windows the desktop tests look at: every tool of the registry, in its order.
extern const QStringList kPrograms;

// A program's one window, built as the program builds it and drawing from `random`; the test
// keeps `random` alive for as long as the window. Names outside kPrograms give nullptr.
std::unique_ptr<QMainWindow> MakeProgramWindow(const QString& program, RandomSource& random);

// The table a program's window is built from; names outside kPrograms give nullptr.
const FormDescription* ProgramForm(const QString& program);

// One data row per program of kPrograms, tagged by its name, with its name in a column
// "program".
void AddProgramRows();
