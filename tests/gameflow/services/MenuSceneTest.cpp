// The game's scene rendering as the menus reach it: the set-up the menu names becomes the light
// manager's active one, the menu's light shafts are the effects manager's light shafts, and the menu's
// renderer queues its scene through the state camera and draws it on the device.
#include "gameflow/services/MenuScene.h"

#include "data/serialization/Cast.h"
#include "gameflow/mainmenu/MenuCamera.h"
#include "gameflow/services/MenuLightShaft.h"
#include "gameflow/services/MenuRenderer.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/effects/FxManager.h"
#include "scene/effects/LightShaft.h"
#include "scene/lights/LightManager.h"
#include "scene/lights/LightingSetup.h"
#include "scene/postprocessing/PostProcessor.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueParameters.h"
#include "scene/queue/RenderStatesGroups.h"
#include "tests/gameflow/PublishedApplication.h"
#include "tests/scene/effects/StageFixture.h"
#include "ui/game/UiLightShaft.h"
#include "ui/game/UiMenuRenderer.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The lighting test gives this name to a set-up of its own, so asking for it by name has a known
// answer.
constexpr const char* kMenuLighting = "LightingCharSelection";
constexpr float kMenuQuarterTurn = 1.5707964f;

// The main menu's sort key, part by part (kind, bits, order).
constexpr std::int32_t kMenuKeyLayout[][3] = {{6, 4, 4}, {7, 2, 3}, {4, 4, 2}, {2, 8, 1}, {0, 8, 0}};

// The stage fixture (device, shaders, textures, casts, a camera at the origin looking along +z) with the
// game's scene rendering installed for the menus, and a state camera placed as the fixture's camera.
class MenuSceneTest : public StageFixture
{
protected:
    MenuSceneTest()
    {
        // Installs the scene under test as the one UiScene::Current() returns; the tests reach it
        // through that interface, as the menus do.
        UiScene::SetInstance(&m_scene);
        m_stateCamera.SetFollowWindow(false);
        m_stateCamera.SetAspect(1.0f);
        m_stateCamera.SetFieldOfView(kMenuQuarterTurn);
        m_stateCamera.SetNear(1.0f);
        m_stateCamera.SetFar(100.0f);
        // Update comes after the setters so that the camera has taken up the projection values
        // before a test renders through it.
        m_stateCamera.Update(0.0f);
    }

    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while m_scene still exists and does not dangle afterwards.
    ~MenuSceneTest() override { UiScene::SetInstance(nullptr); }

    // The stage's set-ups, in a data set below the one they load into.
    LightingSetup* AddSetup(const char* name)
    {
        // The parent cast is made first, then the one below it. The set-up goes to the cast as a
        // raw pointer and the test never deletes it; callers may use the returned pointer while
        // the casts stand.
        m_casts.GetOrCreateCast("MainStage", 0);
        auto* setup = new LightingSetup();
        setup->SetName(name);
        m_casts.GetOrCreateCast("MainStage/Setups", 0)->CreateMember(setup, 0);
        return setup;
    }

    PublishedApplication m_application;
    MenuScene m_scene;
    ZMKCamera m_stateCamera{"stateCamera"};
    // Keeps the address of m_stateCamera, so it has to stay declared after it: members are built
    // in this order and destroyed in reverse.
    MenuCamera m_menuCamera{&m_stateCamera};
};

TEST_F(MenuSceneTest, TheMenusLightingSetUpBecomesTheActiveOne)
{
    // Runs before AddSetup has been called, so there is no set-up to find and the request must
    // pass without creating a light manager.
    UiScene::Current().SetLightingSetup(kMenuLighting);
    EXPECT_EQ(LightManager::FindInstance(), nullptr) << "without a stage's set-ups no empty manager is made";

    AddSetup("LightingGame");
    LightingSetup* menu = AddSetup(kMenuLighting);
    LightManager& lights = *LightManager::FindInstance();
    // A name that no set-up carries leaves no active set-up; it does not fall back to one of the
    // two that exist.
    UiScene::Current().SetLightingSetup("LightingNobodyHas");
    EXPECT_EQ(lights.GetActiveSetup(), nullptr);
    UiScene::Current().SetLightingSetup(kMenuLighting);
    EXPECT_EQ(lights.GetActiveSetup(), menu);

    // Removing the parent takes the set-ups cast below it along, and with the set-ups the manager.
    // The lights reference and the menu pointer must not be used from here on.
    m_casts.RemoveCast(String("MainStage"));
    EXPECT_EQ(LightManager::FindInstance(), nullptr);
}

TEST_F(MenuSceneTest, TheMenusLightShaftsAreLightShaftsOfTheEffectsManager)
{
    std::unique_ptr<UiLightShaft> light = UiScene::Current().CreateLightShaft();
    // The menu sees the UiLightShaft interface; the cast reaches the concrete class, whose
    // GetShaft() gives the scene object to compare with.
    auto* menuLight = dynamic_cast<MenuLightShaft*>(light.get());
    ASSERT_NE(menuLight, nullptr);
    ASSERT_NE(FxManager::FindInstance(), nullptr);
    EXPECT_EQ(FxManager::FindInstance()->GetEffectCount(), 1u);

    // Position, rotation and scale all differ from an identity transform, so a part lost on the
    // way to the shaft would show in the comparison.
    const Transform place(Vector3(0.0f, 85.0f, 3.0f), Quaternion(Vector3(1.0f, 0.0f, 0.0f), kMenuQuarterTurn),
                          Vector3(6.0f, 1.0f, 26.5f));
    const Color blue(0.2627451f, 0.39215687f, 0.50980395f, 1.0f);
    light->SetTransform(place);
    light->SetKind(LightShaft::LIGHT_CONE);
    light->SetColour(blue);
    light->SetVisible(false);
    const LightShaft& shaft = menuLight->GetShaft();
    EXPECT_EQ(shaft.GetTransform(), place);
    EXPECT_EQ(shaft.GetType(), static_cast<std::uint32_t>(LightShaft::LIGHT_CONE));
    EXPECT_EQ(shaft.GetColor(), blue);
    EXPECT_FALSE(shaft.IsVisible());
    EXPECT_EQ(light->GetColour(), blue) << "the menu still reads what it set";

    // Destroys the shaft that menuLight and shaft still refer to, so neither may be read below
    // this line.
    light.reset();
    EXPECT_EQ(FxManager::FindInstance(), nullptr) << "the last shaft takes the manager with it";
}

// What the menu draws each frame: the stage's effects, with the camera it is seen through noted.
struct MenuSceneDraw
{
    void Draw()
    {
        // Noted at the moment of drawing, because the renderer may change the camera stack again
        // once the callback has returned.
        cameras.push_back(CameraStack::GetInstance()->GetTopCamera());
        FxManager::Instance()->Render();
    }

    std::vector<Camera*> cameras;
};

TEST_F(MenuSceneTest, TheMenuRendererQueuesTheSceneThroughTheStateCameraAndDrawsIt)
{
    std::unique_ptr<UiMenuRenderer> renderer = UiScene::Current().CreateMenuRenderer(m_menuCamera);
    auto* menuRenderer = dynamic_cast<MenuRenderer*>(renderer.get());
    ASSERT_NE(menuRenderer, nullptr);
    // The layout is set before the queue is asked for anything. Its bit counts, the middle
    // numbers, add up to the width expected below: 4 + 2 + 4 + 8 + 8 = 26.
    for (const auto& part : kMenuKeyLayout)
        renderer->SetKeyLayout(part[0], part[1], part[2]);
    RenderQueue& queue = menuRenderer->GetQueue();
    EXPECT_EQ(queue.GetKeyLayout().GetTotalWidth(), 26u);
    EXPECT_EQ(queue.GetStatesGroupId(RenderStatesGroups::Get(RenderStatesGroups::Default)), 1u)
        << "the menu's states groups keep the lowest ids after the layout";
    EXPECT_EQ(queue.GetStatesGroupId(RenderStatesGroups::Get(RenderStatesGroups::LightShaftBlending)), 2u);

    std::unique_ptr<UiLightShaft> light = UiScene::Current().CreateLightShaft();
    // Across the view, tilted towards the camera.
    light->SetTransform(Transform(Vector3(0.0f, 0.0f, 10.0f),
                                  Quaternion(Vector3(0.0f, 1.0f, 0.0f), -kMenuQuarterTurn * 1.5f), Vector3::One));
    light->SetKind(LightShaft::LIGHT_CONE);
    MenuSceneDraw scene;
    // The delegate holds the address of scene, which therefore has to outlive the call.
    // RenderScene calls Draw once, with the state camera already on top of the stack although the
    // test has not pushed it.
    renderer->RenderScene(UiMenuRenderer::Draw(&scene, &MenuSceneDraw::Draw));
    EXPECT_THAT(scene.cameras, ::testing::ElementsAre(&m_stateCamera));
    EXPECT_EQ(queue.GetItemCount(), 1u);

    // Forgets the device calls made so far, so that the draws compared below come from Execute.
    // Unlike for RenderScene, the test puts the camera on the stack itself here.
    ClearCalls();
    PushCamera(&m_stateCamera);
    renderer->Execute();
    PopCamera();
    EXPECT_THAT(ImmediateDraws(Calls("IDirect3DDevice9::")), ::testing::ElementsAre("5 16 36", "4 4 36"))
        << "the cone and its flare are drawn on the device";

    // The shaft still exists and Draw runs a second time, but the queue goes from one item to
    // none: RenderScene starts from an empty queue instead of adding to the previous frame.
    light->SetVisible(false);
    renderer->RenderScene(UiMenuRenderer::Draw(&scene, &MenuSceneDraw::Draw));
    EXPECT_EQ(queue.GetItemCount(), 0u) << "last frame's items are released; a hidden shaft is not queued";
}

TEST_F(MenuSceneTest, TheRenderingDataSetListsThePostProcessorAndTheQueueParameters)
{
    std::unique_ptr<UiMenuRenderer> renderer = UiScene::Current().CreateMenuRenderer(m_menuCamera);
    auto& menuRenderer = dynamic_cast<MenuRenderer&>(*renderer);
    for (const auto& part : kMenuKeyLayout)
        renderer->SetKeyLayout(part[0], part[1], part[2]);
    // The parameters do not exist until AddRenderingMembers is called, which is why the layout is
    // set first.
    EXPECT_EQ(menuRenderer.GetParameters(), nullptr) << "made over the laid-out queue, with the data set";
    Cast* rendering = m_casts.GetOrCreateCast("Rendering", 1);
    renderer->AddRenderingMembers(*rendering);
    ASSERT_EQ(rendering->GetMemberCount(), 2);
    EXPECT_EQ(rendering->GetMember(0)->GetObject(), &menuRenderer.GetPostProcessor());
    EXPECT_EQ(rendering->GetMember(1)->GetObject(), menuRenderer.GetParameters());
    EXPECT_TRUE(rendering->GetMember(0)->IsStatic()) << "the renderer owns them";
    // The data set goes before the renderer. Its static members point at objects the renderer
    // owns, so the other order would leave the cast with dangling pointers.
    m_casts.RemoveCast(rendering);
    renderer.reset();
}

TEST_F(MenuSceneTest, AMenuCameraWithoutAGameCameraQueuesNothing)
{
    // With a null game camera RenderScene returns without calling Draw, so no camera is noted and
    // the queue stays empty.
    MenuCamera noCamera(nullptr);
    std::unique_ptr<UiMenuRenderer> renderer = UiScene::Current().CreateMenuRenderer(noCamera);
    MenuSceneDraw scene;
    renderer->RenderScene(UiMenuRenderer::Draw(&scene, &MenuSceneDraw::Draw));
    EXPECT_TRUE(scene.cameras.empty());
    EXPECT_EQ(dynamic_cast<MenuRenderer&>(*renderer).GetQueue().GetItemCount(), 0u);
}
} // namespace
