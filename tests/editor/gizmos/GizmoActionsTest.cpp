/*
 * Drives gizmo actions by hand, frame by frame, with faked input, pick ray and cursor. The fixture
 * puts one active gizmo into a tool that records what it is told; with the button held, the first
 * Frame grabs the handle and later ones drag it. Tables cover lines, planes and circles, each row
 * with a fresh gizmo. The remaining tests cover the drawing shown during a circle drag, the key
 * pairs that step a named value through selection commands, and the button that sends its tool a
 * message.
 */
#include "editor/core/EditorEvents.h"
#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/EditorInputIds.h"
#include "editor/gizmos/GizmoKeyActions.h"
#include "editor/gizmos/GizmoMouseActions.h"
#include "editor/gizmos/GizmoShapes2D.h"
#include "editor/gizmos/GizmoShapes3D.h"
#include "editor/tools/EditorTool.h"
#include "foundation/math/Scalar.h"
#include "foundation/text/Variant.h"
#include "render/shaders/MatrixStack.h"
#include "tests/editor/GizmoTestDoubles.h"
#include "tests/editor/gizmos/GizmoRenderFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Each coordinate may be off by less than 1e-4 on its own, since results from sines and cosines
// don't compare exactly.
MATCHER_P3(PointNear, x, y, z, "")
{
    return std::fabs(arg.x - x) < 1e-4f && std::fabs(arg.y - y) < 1e-4f && std::fabs(arg.z - z) < 1e-4f;
}

// A tool that keeps every notification it gets.
class NotedTool final : public EditorTool
{
public:
    std::int32_t Score(const String&, const String&) override { return 0; }
    std::int32_t Priority() override { return 0; }
    // Adds one entry to each of the three lists, so an index means the same notification in all of
    // them. The position is optional because messages such as the button's carry none.
    std::int32_t Notify(std::uint32_t id, const Variant& value) override
    {
        ids.push_back(id);
        positions.push_back(ToolCommands::MovedPosition(value));
        held.push_back(value.GetValue() != nullptr);
        return 0;
    }

    std::vector<std::uint32_t> ids;
    std::vector<std::optional<Vector3>> positions;
    std::vector<bool> held;
};

// One gizmo with the shape and action in a tool, active, with the first mouse button held.
class GizmoActionTest : public ::testing::Test
{
protected:
    // The tool takes the gizmo, and the gizmo takes the shape and the action. The returned
    // reference is good until ClearGizmos or the end of the test.
    EditorGizmo& MakeGizmo(GizmoShape* shape, GizmoAction* action)
    {
        auto* gizmo = new EditorGizmo("test", shape, false);
        gizmo->AddAction(action);
        m_tool.AddGizmo(gizmo, true);
        gizmo->Activate();
        m_input.Hold(EditorInputIds::MOUSE_BUTTON);
        return *gizmo;
    }

    // The ray and cursor go into the editor before the updates, because the actions read them from
    // there. Actions are updated directly, so the tool's own choice of active or hovered gizmo
    // plays no part.
    void Frame(const Ray3& ray, const Vector2& cursor = Vector2(0, 0))
    {
        m_scope.GetEditor().SetPickRay(ray);
        m_scope.GetEditor().SetCursorPosition(cursor);
        for (const auto& gizmo : m_tool.GetGizmos())
            for (const auto& action : gizmo->GetActions())
                EXPECT_TRUE(action->Update(1.0f / 60.0f));
    }

    // Starts five units up and meets the plane y = 0 at (x, 0, z).
    static Ray3 Down(float x, float z) { return Ray3(Vector3(x, 5, z), Vector3(0, -1, 0)); }

    EditorTestScope m_scope;
    EditorInputScope m_input;
    NotedTool m_tool;
};

// The grab stores the handle's place relative to the point under the mouse, and each later frame
// adds it to the new point. In the first row the ray meets the line at 1.5 while the handle is at
// 2, so 0.5 is kept; the drag to x = 3 gives 3.5, and the ray's z of 4 falls away in the
// projection.
TEST_F(GizmoActionTest, LinesAndPlanesKeepTheHandleWhereItWasGrabbed)
{
    struct Case
    {
        const char* name;
        // Made anew for each row, since the gizmo deletes what it is given and ClearGizmos runs
        // before every row.
        std::function<GizmoShape*()> shape;
        std::function<GizmoAction*()> action;
        Ray3 grabRay;
        Vector2 grabCursor;
        Ray3 dragRay;
        Vector2 dragCursor;
        Vector3 grabbed;
        Vector3 dragged;
    };
    const Ray3 none;
    // On the 2D line the grab keeps 10 - 4 = 6, so a cursor at 20 gives 26. On the 2D plane (-2,
    // -3) is kept, (50, 60) gives (48, 57), and the stored point (99, 99, 99) has no say. The 3D
    // plane keeps (0.5, 0, 0.5), and its normal need not have unit length. A ray along the plane
    // falls back to the stored point in both frames, so the handle stays put. Facing the camera,
    // the plane is z = 4 and the handle follows the ray exactly.
    const Case cases[] = {
        {"3D line: 0.5 ahead of the ray's point on the line",
         [] { return new GizmoShapeSegment3D(Vector3(2, 0, 0), Vector3::UnitX, Color32(), false, false); },
         [] { return new GizmoActionMouseLineInput3D(Vector3::Zero, Vector3(2, 0, 0)); }, Down(1.5f, 0), {}, Down(3, 4),
         {}, {2, 0, 0}, {3.5f, 0, 0}},
        {"2D line: the cursor projected on the line",
         [] { return new GizmoShapeRectangle(10, 0, 20, 20, Color32()); },
         [] { return new GizmoActionMouseLineInput2D(Vector3::Zero, Vector3::UnitX); }, none, {4, 7}, none, {20, -3},
         {10, 0, 0}, {26, 0, 0}},
        {"2D plane: the cursor", [] { return new GizmoShapeRectangle(10, 10, 20, 20, Color32()); },
         [] { return new GizmoActionMousePlaneInput2D(Vector3(99, 99, 99), Vector3::UnitZ, false); }, none, {12, 13}, none,
         {50, 60}, {10, 10, 0}, {48, 57, 0}},
        {"3D plane: where the ray meets it",
         [] { return new GizmoShapeQuad(Vector3(1, 0, 1), Vector3::UnitX, Vector3::UnitZ, Color32(), false); },
         [] { return new GizmoActionMousePlaneInput3D(Vector3::Zero, Vector3(0, 3, 0), false); }, Down(0.5f, 0.5f), {},
         Down(2, 3), {}, {1, 0, 1}, {2.5f, 0, 3.5f}},
        {"3D plane the ray runs along: the stored point",
         [] { return new GizmoShapeQuad(Vector3(1, 0, 1), Vector3::UnitX, Vector3::UnitZ, Color32(), false); },
         [] { return new GizmoActionMousePlaneInput3D(Vector3(0, 1, 0), Vector3::UnitY, false); },
         Ray3(Vector3(0, 5, 0), Vector3::UnitX), {}, Ray3(Vector3(7, 5, 7), Vector3::UnitZ), {}, {1, 0, 1}, {1, 0, 1}},
        {"camera-facing 3D plane: normal (0, 0, -1) from the identity view",
         [] { return new GizmoShapeQuad(Vector3(1, 2, 4), Vector3::UnitX, Vector3::UnitZ, Color32(), false); },
         [] { return new GizmoActionMousePlaneInput3D(Vector3(0, 0, 4), Vector3::Zero, true); },
         Ray3(Vector3(1, 2, -5), Vector3::UnitZ), {}, Ray3(Vector3(3, 1, -5), Vector3::UnitZ), {}, {1, 2, 4}, {3, 1, 4}},
    };
    for (const Case& c : cases)
    {
        // A gizmo left from the row before would be updated by Frame too and add notifications of
        // its own, which would upset the count of two below.
        m_tool.ClearGizmos();
        m_tool.positions.clear();
        EditorGizmo& gizmo = MakeGizmo(c.shape(), c.action());
        Frame(c.grabRay, c.grabCursor);
        EXPECT_THAT(gizmo.GetShape().GetPosition(), PointNear(c.grabbed.x, c.grabbed.y, c.grabbed.z)) << c.name;
        Frame(c.dragRay, c.dragCursor);
        EXPECT_THAT(gizmo.GetShape().GetPosition(), PointNear(c.dragged.x, c.dragged.y, c.dragged.z)) << c.name;
        // The grab frame notifies as well, though the handle doesn't move, so index 0 is the grab
        // and index 1 the drag.
        ASSERT_EQ(m_tool.positions.size(), 2u) << c.name;
        EXPECT_EQ(m_tool.positions[1], gizmo.GetShape().GetPosition()) << c.name << ": the tool hears the new position";
        EXPECT_EQ(m_tool.ids[1], Editor::GetEventId(EditorEvents::GIZMO_MOVED)) << c.name;
    }
}

// The facing direction is the world matrix times the view matrix applied to (0, 0, -1): the view turns
// it to -x or +x and the world's turn about x leaves that alone, so the plane is x = 2. Taken the other
// way round the normal would be along y and the rays below would never meet the plane.
TEST_F(GizmoActionTest, TheCameraFacingPlaneFacesAlongTheWorldTimesViewProduct)
{
    MatrixStack& matrices = *MatrixStack::GetInstance();
    matrices.PushWorld(Matrix4::RotationAxis(Vector3::UnitX, HalfPi));
    matrices.PushView(Matrix4::RotationAxis(Vector3::UnitY, HalfPi));
    EditorGizmo& gizmo = MakeGizmo(
        new GizmoShapeQuad(Vector3(2, 1, 3), Vector3::UnitX, Vector3::UnitZ, Color32(), false),
        new GizmoActionMousePlaneInput3D(Vector3(2, 0, 0), Vector3::Zero, true));

    // This ray meets x = 2 at (2, 1, 3), the handle's own place, so nothing is kept and the next
    // ray's meeting point (2, 4, -1) is the result itself.
    Frame(Ray3(Vector3(-5, 1, 3), Vector3::UnitX));
    Frame(Ray3(Vector3(-5, 4, -1), Vector3::UnitX));

    EXPECT_THAT(gizmo.GetShape().GetPosition(), PointNear(2, 4, -1));
    // The stack is shared through GetInstance, so the pushes must be undone; the camera-facing row
    // in the table above counts on an identity view.
    matrices.PopView();
    matrices.PopWorld();
}

TEST_F(GizmoActionTest, ALineDragOutlivesItsGizmoGoingIdleButNotTheButton)
{
    EditorGizmo& gizmo = MakeGizmo(new GizmoShapeSegment3D(Vector3(2, 0, 0), Vector3::UnitX, Color32(), false, false),
                                   new GizmoActionMouseLineInput3D(Vector3::Zero, Vector3::UnitX));
    auto& action = static_cast<GizmoActionMouseInput&>(*gizmo.GetActions()[0]);
    Frame(Down(1.5f, 0));
    // Going idle pauses the drag without ending it: the frame at x = 9 moves nothing, yet the 0.5
    // kept by the first grab still applies when the gizmo wakes, so x = 3 gives 3.5.
    gizmo.Deactivate();
    Frame(Down(9, 0));
    EXPECT_TRUE(action.IsDragging());
    EXPECT_THAT(gizmo.GetShape().GetPosition(), PointNear(2, 0, 0)) << "an idle gizmo does not move";
    gizmo.Activate();
    Frame(Down(3, 0));
    EXPECT_THAT(gizmo.GetShape().GetPosition(), PointNear(3.5f, 0, 0)) << "resumed with the first grab";

    // It takes a frame with the button up to end the drag. The next press at x = 5 grabs the
    // handle at 3.5, keeping -1.5, so the handle does not jump.
    m_input.Hold(EditorInputIds::MOUSE_BUTTON, false);
    Frame(Down(5, 0));
    EXPECT_FALSE(action.IsDragging());
    m_input.Hold(EditorInputIds::MOUSE_BUTTON);
    Frame(Down(5, 0));
    EXPECT_THAT(gizmo.GetShape().GetPosition(), PointNear(3.5f, 0, 0)) << "a new press grabs again";
    // The three are the first grab, the resumed drag and the second grab.
    EXPECT_EQ(m_tool.positions.size(), 3u) << "nothing is sent while idle or released";
}

TEST_F(GizmoActionTest, ScreenCircleAnglesFromOneTable)
{
    struct Case
    {
        const char* name;
        float value;
        float grabAngle;
        float dragAngle;
        float expected;
    };
    // The grab keeps value minus cursor angle. Row one keeps 3 - 1 = 2, and 1.5 + 2 = 3.5. Row two
    // keeps -1, and 0.9 - 1 = -0.1 is below 0, so a full turn is added. Row three keeps 5.9 and
    // reaches 6.9, which stays although it exceeds 2 pi. In the last row the cursor angle -0.5 is
    // read as 2 pi - 0.5, and the kept 0.5 makes it 2 pi.
    const Case cases[] = {
        {"an offset of 2.0 is kept", 3.0f, 1.0f, 1.5f, 3.5f},
        {"-0.1 is raised by a turn", 0.0f, 1.0f, 0.9f, TwoPi - 0.1f},
        {"past a turn is not wrapped", 6.0f, 0.1f, 1.0f, 6.9f},
        {"a cursor angle below 0 counts from 2 pi", 1.0f, 0.5f, -0.5f, TwoPi},
    };
    const Vector2 centre(100, 100);
    // Gives the cursor position on the circle at an angle, 50 being the radius the shapes below
    // use.
    auto at = [&centre](float angle) { return centre + Vector2(std::cos(angle), std::sin(angle)) * 50.0f; };
    for (const Case& c : cases)
    {
        m_tool.ClearGizmos();
        // The action writes through the pointer it gets, so this variable must outlast the frames
        // that use it. ClearGizmos drops the old gizmo before another Frame can run.
        float value = c.value;
        EditorGizmo& gizmo = MakeGizmo(new GizmoShapeCircle2D(centre, 50, Color32()),
                                       new GizmoActionMouseCircleInput2D(Vector3(100, 100, 0), 1, Quaternion(), &value));
        Frame(Ray3(), at(c.grabAngle));
        EXPECT_NEAR(value, c.value, 1e-5f) << c.name << ": grabbing changes nothing";
        Frame(Ray3(), at(c.dragAngle));
        EXPECT_NEAR(value, c.expected, 1e-5f) << c.name;
        EXPECT_THAT(gizmo.GetShape().GetPosition(), PointNear(100, 100, 0)) << c.name << ": circles keep their place";
    }

    m_tool.ClearGizmos();
    float value = 3.0f;
    EditorGizmo& gizmo = MakeGizmo(new GizmoShapeCircle2D(centre, 50, Color32()),
                                   new GizmoActionMouseCircleInput2D(Vector3(100, 100, 0), 1, Quaternion(), &value));
    Frame(Ray3(), at(1.0f));
    // Unlike a line drag, a circle drag ends when the gizmo goes idle. Had it survived, the kept 2
    // plus the angle 2 would make the value 4; a new grab at angle 2 leaves it at 3.
    gizmo.Deactivate();
    Frame(Ray3(), at(2.0f));
    gizmo.Activate();
    Frame(Ray3(), at(2.0f));
    EXPECT_NEAR(value, 3.0f, 1e-5f) << "an idle circle lets go: the next frame grabs again";
}

TEST_F(GizmoActionTest, TheWorldCircleFollowsTheNearestOf512Chords)
{
    float value = 0.0f;
    EditorGizmo& gizmo = MakeGizmo(new GizmoShapeCircle3D(Vector3::Zero, 1, Quaternion(), Color32()),
                                   new GizmoActionMouseCircleInput3D(Vector3::Zero, 1, Quaternion(), &value));
    auto& action = static_cast<GizmoActionMouseCircleInput3D&>(*gizmo.GetActions()[0]);
    Frame(Down(std::cos(1.0f), std::sin(1.0f)));
    EXPECT_THAT(action.GetGrabPoint(), PointNear(std::cos(1.0f), 0, std::sin(1.0f)));
    // The ray passes outside the ring at 1.2 times its radius, where the nearest chord point still
    // lies at angle 1.5. From a grab at 1 that makes 0.5. One of 512 chords spans about 0.012
    // radians, far more than the tolerance, so the angle has to be read within the chord.
    Frame(Down(1.2f * std::cos(1.5f), 1.2f * std::sin(1.5f)));
    EXPECT_NEAR(value, 0.5f, 1e-3f) << "the half radian turned, read along the chords, not at their starts";
    EXPECT_THAT(gizmo.GetShape().GetPosition(), PointNear(0, 0, 0));
}

// A name of its own for these tests on top of the render fixture, which supplies Record.
class GizmoCircleFeedbackTest : public GizmoRenderFixture
{
};

TEST_F(GizmoCircleFeedbackTest, OnlyWhileDraggedTheGrabPointAndThePieAreDrawn)
{
    EditorInputScope input;
    float value = 1.0f;
    EditorGizmo gizmo("ring", new GizmoShapeCircle2D(Vector2(0, 0), 50, Color32()), false);
    auto* action = new GizmoActionMouseCircleInput2D(Vector3::Zero, 1, Quaternion(), &value);
    gizmo.AddAction(action);
    input.Hold(EditorInputIds::MOUSE_BUTTON);
    // Drawing needs both an active gizmo and a held button, and each is missing once before both
    // are there. The action is never updated in this test, so the drawing doesn't wait for a grab.
    EXPECT_TRUE(Record([&] { action->Draw(); }).empty()) << "gizmo idle";
    gizmo.Activate();
    input.Hold(EditorInputIds::MOUSE_BUTTON, false);
    EXPECT_TRUE(Record([&] { action->Draw(); }).empty()) << "button up";
    input.Hold(EditorInputIds::MOUSE_BUTTON);
    const std::vector<RecordedDraw> draws = Record([&] { action->Draw(); });
    // The circles make 3 * 30 = 90 draws and the pie 64 + 2 = 66, so index 90 below is the first
    // draw of the pie.
    ASSERT_EQ(draws.size(), 90u + 66u) << "three circles of 30 lines, 64 slices and two edges";
    EXPECT_EQ(draws[0].vertices[0].colour, 0xFFFFFFFFu) << "opaque white around the grab point";
    EXPECT_EQ(draws[90].vertices[1].colour, 0x7FFFFF00u) << "the pie in yellow at half alpha";
}

TEST_F(GizmoActionTest, KeyPairsStepTheNamedValueEveryFrame)
{
    struct Case
    {
        const char* name;
        bool active;
        bool worksWhenInactive;
        GizmoActionKeyboardInput::KeyPair pair;
        std::vector<std::uint32_t> keys;
        // The values expected in one update, in the order sent. With both keys held, the decrease
        // starts from the value just raised, hence 0.1 and then 0.
        std::vector<float> sets;
        // The step size command that should be asked once, or null if the action must not ask at
        // all. The row with the other pair's keys still asks, although it sets nothing.
        const char* query;
    };
    using Keys = std::vector<std::uint32_t>;
    const Case cases[] = {
        {"idle gizmo", false, false, GizmoActionKeyboardInput::HORIZONTAL, Keys{EditorInputIds::HORIZONTAL_INCREASE}, {}, nullptr},
        {"idle but working", false, true, GizmoActionKeyboardInput::HORIZONTAL, Keys{EditorInputIds::HORIZONTAL_INCREASE},
         {0.1f}, "parameter keyboard step size"},
        {"decrease", true, false, GizmoActionKeyboardInput::HORIZONTAL, Keys{EditorInputIds::HORIZONTAL_DECREASE}, {-0.1f},
         "parameter keyboard step size"},
        {"fast", true, false, GizmoActionKeyboardInput::HORIZONTAL,
         Keys{EditorInputIds::HORIZONTAL_INCREASE, EditorInputIds::MODIFIER}, {1.0f}, "parameter keyboard step size fast"},
        {"both keys: up and down in one frame", true, false, GizmoActionKeyboardInput::HORIZONTAL,
         Keys{EditorInputIds::HORIZONTAL_INCREASE, EditorInputIds::HORIZONTAL_DECREASE}, {0.1f, 0.0f},
         "parameter keyboard step size"},
        {"vertical pair up", true, false, GizmoActionKeyboardInput::VERTICAL, Keys{EditorInputIds::VERTICAL_INCREASE},
         {0.1f}, "parameter keyboard step size"},
        {"vertical pair down", true, false, GizmoActionKeyboardInput::VERTICAL, Keys{EditorInputIds::VERTICAL_DECREASE},
         {-0.1f}, "parameter keyboard step size"},
        {"the other pair's keys", true, false, GizmoActionKeyboardInput::VERTICAL, Keys{EditorInputIds::HORIZONTAL_INCREASE},
         {}, "parameter keyboard step size"},
    };
    for (const Case& c : cases)
    {
        EditorInputScope input;
        // New for each row, so its record counts the commands of this row alone.
        RecordingSelection selection;
        EditorGizmo gizmo("keys", new GizmoShapeRectangle(0, 0, 1, 1, Color32()), false);
        auto* keys = new GizmoActionKeyboardInput("position x");
        keys->SetKeyPair(c.pair);
        keys->SetWorksWhenInactive(c.worksWhenInactive);
        gizmo.AddAction(keys);
        if (c.active)
            gizmo.Activate();
        for (std::uint32_t key : c.keys)
            input.Hold(key);
        // A time step of 0 still moves the value: the step is taken per update and does not depend
        // on the time passed.
        gizmo.GetActions()[0]->Update(0.0f);
        std::vector<float> sets;
        for (const SentCommand& sent : selection.Sent("set position x"))
            sets.push_back(sent.number);
        EXPECT_THAT(sets, ::testing::Pointwise(::testing::FloatNear(1e-6f), c.sets)) << c.name;
        EXPECT_EQ(selection.Sent(c.query == nullptr ? "parameter keyboard step size" : c.query).size(), c.query ? 1u : 0u)
            << c.name;
        if (!c.sets.empty())
        {
            // There is no wait between repeats, so a second update with the keys still down
            // doubles the number of set commands.
            gizmo.GetActions()[0]->Update(0.0f);
            EXPECT_EQ(selection.Sent("set position x").size(), 2 * c.sets.size()) << c.name << ": again while held";
        }
    }
}

TEST_F(GizmoActionTest, TheButtonSendsItsMessageOnlyWhenPressedWhileHighlighted)
{
    const std::uint32_t pressed = Editor::GetEventId(EditorEvents::MOUSE_PRESSED);
    EditorGizmo& gizmo = MakeGizmo(new GizmoShapeIcon3D(Vector3::Zero, 0.1f, Color32(), "RESET"),
                                   new GizmoActionMessageButton(EditorEvents::SCALE_TOOL_RESET));
    GizmoAction& button = *gizmo.GetActions()[0];
    // MakeGizmo hands over an active gizmo, which counts as highlighted, so it is put to rest to
    // get the silent case first.
    gizmo.Deactivate();
    EXPECT_EQ(button.Notify(pressed, Variant()), 0);
    EXPECT_TRUE(m_tool.ids.empty()) << "neither active nor hovered";
    gizmo.SetHovered(true);
    EXPECT_EQ(button.Notify(Editor::GetEventId(EditorEvents::MOUSE_RELEASED), Variant()), 0);
    EXPECT_TRUE(m_tool.ids.empty()) << "another event";
    // Answers 0 even though the message goes out, so a gizmo would carry on to its next action
    // after a press.
    EXPECT_EQ(button.Notify(pressed, Variant()), 0);
    ASSERT_EQ(m_tool.ids.size(), 1u);
    EXPECT_EQ(m_tool.ids[0], Editor::GetEventId(EditorEvents::SCALE_TOOL_RESET));
    EXPECT_FALSE(m_tool.held[0]) << "an empty value";

    EditorGizmo loose("loose", new GizmoShapeIcon3D(Vector3::Zero, 0.1f, Color32(), "X"), false);
    loose.AddAction(new GizmoActionMessageButton(EditorEvents::SCALE_TOOL_RESET));
    // Active, so the button gets past the highlight check and the absence of a tool is what keeps
    // the message from going out.
    loose.Activate();
    EXPECT_EQ(loose.Notify(pressed, Variant()), 0) << "no tool to tell";

    // A button whose message is the press itself would press itself for ever.
    EditorGizmo& echo = MakeGizmo(new GizmoShapeIcon3D(Vector3::Zero, 0.1f, Color32(), "ECHO"),
                                  new GizmoActionMessageButton(EditorEvents::MOUSE_PRESSED));
    // Drops the reset message recorded earlier, so the empty list below speaks for the echo button
    // alone.
    m_tool.ids.clear();
    EXPECT_EQ(echo.Notify(pressed, Variant()), 0);
    EXPECT_TRUE(m_tool.ids.empty());

    // Made without a gizmo, so Update and Notify have to work without an owner.
    GizmoActionNumericInput numeric("rotation z", "z", "degree");
    EXPECT_TRUE(numeric.Update(0.0f));
    EXPECT_EQ(numeric.Notify(pressed, Variant()), 0);
    EXPECT_EQ(std::string(numeric.GetUnit().GetCString()), "degree");
}
} // namespace
