#include "ui/screens/ScreenWorld.h"

ScreenWorld& ScreenWorld::Current()
{
    static ScreenWorld defaults;
    ScreenWorld* installed = GetInstance();
    return installed != nullptr ? *installed : defaults;
}
