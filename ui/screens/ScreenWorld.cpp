/*
 * Dereferences the installed instance, so one must be set before the first call.
 */
#include "ui/screens/ScreenWorld.h"

ScreenWorld& ScreenWorld::Current()
{
    return *GetInstance();
}
