#pragma once

#include "audio/engine/SoundEngine.h"
#include "data/files/FileSystem.h"
#include "foundation/core/ServiceSlot.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "world/stage/ModelStaticMeshServices.h"

// What the sample data's stages load with, while it lives: "[ENV_BASE]", "[CHAR_BASE]" and "[MP]" lead
// into the sample data, the stage's static meshes come from the model side and the sound engine runs on
// the stand-in sound library. The stage itself is the owner's to destroy before this goes.
class SampleStageServices
{
public:
    SampleStageServices()
    {
        FileSystem& files = *FileSystem::GetInstance();
        files.AddShortcut("[ENV_BASE]", "[PP]/Common/Environments");
        files.AddShortcut("[CHAR_BASE]", "[PP]/Common/Characters");
        files.AddShortcut("[MP]", "[PP]/Common/Materials/Definitions");
        ServiceSlot<StaticMeshServices>::Install(&m_staticMeshes);
        SndlibStandIn::Restore();
        SoundEngine::GetInstance()->Initialize(SoundEngine::DRIVER_SNDLIB, 1);
    }
    ~SampleStageServices()
    {
        SoundEngine::GetInstance()->Shutdown();
        SndlibStandIn::Restore();
        ServiceSlot<StaticMeshServices>::Install(nullptr);
        FileSystem& files = *FileSystem::GetInstance();
        files.RemoveShortcut("[MP]");
        files.RemoveShortcut("[CHAR_BASE]");
        files.RemoveShortcut("[ENV_BASE]");
    }
    SampleStageServices(const SampleStageServices&) = delete;
    SampleStageServices& operator=(const SampleStageServices&) = delete;

private:
    ModelStaticMeshServices m_staticMeshes;
};
