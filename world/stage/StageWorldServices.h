#pragma once

#include "app/services/WorldServices.h"
#include "scene/services/StageEnvironmentServices.h"

// What the game world offers the layers below it about the stage: the current environment's cube
// textures for the lit scene shaders, and the release of the stage at the application's exit. The
// program installs both:
//
//   ServiceSlot<StageEnvironmentServices>::Install(&m_stageServices);
//   ServiceSlot<WorldServices>::Install(&m_stageServices);
class StageWorldServices final : public StageEnvironmentServices, public WorldServices
{
public:
    // False when no stage environment exists.
    bool GetCurrent(StageEnvironmentTextures& textures) override;
    // Stage::DestroyGlobal.
    void ClearStage() override;
};
