#pragma once

#include "app/gamestates/GameState.h"
#include "render/device/RenderBuffer.h"

#include <cstdint>
#include <memory>

class Camera;
class FreeFlyController;
class RenderDevice;

// What a developer state's render works in: the back buffer bound and the camera current for the scope.
//
//   const ScopedTestFrame frame(GetOrthogonalCamera());
//   frame.GetDevice().Clear(...);
class ScopedTestFrame
{
public:
    explicit ScopedTestFrame(Camera* camera);
    ~ScopedTestFrame();
    ScopedTestFrame(const ScopedTestFrame&) = delete;
    ScopedTestFrame& operator=(const ScopedTestFrame&) = delete;

    RenderDevice& GetDevice() const { return m_device; }

private:
    RenderDevice& m_device;
    RenderBuffer m_backBuffer;
};

// What the two model test states share: the test-data shortcuts ("[CASTP]" is "[PP]/Common/TestData",
// with its static and animated model folders), a cast named after the state with its file under
// "[CASTP]", and a free-fly controller, flown by the input controller's actions, that the state's scene
// camera follows (far plane 10000). Leaving removes five of the six shortcuts: "[AP]" stays, pointing at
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
    FreeFlyController* GetController() const { return m_controller.get(); }

protected:
    TestDataState();
    // The shortcuts, the cast, the controller at (0, 100, 250) turned half a turn about y, the far plane.
    void SetUpTestData();
    // Removes the controller, the cast and the five shortcuts.
    void TearDownTestData();
    // The controller, the scene camera that follows it and the screen camera.
    void UpdateCameras(float dt);

private:
    // The asset and the gesture test states fly the same camera over the same test data; by our rule of
    // one way of doing each thing, the one controller they share is set up and torn down here with that
    // data rather than written twice, so it comes before each state's own fields.
    std::unique_ptr<FreeFlyController> m_controller;
};
