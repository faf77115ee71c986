#include "exe/pc/ProgramMain.h"

int main(int argumentCount, char** arguments)
{
    // The program's own compile time: the game library, built once for every program that links it,
    // would give the time it was built.
    return RunProgram(argumentCount, arguments, __DATE__ " " __TIME__);
}
