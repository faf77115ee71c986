#include "foundation/diagnostics/Environment.h"
#include "foundation/memory/TempHeapBlock.h"

#include <cstdio>

// Until the application frame exists the program only reports what it was built as ("--log" also
// sends the environment's description to standard error).
int main(int argumentCount, char** arguments)
{
    // Before anything else of the game: the 4 MB block behind the TEMP heap, removed when main ends.
    TempHeapBlock tempBlock;
    Environment& environment = *Singleton<Environment>::GetInstance();
    environment.SetArguments(argumentCount, arguments);
    environment.SetProjectTitle("Velmora");
    environment.SetBuildTime(__DATE__ " " __TIME__);
    environment.LogInfo();
    std::printf("Velmora engine\nBuild type: %s\nBuild time: %s %s\nCompiler: g++ %d.%d.%d\n", VELMORA_BUILD_TYPE,
                __DATE__, __TIME__, __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
    return 0;
}
