#include "tests/desktop/ProgramWindows.h"

#include "missiles/ui/frmMissiles.h"
#include "nuclear/ui/frmNuclear.h"
#include "rodazod/ui/frmRodazod1.h"

std::unique_ptr<QMainWindow> MakeProgramWindow(const QString& program, RandomSource& random) {
    if (program == QStringLiteral("missiles"))
        return std::make_unique<frmMissiles>(random);
    if (program == QStringLiteral("nuclear"))
        return std::make_unique<frmNuclear>(random);
    if (program == QStringLiteral("rodazod"))
        return std::make_unique<frmRodazod1>(random);
    return nullptr;
}
