/*
 * Makes the editor's tools by name, drives them with cursor positions, pick rays and event
 * notifications, and checks the commands they send to the selection. RecordingSelection is both
 * ends of that exchange: tests set the position, rotation and scale a tool reads, and it keeps the
 * commands sent back. A drag test places the selection, makes the tool, activates a gizmo and then
 * updates or notifies the tool. Where the gizmo scale matters the tool is rendered first, since
 * drawing is what works that scale out.
 */
#include "editor/core/EditorEvents.h"
#include "editor/core/EditorRegistries.h"
#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/EditorInputIds.h"
#include "editor/gizmos/GizmoAction.h"
#include "editor/gizmos/GizmoShape.h"
#include "editor/tools/RotateTools.h"
#include "editor/tools/ScaleTools.h"
#include "editor/tools/SelectObjectTool.h"
#include "editor/tools/TranslateTools.h"
#include "editor/undo/UndoManager.h"
#include "editor/undo/UndoPositionChange.h"
#include "foundation/math/Scalar.h"
#include "foundation/text/Variant.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/PerspectiveCamera.h"
#include "render/shaders/MatrixStack.h"
#include "tests/editor/EditorTestScope.h"
#include "tests/editor/GizmoTestDoubles.h"
#include "tests/render/immediate/ImmediateDrawFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAreArray;

namespace
{
// Takes separate components, so a caller can pass a vector's own value for one it does not want
// compared.
MATCHER_P3(VectorNear, x, y, z, "")
{
    return std::fabs(arg.x - x) < 1e-4f && std::fabs(arg.y - y) < 1e-4f && std::fabs(arg.z - z) < 1e-4f;
}

// The caller owns the new tool. An unknown name gives null, so a test that goes on to use the tool
// needs a registered name.
std::unique_ptr<EditorTool> MakeTool(const char* name)
{
    return std::unique_ptr<EditorTool>(Factory::Create(EditorToolRegistry::Get(), String(name), false));
}

std::vector<std::string> GizmoNames(const EditorTool& tool)
{
    std::vector<std::string> names;
    for (const auto& gizmo : tool.GetGizmos())
        names.push_back(gizmo->GetName().GetCString());
    return names;
}

// A missing name records a failure without stopping the test, so the first gizmo is returned to
// give the reference a target; the tool must have at least one. Some events make a tool build its
// gizmos again, so look a gizmo up afresh afterwards.
EditorGizmo& FindGizmo(const EditorTool& tool, const char* name)
{
    for (const auto& gizmo : tool.GetGizmos())
        if (gizmo->GetName().Compare(name) == 0)
            return *gizmo;
    ADD_FAILURE() << "no gizmo " << name;
    return *tool.GetGizmos().front();
}

// Builds what a GIZMO_MOVED notification carries: the new position, held as a Vector3.
Variant Moved(const Vector3& position)
{
    Variant value;
    value = position;
    return value;
}

std::uint32_t Event(const char* name)
{
    return Editor::GetEventId(name);
}

// The tools draw their gizmos as they are rendered: an open device and the immediate drawing.
class EditorToolTest : public ImmediateDrawFixture
{
protected:
    EditorTestScope m_scope;
    EditorInputScope m_input;
    RecordingSelection m_selection;
};

// Names and action counts are compared in order, one count per gizmo: RotateTool3D has 3 actions
// on "rotate y" and 1 on each of the other two. Score and priority are separate: SelectObjectTool
// is the one tool that scores for select and objects, yet it has the lowest priority.
TEST_F(EditorToolTest, EveryToolIsMadeByNameWithItsGizmosScoreAndPriority)
{
    struct Case
    {
        const char* tool;
        std::int32_t priority;
        std::vector<std::string> gizmos;
        std::vector<std::size_t> actions;
    };
    const Case cases[] = {
        {"RotateTool2D", 200, {"rotate 2d"}, {2}},
        {"RotateTool3D", 200, {"rotate y", "rotate z", "rotate x"}, {3, 1, 1}},
        {"ScaleTool2D", 200, {"scale x 2d", "scale y 2d", "scale all 2d"}, {3, 3, 1}},
        {"ScaleTool3D", 200, {"scale x", "scale y", "scale z", "scale all", "reset"}, {3, 3, 2, 1, 1}},
        {"SelectObjectTool", 100, {}, {}},
        {"TranslateTool2D", 200, {"translate x", "translate y", "translate screen"}, {3, 3, 1}},
        {"TranslateTool3D", 200,
         {"translate x", "translate y", "translate z", "translate xz", "translate yz", "translate xy"}, {3, 2, 3, 1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<EditorTool> tool = MakeTool(c.tool);
        ASSERT_NE(tool, nullptr) << c.tool;
        EXPECT_EQ(tool->Priority(), c.priority) << c.tool;
        EXPECT_THAT(GizmoNames(*tool), ElementsAreArray(c.gizmos)) << c.tool;
        std::vector<std::size_t> actions;
        for (const auto& gizmo : tool->GetGizmos())
        {
            actions.push_back(gizmo->GetActions().size());
            EXPECT_EQ(gizmo->GetTool(), tool.get());
        }
        EXPECT_THAT(actions, ElementsAreArray(c.actions)) << c.tool;
        const bool selects = std::string(c.tool) == "SelectObjectTool";
        EXPECT_EQ(tool->Score(String("select"), String("objects")), selects ? 100 : -1) << c.tool;
        EXPECT_EQ(tool->Score(String("select"), String("gizmos")), -1) << c.tool;
        EXPECT_EQ(tool->Score(String("move"), String("objects")), -1) << c.tool;
    }
    EXPECT_EQ(MakeTool("ShearTool"), nullptr);
    // No gizmo action registers: offering the registered ones to the gizmos made their registry, empty.
    ASSERT_NE(GizmoActionRegistry::Get(), nullptr);
    EXPECT_TRUE(GizmoActionRegistry::Get()->GetEntries().empty());
}

// The scale is the gizmo size divided by the projected length of a unit, held at 0.01 or above.
// Size 2 under a halving projection gives 2 / 0.5 = 4, which keeps the drawn size the same; sizes
// 0 and 0.001 both end at 0.01.
TEST_F(EditorToolTest, TheGizmoScaleComesFromTheProjectedPivotAndNeverFallsBelow001)
{
    struct Case
    {
        const char* name;
        float size;
        Matrix4 projection;
        float scale;
    };
    const Case cases[] = {
        {"the game's size 0", 0.0f, Matrix4::Identity, 0.01f},
        {"size 2, a unit projects to a unit", 2.0f, Matrix4::Identity, 2.0f},
        {"size 2, a unit projects to half a unit", 2.0f, Matrix4::Scaling(Vector3(0.5f, 0.5f, 0.5f)), 4.0f},
        {"a tiny size", 0.001f, Matrix4::Identity, 0.01f},
    };
    // Tools draw inside a view's render pass: its camera is the one the arrows turn towards.
    PerspectiveCamera viewer;
    viewer.SetFollowWindow(false);
    for (const Case& c : cases)
    {
        m_scope.GetEditor().SetGizmoSize(c.size);
        PushCamera(&viewer);
        // Pushed after the camera and popped before it, so this projection is on top while the
        // tool draws.
        MatrixStack::GetInstance()->PushProjection(c.projection);
        const std::unique_ptr<EditorTool> tool = MakeTool("TranslateTool3D");
        tool->Render();
        MatrixStack::GetInstance()->PopProjection();
        PopCamera();
        EXPECT_FLOAT_EQ(tool->GetGizmoScale(), c.scale) << c.name;
        for (const auto& gizmo : tool->GetGizmos())
            EXPECT_FLOAT_EQ(gizmo->GetShape().GetScale(), c.scale) << c.name << " " << gizmo->GetName().GetCString();
    }
}

TEST_F(EditorToolTest, UpdateMovesEveryShapeToThePivotAndAnswersWhetherNoGizmoIsActive)
{
    m_selection.position = Vector3(1, 2, 3);
    const std::unique_ptr<EditorTool> tool = MakeTool("TranslateTool3D");
    // The selection moves after the tool is made, so shapes found at the new position got there
    // through Update.
    m_selection.position = Vector3(4, 5, 6);
    EXPECT_TRUE(tool->Update(0.0f));
    EXPECT_EQ(EditorTool::ToolPivot(), Vector3(4, 5, 6));
    for (const auto& gizmo : tool->GetGizmos())
        EXPECT_EQ(gizmo->GetShape().GetPosition(), Vector3(4, 5, 6));
    EXPECT_EQ(tool->GetActiveGizmo(), nullptr);

    FindGizmo(*tool, "translate yz").Activate();
    EXPECT_FALSE(tool->Update(0.0f));
    EXPECT_EQ(tool->GetActiveGizmo(), &FindGizmo(*tool, "translate yz"));
    EXPECT_NE(tool->Notify(Event(EditorEvents::MOUSE_RELEASED), Variant()), 0) << "non-zero while a gizmo is active";

    // Moves the one gizmo of that name, starting from where Update left it: (4, 5, 6) plus (1, 0,
    // 0).
    tool->OffsetGizmos(Vector3(1, 0, 0), "translate x");
    EXPECT_EQ(FindGizmo(*tool, "translate x").GetShape().GetPosition(), Vector3(5, 5, 6));
    EXPECT_EQ(FindGizmo(*tool, "translate y").GetShape().GetPosition(), Vector3(4, 5, 6));
    tool->ClearGizmos();
    EXPECT_TRUE(tool->GetGizmos().empty());
}

// This tool has no gizmos to move, but its Update still has to refresh the pivot, which is static
// and so common to the tools.
TEST_F(EditorToolTest, TheSelectToolsUpdateFetchesThePivotAndAnswersTrue)
{
    const std::unique_ptr<EditorTool> tool = MakeTool("SelectObjectTool");
    m_selection.position = Vector3(7, 8, 9);
    EXPECT_TRUE(tool->Update(0.0f));
    EXPECT_EQ(EditorTool::ToolPivot(), Vector3(7, 8, 9)) << "the shared pivot follows the selection";
}

// A drag takes two updates: the first grabs at angle 0, to the right of the centre, and sends 0;
// the second sends the turn since then. Both snapped rows fit rounding to the nearest multiple of
// pi/4, where the change from 0 to one step lies near 0.393. A command goes out even when the turn
// is 0.
TEST_F(EditorToolTest, RotateToolsSendTheSnappedTurnSinceTheLastStep)
{
    struct Case
    {
        const char* name;
        float startRotation;
        bool snap;
        float turn;
        float sent;
    };
    const Case cases[] = {
        {"0.3 as it is", 0.0f, false, 0.3f, 0.3f},
        {"0.3 snaps to 0", 0.0f, true, 0.3f, 0.0f},
        {"0.5 snaps to pi/4", 0.0f, true, 0.5f, 0.7853982f},
        {"a turned selection: only the turn is sent", 1.0f, false, 0.3f, 0.3f},
    };
    const Vector2 centre(100, 100);
    for (const Case& c : cases)
    {
        m_selection.commands.clear();
        m_selection.position = Vector3(centre.x, centre.y, 0);
        m_selection.numbers["rotation z"] = c.startRotation;
        const std::unique_ptr<EditorTool> tool = MakeTool("RotateTool2D");
        FindGizmo(*tool, "rotate 2d").Activate();
        // Stays held to the end of the test, so the 3D part below drags with it too.
        m_input.Hold(EditorInputIds::MOUSE_BUTTON);
        m_input.Hold(EditorInputIds::MODIFIER, c.snap);
        m_scope.GetEditor().SetCursorPosition(centre + Vector2(50, 0));
        tool->Update(0.0f);
        m_scope.GetEditor().SetCursorPosition(centre + Vector2(std::cos(c.turn), std::sin(c.turn)) * 50.0f);
        tool->Update(0.0f);
        const std::vector<SentCommand> sent = m_selection.Sent("set rotation z");
        ASSERT_EQ(sent.size(), 2u) << c.name;
        EXPECT_FLOAT_EQ(sent[0].number, 0.0f) << c.name << ": the grab turns nothing";
        EXPECT_NEAR(sent[1].number, c.sent, 1e-5f) << c.name;
    }
    m_input.Hold(EditorInputIds::MODIFIER, false);

    // The 3D tool's z ring lies in the x-y plane; a ray along z picks its angle.
    m_selection.commands.clear();
    m_selection.position = Vector3::Zero;
    const std::unique_ptr<EditorTool> tool = MakeTool("RotateTool3D");
    FindGizmo(*tool, "rotate z").Activate();
    // This ray meets the ring at angle 1, and the next one at angle 1.3, a turn of 0.3. The
    // tolerance is wider than in the 2D part. No x command goes out, as the z ring is the active
    // one.
    m_scope.GetEditor().SetPickRay(Ray3(Vector3(std::cos(1.0f), std::sin(1.0f), -5), Vector3::UnitZ));
    tool->Update(0.0f);
    m_scope.GetEditor().SetPickRay(Ray3(Vector3(std::cos(1.3f), std::sin(1.3f), -5), Vector3::UnitZ));
    tool->Update(0.0f);
    const std::vector<SentCommand> sent = m_selection.Sent("set rotation z");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NEAR(sent[1].number, 0.3f, 0.02f);
    EXPECT_TRUE(m_selection.Sent("set rotation x").empty());
}

// An x or y offset of 50 from the pivot, where the x handle sits, is a factor of 1, and 150 is a
// factor of 2, so x goes from 2 to 4. For "scale all 2d" the distance counts: (60, 80) is 100 long
// and gives 1, (120, 160) is 200 long and gives 2.
TEST_F(EditorToolTest, ScaleTool2DScalesByTheDragFromOneTable)
{
    struct Case
    {
        const char* gizmo;
        Vector3 moved;
        Vector3 scale;
        const char* text;
    };
    // Pivot (100, 100); the start scale (2, 1, 1) multiplies.
    const Case cases[] = {
        {"scale x 2d", {250, 100, 0}, {4, 1, 1}, "4.000\n"},
        {"scale x 2d", {150, 100, 0}, {2, 1, 1}, "2.000\n"},
        {"scale y 2d", {100, 250, 0}, {2, 2, 1}, "2.000\n"},
        {"scale all 2d", {160, 180, 0}, {2, 1, 1}, "2.000 1.000\n"},
        {"scale all 2d", {220, 260, 0}, {4, 2, 1}, "4.000 2.000\n"},
    };
    for (const Case& c : cases)
    {
        m_selection.position = Vector3(100, 100, 0);
        m_selection.scale = Vector3(2, 1, 1);
        m_selection.commands.clear();
        const std::unique_ptr<EditorTool> tool = MakeTool("ScaleTool2D");
        FindGizmo(*tool, c.gizmo).Activate();
        tool->Notify(Event(EditorEvents::GIZMO_MOVED), Moved(c.moved));
        const std::vector<SentCommand> sent = m_selection.Sent("set scale");
        ASSERT_EQ(sent.size(), 1u) << c.gizmo;
        EXPECT_THAT(sent[0].vector, VectorNear(c.scale.x, c.scale.y, c.scale.z)) << c.gizmo;
        EXPECT_STREQ(m_scope.GetEditor().GetValueText().GetCString(), c.text) << c.gizmo;
    }

    m_selection.commands.clear();
    m_selection.scale = Vector3(2, 1, 1);
    const std::unique_ptr<EditorTool> tool = MakeTool("ScaleTool2D");
    tool->Notify(Event(EditorEvents::GIZMO_MOVED), Moved(Vector3(300, 300, 0)));
    ASSERT_EQ(m_selection.Sent("set scale").size(), 1u) << "no gizmo active: the kept scale goes out unchanged";
    EXPECT_EQ(m_selection.Sent("set scale")[0].vector, Vector3(2, 1, 1));
    m_selection.commands.clear();
    // The 2D reset sends 0 for z, where the 3D tool's reset sends one on all axes.
    tool->Notify(Event(EditorEvents::SCALE_TOOL_RESET), Variant());
    ASSERT_EQ(m_selection.Sent("set scale").size(), 1u);
    EXPECT_EQ(m_selection.Sent("set scale")[0].vector, Vector3(1, 1, 0));
    m_selection.position = Vector3(10, 20, 0);
    // The x handle lands 50 to the right of the new selection position: 10 + 50 = 60.
    tool->Notify(Event(EditorEvents::REBUILD_GIZMOS), Variant());
    EXPECT_EQ(FindGizmo(*tool, "scale x 2d").GetShape().GetPosition(), Vector3(60, 20, 0)) << "built again at the selection";
}

// Along one axis the scale is the distance from the pivot in gizmo units, sign dropped: 0.02 /
// 0.01 = 2, and -0.03 / 0.01 gives 3. "scale all" adds the distance up the view to the start
// scale: 1 + 1 = 2, while 1 - 5 = -4 is raised to the smallest scale. The turned y row keeps its
// start scale of 1.
TEST_F(EditorToolTest, ScaleTool3DNeverSendsAComponentBelowTheSmallestScale)
{
    struct Case
    {
        const char* name;
        const char* gizmo;
        Quaternion rotation;
        Vector3 moved;
        Vector3 scale;
    };
    const float tiny = ScaleTool3D::SMALLEST_SCALE;
    // Gizmo scale 0.01: one hundredth of a unit from the pivot is a scale of 1.
    const Case cases[] = {
        {"x two gizmo units out", "scale x", Quaternion(), {0.02f, 0, 0}, {2, 1, 1}},
        {"x dragged past the pivot", "scale x", Quaternion(), {-0.03f, 0, 0}, {3, 1, 1}},
        {"x onto the pivot", "scale x", Quaternion(), {0, 0, 0}, {tiny, 1, 1}},
        // A third of a turn about (1, 1, 1) takes y exactly onto z: its own component is 0.
        {"y turned off its axis: nothing to divide by", "scale y", Quaternion(0.5f, 0.5f, 0.5f, 0.5f), {0, 0.5f, 0}, {1, 1, 1}},
        {"z", "scale z", Quaternion(), {0, 0, 0.005f}, {1, 1, 0.5f}},
        {"all one gizmo unit up the view", "scale all", Quaternion(), {0, 0.01f, 0}, {2, 2, 2}},
        {"all far down the view", "scale all", Quaternion(), {0, -0.05f, 0}, {tiny, tiny, tiny}},
    };
    for (const Case& c : cases)
    {
        m_selection.position = Vector3::Zero;
        m_selection.rotation = c.rotation;
        m_selection.scale = Vector3::One;
        m_selection.commands.clear();
        const std::unique_ptr<ScaleTool3D> tool(static_cast<ScaleTool3D*>(MakeTool("ScaleTool3D").release()));
        // Drawing sets the gizmo scale that the drag is divided by, so it has to come before the
        // move.
        tool->Render();
        FindGizmo(*tool, c.gizmo).Activate();
        tool->Notify(Event(EditorEvents::GIZMO_MOVED), Moved(c.moved));
        const std::vector<SentCommand> sent = m_selection.Sent("set scale");
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_THAT(sent[0].vector, VectorNear(c.scale.x, c.scale.y, c.scale.z)) << c.name;
        // VectorNear would accept a component up to 1e-4 below the limit, so the limit is checked
        // on its own.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_GE(sent[0].vector[axis], tiny) << c.name;
    }
}

TEST_F(EditorToolTest, ScaleTool3DPlacesItsBoxesKeepsItsViewAndResets)
{
    m_selection.position = Vector3(1, 2, 3);
    const std::unique_ptr<ScaleTool3D> tool(static_cast<ScaleTool3D*>(MakeTool("ScaleTool3D").release()));
    // The view is popped again before the drag, so the tool has to remember it from the render. A
    // drag of 0.01 in y then counts as 0.02, two gizmo units, and the scale goes from 1 to 1 + 2 =
    // 3.
    MatrixStack::GetInstance()->PushView(Matrix4::Scaling(Vector3(1, 2, 1)));
    tool->Render();
    MatrixStack::GetInstance()->PopView();
    tool->Update(0.0f);
    // The axis boxes sit one gizmo scale, 0.01, out from the pivot; the reset box sits a tenth of
    // that below it on each axis.
    EXPECT_THAT(FindGizmo(*tool, "scale x").GetShape().GetPosition(), VectorNear(1.01f, 2, 3));
    EXPECT_THAT(FindGizmo(*tool, "scale z").GetShape().GetPosition(), VectorNear(1, 2, 3.01f));
    EXPECT_THAT(FindGizmo(*tool, "reset").GetShape().GetPosition(), VectorNear(0.999f, 1.999f, 2.999f));
    EXPECT_EQ(FindGizmo(*tool, "scale all").GetShape().GetPosition(), Vector3(1, 2, 3));

    FindGizmo(*tool, "scale all").Activate();
    tool->Notify(Event(EditorEvents::GIZMO_MOVED), Moved(Vector3(1, 2.01f, 3)));
    EXPECT_THAT(tool->GetScale(), VectorNear(3, 3, 3)) << "the view drawn with doubles y";
    FindGizmo(*tool, "scale all").Deactivate();
    m_selection.commands.clear();
    FindGizmo(*tool, "reset").Activate();
    tool->Notify(Event(EditorEvents::GIZMO_MOVED), Moved(Vector3(5, 5, 5)));
    ASSERT_EQ(m_selection.Sent("set scale").size(), 1u) << "a drag of another gizmo sends the kept scale";
    EXPECT_THAT(m_selection.Sent("set scale")[0].vector, VectorNear(3, 3, 3));
    FindGizmo(*tool, "reset").Deactivate();

    // Pressing the hovered reset button sends the tool its message.
    m_selection.commands.clear();
    // Hovering is set by hand, with no pick ray involved. One press must lead to exactly one "set
    // scale", and the scale the tool keeps goes back to one with it.
    FindGizmo(*tool, "reset").SetHovered(true);
    tool->Notify(Event(EditorEvents::MOUSE_PRESSED), Variant());
    ASSERT_EQ(m_selection.Sent("set scale").size(), 1u);
    EXPECT_EQ(m_selection.Sent("set scale")[0].vector, Vector3::One);
    EXPECT_EQ(tool->GetScale(), Vector3::One);
}

// The step runs from the position at DRAG_STARTED to the one at DRAG_ENDED, so the stop at (9, 9,
// 9) gets no step of its own. A drag that comes back to (1, 2, 3) records nothing, though the
// selection moved meanwhile.
TEST_F(EditorToolTest, ATranslateDragRecordsOneUndoStepWhenItMovedTheSelection)
{
    struct Case
    {
        const char* tool;
        Vector3 end;
        std::size_t steps;
    };
    const Case cases[] = {
        {"TranslateTool3D", {4, 5, 6}, 1},
        {"TranslateTool3D", {1, 2, 3}, 0},
        {"TranslateTool2D", {4, 5, 0}, 1},
        {"TranslateTool2D", {1, 2, 3}, 0},
    };
    for (const Case& c : cases)
    {
        // The undo manager is a single shared instance, so steps left by the previous case would
        // spoil the count.
        UndoManager::GetInstance()->Clear();
        m_selection.position = Vector3(1, 2, 3);
        const std::unique_ptr<EditorTool> tool = MakeTool(c.tool);
        tool->Notify(Event(EditorEvents::DRAG_STARTED), Variant());
        tool->Notify(Event(EditorEvents::GIZMO_MOVED), Moved(Vector3(9, 9, 9)));
        EXPECT_EQ(m_selection.position, Vector3(9, 9, 9)) << c.tool << ": \"set position\"";
        // The z passed in is the shape's own, so x and y are what is compared. The shapes follow
        // the notification itself, with no Update in between.
        for (const auto& gizmo : tool->GetGizmos())
            EXPECT_THAT(gizmo->GetShape().GetPosition(), VectorNear(9, 9, gizmo->GetShape().GetPosition().z)) << c.tool;
        tool->Notify(Event(EditorEvents::GIZMO_MOVED), Moved(c.end));
        tool->Notify(Event(EditorEvents::DRAG_ENDED), Variant());
        const UndoManager::CommandList& undo = UndoManager::GetInstance()->GetUndoList();
        ASSERT_EQ(undo.size(), c.steps) << c.tool;
        if (c.steps == 1)
        {
            const auto& step = static_cast<const UndoPositionChange&>(*undo[0]);
            EXPECT_EQ(step.GetFrom(), Vector3(1, 2, 3));
            EXPECT_EQ(step.GetTo(), c.end);
        }
        for (const auto& gizmo : tool->GetGizmos())
            EXPECT_EQ(gizmo->GetShape().GetPosition().x, c.end.x) << c.tool << ": built again where the drag ended";
    }
}

// Neither an empty value nor a float is a position. The gizmo is active, as in a real drag, so it
// is the value that stops the commands and leaves the shape in place.
TEST_F(EditorToolTest, AGizmoNotificationWithoutAPositionMovesAndScalesNothing)
{
    Variant number;
    number.SetFloat(5.0f);
    const Variant values[] = {Variant(), number};
    for (const char* name : {"TranslateTool2D", "TranslateTool3D", "ScaleTool2D", "ScaleTool3D"})
        for (const Variant& value : values)
        {
            m_selection.position = Vector3(1, 2, 3);
            const std::unique_ptr<EditorTool> tool = MakeTool(name);
            EditorGizmo& gizmo = *tool->GetGizmos().front();
            gizmo.Activate();
            const Vector3 placed = gizmo.GetShape().GetPosition();
            m_selection.commands.clear();
            tool->Notify(Event(EditorEvents::GIZMO_MOVED), value);
            EXPECT_TRUE(m_selection.Sent("set position").empty()) << name;
            EXPECT_TRUE(m_selection.Sent("set scale").empty()) << name;
            EXPECT_EQ(m_selection.position, Vector3(1, 2, 3)) << name;
            EXPECT_EQ(gizmo.GetShape().GetPosition(), placed) << name;
        }
}
} // namespace
