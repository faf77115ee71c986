#pragma once

#include "foundation/core/ServiceSlot.h"
#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/RandomGenerator.h"
#include "tests/support/CapturedLog.h"
#include "tests/world/objects/CardPropFixture.h"
#include "tests/world/stage/SampleStageServices.h"
#include "world/stage/Stage.h"
#include "world/stage/StageEnvironment.h"

#include <string>
#include <vector>

// The sample data's stages and audience over the render queue fixture: "[ENV_BASE]", "[CHAR_BASE]" and
// "[MP]" lead into the sample data, the stage's static meshes come from the model side, the sound engine
// runs on the stand-in sound library, and the random generator is seeded. At the end
// no stage, environment or audience cast is left.
class StageFixture : public CardPropFixture
{
protected:
    static constexpr std::uint32_t SEED = 1234;

    StageFixture()
    {
        CastManager::SetInstance(&m_casts);
        g_randomGenerator->SetSeed(SEED);
    }

    ~StageFixture() override
    {
        Stage::DestroyGlobal();
        EXPECT_EQ(StageEnvironment::GetCurrent(), nullptr);
        EXPECT_EQ(CastManager::GetInstance()->FindCast("Stage"), nullptr);
        EXPECT_EQ(CastManager::GetInstance()->FindCast("Audience"), nullptr);
        CastManager::SetInstance(nullptr);
    }

    // The device calls of the name since the log was last cleared.
    std::size_t CallCount(const char* name) { return Calls(name).size(); }

    CastManager m_casts;
    CapturedLog m_log;
    SampleStageServices m_stageServices;
};
