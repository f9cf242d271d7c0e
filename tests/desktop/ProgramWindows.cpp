#include "tests/desktop/ProgramWindows.h"

#include "missiles/form/frmMissilesForm.h"
#include "missiles/ui/frmMissiles.h"
#include "nuclear/form/frmNuclearForm.h"
#include "nuclear/ui/frmNuclear.h"
#include "rodazod/form/frmRodazod1Form.h"
#include "rodazod/ui/frmRodazod1.h"

#include <QTest>

std::unique_ptr<QMainWindow> MakeProgramWindow(const QString& program, RandomSource& random) {
    if (program == QStringLiteral("missiles"))
        return std::make_unique<frmMissiles>(random);
    if (program == QStringLiteral("nuclear"))
        return std::make_unique<frmNuclear>(random);
    if (program == QStringLiteral("rodazod"))
        return std::make_unique<frmRodazod1>(random);
    return nullptr;
}

const FormDescription* ProgramForm(const QString& program) {
    if (program == QStringLiteral("missiles"))
        return &kMissilesForm;
    if (program == QStringLiteral("nuclear"))
        return &kNuclearForm;
    if (program == QStringLiteral("rodazod"))
        return &kRodazodForm;
    return nullptr;
}

void AddProgramRows() {
    QTest::addColumn<QString>("program");
    for (const QString& program : kPrograms)
        QTest::newRow(qPrintable(program)) << program;
}
