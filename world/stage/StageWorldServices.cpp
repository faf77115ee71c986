#include "world/stage/StageWorldServices.h"

#include "world/stage/Stage.h"
#include "world/stage/StageEnvironment.h"

bool StageWorldServices::GetCurrent(StageEnvironmentTextures& textures)
{
    const StageEnvironment* environment = StageEnvironment::GetCurrent();
    if (environment == nullptr)
        return false;
    textures.reflection = environment->GetReflectionTexture();
    textures.illumination = environment->GetIlluminationTexture();
    return true;
}

void StageWorldServices::ClearStage()
{
    Stage::DestroyGlobal();
}
