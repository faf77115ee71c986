#include "world/stage/StageWorldServices.h"

#include "world/stage/Stage.h"
#include "world/stage/StageEnvironment.h"

bool StageWorldServices::GetCurrent(StageEnvironmentTextures& textures)
{
    // Before the stage loads its environment cast and after it unloads it there is none: the textures
    // would be read through null, so the scene shaders are told to bind none.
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
