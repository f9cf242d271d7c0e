/*
 * Starts the program with frmRodazod1 as its window, passing the command line on.
 */
#include "rodazod/ui/frmRodazod1.h"
#include "shell/ui/ProgramStart.h"

int main(int argc, char** argv) {
    return RunProgram<frmRodazod1>(argc, argv);
}
