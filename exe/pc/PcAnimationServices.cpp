/*
 * Passes the engine's requests straight on to the model runtime and its singletons, and keeps no
 * state itself.
 */
#include "exe/pc/PcAnimationServices.h"

#include "models/deformation/AsyncDeformer.h"
#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/Gr2Startup.h"

void PcAnimationServices::Startup()
{
    InitializeGr2();
    Gr2Conversion::InitTables();
}

void PcAnimationServices::SetTaskDispatcher(AsyncTaskDispatcher* dispatcher)
{
    AsyncDeformer::GetInstance()->SetDispatcher(dispatcher);
}

void PcAnimationServices::SetModelPathMapper(const PathResolver* mapper)
{
    // A null mapper clears the one in place, since SetPathMapper is given an object and not a
    // pointer.
    if (mapper != nullptr)
        Gr2ResourceManager::GetInstance()->SetPathMapper(*mapper);
    else
        Gr2ResourceManager::GetInstance()->ClearPathMapper();
}
