#pragma once

#include "foundation/text/String.h"
#include "gameflow/devstates/TestDataState.h"

#include <memory>
#include <vector>

class ReferenceCounted;

// A developer state: the test data under a free-flying camera, and every frame a hammering of the asset
// loader with one camera file (requested, waited for, requested ten times more with a wait and a
// release each, then released). Each wait gives up after the engine's wait limit with a log line; a file
// that does not load counts as failed and ends that frame's test. Started by the direct-start tool
// (tools/directstart).
class AssetTestState : public TestDataState
{
public:
    static constexpr const char* STATE_NAME = "AssetTestState";
    static constexpr const char* CAMERA_FILE = "[CP]/Cameras/Intro_Cam_char_sel_01.gr2";
    static constexpr std::int32_t REPEATS = 10;
    static constexpr std::uint32_t POLL_MILLISECONDS = 10;

    AssetTestState();
    ~AssetTestState() override;

    String GetName() const override { return STATE_NAME; }
    void Initialize(GameStateParameters& parameters) override;
    void Shutdown() override;
    void Update(float dt, bool isTop) override;
    void Render() override;

    // The "Profile*" files below "[CASTP]/Textures/".
    const std::vector<String>& GetProfileFiles() const { return m_files; }
    FreeFlyController* GetController() const override { return m_controller.get(); }

private:
    std::vector<String> m_files;
    // Nothing adds to it; Shutdown releases what it holds.
    std::vector<ReferenceCounted*> m_heldResources;
    std::unique_ptr<FreeFlyController> m_controller;
};
