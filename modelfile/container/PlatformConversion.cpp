#include "modelfile/container/PlatformConversion.h"

bool PlatformConversion(const MagicBlock*, LoadedFile*, PointerFixup**, MarshallingEntry**)
{
    return false;
}
