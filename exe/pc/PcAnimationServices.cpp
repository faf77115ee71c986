#include "exe/pc/PcAnimationServices.h"

#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2Startup.h"

void PcAnimationServices::Startup()
{
    InitializeGr2();
    Gr2Conversion::InitTables();
}
