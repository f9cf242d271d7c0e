/*
 * Hands the arguments to RunProgram, with frmNuclear as the window type.
 */
#include "nuclear/ui/frmNuclear.h"
#include "shell/ui/ProgramStart.h"

int main(int argc, char** argv) {
    return RunProgram<frmNuclear>(argc, argv);
}
