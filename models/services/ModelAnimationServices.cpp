/*
 * Startup hands straight over to InitializeGr2 and keeps no state here.
 */
#include "models/services/ModelAnimationServices.h"

#include "models/gr2/Gr2Startup.h"

void ModelAnimationServices::Startup()
{
    InitializeGr2();
}
