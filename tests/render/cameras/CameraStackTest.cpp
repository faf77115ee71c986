/*
 * Pushes and pops cameras and watches the view and projection matrices that this loads into the
 * current MatrixStack. Popping brings back the camera below, or identity matrices when none is
 * left. The stack also keeps a list of views with a current index, and free functions reach a
 * process-wide instance that writes to the same matrices.
 */
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/cameras/PerspectiveCamera.h"
#include "render/shaders/MatrixStack.h"

#include <gtest/gtest.h>

namespace
{
class CameraStackTest : public ::testing::Test
{
protected:
    CameraStackTest()
    {
        // The members are already constructed when this body runs, so the matrices exist before
        // they are registered. The destructor must unregister them, or the instance pointer would
        // outlive this fixture.
        MatrixStack::SetInstance(&m_matrices);
        m_scene.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        m_scene.Update(0.0f);
        m_screen.Update(0.0f);
    }

    ~CameraStackTest() override { MatrixStack::SetInstance(nullptr); }

    MatrixStack m_matrices;
    CameraStack m_stack;
    PerspectiveCamera m_scene;
    OrthogonalCamera m_screen{1280.0f, 720.0f};
};
} // namespace

TEST_F(CameraStackTest, PushLoadsTheInverseTransformAndTheProjection)
{
    m_stack.Push(&m_scene);
    EXPECT_EQ(m_stack.GetTopCamera(), &m_scene);
    EXPECT_EQ(m_matrices.GetView(), Matrix4::Translation({1.0f, 2.0f, 3.0f}).Inverse());
    EXPECT_EQ(m_matrices.GetProjection(), m_scene.GetProjection());
    // One push counts as two changes, one for the view and one for the projection.
    EXPECT_EQ(m_matrices.GetChangeCount(), 2u);

    m_stack.Push(&m_screen);
    EXPECT_EQ(m_stack.GetTopCamera(), &m_screen);
    // The screen camera was never moved, so the inverse of its transform is the identity.
    EXPECT_EQ(m_matrices.GetView(), Matrix4::Identity);
    EXPECT_EQ(m_matrices.GetProjection(), m_screen.GetProjection());

    m_stack.Pop();
    EXPECT_EQ(m_stack.GetTopCamera(), &m_scene);
    EXPECT_EQ(m_matrices.GetProjection(), m_scene.GetProjection());

    m_stack.Pop();
    EXPECT_EQ(m_stack.GetTopCamera(), nullptr);
    EXPECT_EQ(m_matrices.GetView(), Matrix4::Identity);
    EXPECT_EQ(m_matrices.GetProjection(), Matrix4::Identity);
    // Two pushes and two pops at two changes each: 4 x 2 = 8.
    EXPECT_EQ(m_matrices.GetChangeCount(), 8u);
}

TEST_F(CameraStackTest, PopOfAnEmptyStackOnlyAdvancesTheChangeCount)
{
    m_stack.Pop();
    EXPECT_EQ(m_stack.GetCameraCount(), 0u);
    EXPECT_EQ(m_matrices.GetView(), Matrix4::Identity);
    EXPECT_EQ(m_matrices.GetProjection(), Matrix4::Identity);
    // Even with nothing to remove, the pop loads both matrices again, here as identities.
    EXPECT_EQ(m_matrices.GetChangeCount(), 2u);
}

TEST_F(CameraStackTest, ViewsAndTheCurrentSceneCamera)
{
    m_stack.Initialize();
    CameraView first{&m_scene, &m_screen, {}};
    CameraView second{nullptr, &m_screen, {}};
    m_stack.SetViewCount(2);
    // Raising the count makes empty slots, which read as null until a view is set.
    EXPECT_EQ(m_stack.GetView(1), nullptr);
    m_stack.SetView(0, &first);
    m_stack.SetView(1, &second);
    // Index 2 is past the last slot, so the call is ignored and does not grow the list.
    m_stack.SetView(2, &first);
    EXPECT_EQ(m_stack.GetViewCount(), 2u);

    EXPECT_EQ(m_stack.GetCurrentView(), &first);
    EXPECT_TRUE(m_stack.IsCurrentSceneCamera(&m_scene));
    m_stack.SetCurrentViewIndex(1);
    EXPECT_EQ(m_stack.GetCurrentView(), &second);
    EXPECT_FALSE(m_stack.IsCurrentSceneCamera(&m_scene));
    // The current view has no scene camera, yet null does not count as a match for it.
    EXPECT_FALSE(m_stack.IsCurrentSceneCamera(nullptr));
    // An index beyond the list is accepted but yields no view. Shutdown later has to bring it from
    // 5 back to 0.
    m_stack.SetCurrentViewIndex(5);
    EXPECT_EQ(m_stack.GetCurrentView(), nullptr);

    m_stack.Shutdown();
    EXPECT_EQ(m_stack.GetViewCount(), 0u);
    EXPECT_EQ(m_stack.GetCurrentViewIndex(), 0u);
}

TEST_F(CameraStackTest, FreeFunctionsUseTheProcessWideStack)
{
    PushCamera(&m_scene);
    EXPECT_EQ(CameraStack::GetInstance()->GetTopCamera(), &m_scene);
    EXPECT_EQ(m_matrices.GetProjection(), m_scene.GetProjection());
    // The process-wide stack outlives this test, so the camera must come off before the fixture
    // destroys it.
    PopCamera();
    EXPECT_EQ(CameraStack::GetInstance()->GetCameraCount(), 0u);
    EXPECT_EQ(m_matrices.GetProjection(), Matrix4::Identity);
}
