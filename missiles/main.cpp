/*
 * Starts the program with frmMissiles as its main window.
 */
#include "missiles/ui/frmMissiles.h"
#include "shell/ui/ProgramStart.h"

int main(int argc, char** argv) {
    return RunProgram<frmMissiles>(argc, argv);
}
