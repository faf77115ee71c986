#pragma once

#include "app/gamestates/GameState.h"
#include "render/device/RenderBuffer.h"

#include <cstdint>
#include <memory>

class Camera;
class FreeFlyController;
class RenderDevice;

// What a developer state's render works in: the back buffer bound and the camera current for the scope.
// SwitchCamera makes another camera current in the same binding.
//
//   ScopedTestFrame frame(GetCamera());
//   frame.GetDevice().Clear(...);
//   frame.SwitchCamera(GetOrthogonalCamera());
class ScopedTestFrame
{
public:
    explicit ScopedTestFrame(Camera* camera);
    ~ScopedTestFrame();
    ScopedTestFrame(const ScopedTestFrame&) = delete;
    ScopedTestFrame& operator=(const ScopedTestFrame&) = delete;

    RenderDevice& GetDevice() const { return m_device; }
    // Pops the current camera and pushes this one.
    void SwitchCamera(Camera* camera);

private:
    RenderDevice& m_device;
    RenderBuffer m_backBuffer;
};

// What the two model test states share: the test-data shortcuts ("[CASTP]" is "[PP]/Common/TestData",
// with its static and animated model folders), a cast named after the state with its file under
// "[CASTP]", and a free-fly controller, flown by the input controller's actions, that the state's scene
// camera follows (far plane 10000). Each state keeps the controller among its own fields and hands it to
// the set-up and the tear-down here. Leaving removes five of the six shortcuts: "[AP]" stays, pointing at
// the animated models.
//
//   class AssetTestState : public TestDataState { ... };
class TestDataState : public GameState
{
public:
    static constexpr const char* DATA_FOLDER = "[PP]/Common/TestData";
    static constexpr float FAR_PLANE = 10000.0f;

    ~TestDataState() override;

    void Load(GameStateParameters& /*parameters*/) override {}
    void OnLoaded(GameStateParameters& /*parameters*/) override {}
    void PrepareRender() override {}
    // The state's own controller; null outside Initialize to Shutdown.
    virtual FreeFlyController* GetController() const = 0;

protected:
    TestDataState();
    // The shortcuts, the cast, the controller made at (0, 100, 250) turned half a turn about y, the far
    // plane.
    void SetUpTestData(std::unique_ptr<FreeFlyController>& controller);
    // Deletes the controller, removes the cast and the five shortcuts.
    void TearDownTestData(std::unique_ptr<FreeFlyController>& controller);
    // The controller, the scene camera that follows it and the screen camera.
    void UpdateCameras(float dt);
};
