/*
 * Connects program names to the tool registry. kPrograms holds each tool's name in registry order,
 * and both lookups return nullptr for unknown names.
 */
#include "tests/desktop/ProgramWindows.h"

#include "shell/form/ToolRegistry.h"
#include "shell/ui/WindowRegistry.h"

#include <QTest>

const QStringList kPrograms = [] {
    QStringList programs;
    for (const Tool* tool : Tools())
        programs << QString::fromLatin1(tool->name);
    return programs;
}();

std::unique_ptr<QMainWindow> MakeProgramWindow(const QString& program, RandomSource& random) {
    const Tool* tool = FindTool(program.toStdString());
    return tool != nullptr ? MakeWindow(*tool, random) : nullptr;
}

const FormDescription* ProgramForm(const QString& program) {
    const Tool* tool = FindTool(program.toStdString());
    return tool != nullptr ? &tool->form : nullptr;
}

// Call this only from a QTest `_data` function, because addColumn and newRow fill that test's data
// table.
void AddProgramRows() {
    QTest::addColumn<QString>("program");
    for (const QString& program : kPrograms)
        QTest::newRow(qPrintable(program)) << program;
}
