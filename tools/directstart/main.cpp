#include "exe/pc/ProgramMain.h"
#include "tools/directstart/DirectStart.h"

int main(int argumentCount, char** arguments)
{
    InstallDirectStart();
    // The program's own compile time, as the game's program gives it.
    return RunProgram(argumentCount, arguments, __DATE__ " " __TIME__);
}
