#pragma once

#include "data/serialization/CastManager.h"
#include "tests/render/device/DeviceFixture.h"

// What the start-up has made before any scene object: the open device (cameras' and lights' shader
// materials take their ids from its binding registry, the screen camera the back buffer's size) and the
// cast manager the managers' casts go to.
class StartedSceneFixture : public DeviceFixture
{
protected:
    StartedSceneFixture()
    {
        Open();
        CastManager::SetInstance(&m_casts);
    }
    ~StartedSceneFixture() override { CastManager::SetInstance(nullptr); }

    CastManager m_casts;
};
