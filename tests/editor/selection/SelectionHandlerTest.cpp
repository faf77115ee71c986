/*
 * Sends named commands to the selection handlers and checks what reaches the selected objects. A
 * test registers components under an object id, selects that id in the scope's editor, then sends
 * a command with a Variant that carries a value in or refers to a variable for the answer. The
 * handler finds the components by the selected id, so a test can set or read them directly between
 * commands. The group handler works through one pivot, whose moves, turns and scales it passes on
 * to its members.
 */
#include "editor/components/EditorIntersectionFunctor.h"
#include "editor/components/EditorValueComponents.h"
#include "editor/selection/SelectionHandlerMultipleObjects.h"
#include "editor/selection/SelectionHandlerSingleObject.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Scalar.h"
#include "tests/editor/EditorTestScope.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
constexpr EditorObjectId kOne{7};

// Turned vectors carry rounding error, so each component may be off by up to 1e-5. A NaN component
// fails, because its comparison is false.
MATCHER_P(NearVector, expected, "")
{
    return std::fabs(arg.x - expected.x) < 1e-5f && std::fabs(arg.y - expected.y) < 1e-5f &&
           std::fabs(arg.z - expected.z) < 1e-5f;
}

// One editable object: its position, rotation, scale, screen position and pick shape.
struct EditableObject
{
    explicit EditableObject(EditorObjectId id) : position(id), rotation(id), scale(id), screen(id), shape(id)
    {
        scale.Set(Vector3(1, 1, 1));
    }

    // The handler works on these very components, not on copies: tests call Set on them after
    // registering and the next command reads the new value.
    void RegisterWith(EditorTestScope& scope)
    {
        scope.Register(position);
        scope.Register(rotation);
        scope.Register(scale);
        scope.Register(screen);
        scope.Register(shape);
    }

    EditorPosition3D position;
    EditorRotation3D rotation;
    EditorScale3D scale;
    EditorPosition2D screen;
    EditorIntersectionFunctor shape;
};

// Counts the clipboard hooks it is called through.
class ClipboardSingleObject : public SelectionHandlerSingleObject
{
public:
    void OnCutOrDelete() override { calls.push_back("cut or delete"); }
    void OnCopy() override { calls.push_back("copy"); }
    void OnPaste() override { calls.push_back("paste"); }
    void OnPasteClipboardRing(std::int32_t index) override { calls.push_back("ring " + std::to_string(index)); }

    std::vector<std::string> calls;
};

// Logs every read and write of its rotation, in order.
class RotationLoggingSingleObject : public SelectionHandlerSingleObject
{
public:
    // Logs first and then passes on to the real handler, so later steps still see true rotations.
    void GetRotation(Quaternion& rotation) override
    {
        calls.push_back("get");
        SelectionHandlerSingleObject::GetRotation(rotation);
    }
    void SetRotation(const Quaternion& rotation) override
    {
        calls.push_back("set");
        SelectionHandlerSingleObject::SetRotation(rotation);
    }

    std::vector<std::string> calls;
};

class SelectionHandlerTest : public ::testing::Test
{
protected:
    Editor& GetEditor() { return m_scope.GetEditor(); }
    EditorSelectionList& Selection() { return GetEditor().GetSelection(); }

    // The handler writes its answer through the reference. Without an answer the variable keeps
    // its value, so a start value unlike the expected one shows that a write took place.
    template <typename T>
    static std::int32_t Get(SelectionHandler& handler, const char* command, T& answer)
    {
        Variant parameters;
        parameters.Refer(answer);
        return handler.HandleCommand(HandlerCommand(command), parameters);
    }
    // The overloads differ in the type the Variant ends up holding, which the handler checks
    // against the command.
    static std::int32_t Set(SelectionHandler& handler, const char* command, float value)
    {
        Variant parameters;
        parameters.SetFloat(value);
        return handler.HandleCommand(HandlerCommand(command), parameters);
    }
    static std::int32_t Set(SelectionHandler& handler, const char* command, const Vector3& value)
    {
        Variant parameters;
        parameters = value;
        return handler.HandleCommand(HandlerCommand(command), parameters);
    }

    EditorTestScope m_scope;
};

// The object is registered and the values fit the commands, so the empty selection alone explains
// why nothing happens. Commands that do work return 0 as well, so the hooks and components are
// checked too.
TEST_F(SelectionHandlerTest, WithNothingSelectedNoCommandDoesAnything)
{
    ClipboardSingleObject handler;
    EditableObject object(kOne);
    object.RegisterWith(m_scope);
    for (const char* command : {"command copy", "command cut", "command delete", "command paste", "set rotation z"})
        EXPECT_EQ(Set(handler, command, 1.0f), 0) << command;
    EXPECT_EQ(Set(handler, "set position", Vector3(1, 2, 3)), 0);
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_EQ(object.position.Get(), Vector3(0, 0, 0));
    EXPECT_EQ(object.rotation.Get(), Quaternion());
}

// An empty Variant is enough for these commands; the ring command alone reads a value. No
// components are registered for the selected id, so the hooks run on the selection alone.
TEST_F(SelectionHandlerTest, ClipboardCommandsCallTheirHooksCutAndDeleteTheSame)
{
    ClipboardSingleObject handler;
    Selection().Add(kOne);
    Variant none;
    for (const char* command : {"command cut", "command copy", "command paste", "command delete"})
        EXPECT_EQ(handler.HandleCommand(HandlerCommand(command), none), 0) << command;
    Variant index;
    index.SetInt(3);
    handler.HandleCommand(HandlerCommand("command paste clipboard ring"), index);
    EXPECT_THAT(handler.calls, ElementsAre("cut or delete", "copy", "paste", "cut or delete", "ring 3"));
}

// The two rows that start from a quarter about x show how world and own z part. That quarter
// leaves (1, 0, 0) in place, and world z then takes it to (0, 1, 0). A turn about own z acts
// before the start rotation: z gives (0, 1, 0), which the x quarter takes to (0, 0, 1).
TEST_F(SelectionHandlerTest, RotationCommandsFromOneTable)
{
    const Quaternion quarterX(Vector3::UnitX, HalfPi);
    const Quaternion quarterZ(Vector3::UnitZ, HalfPi);
    struct Case
    {
        const char* name;
        Quaternion start;
        const char* command;
        float angle;
        // Where the new rotation takes (1, 0, 0).
        Vector3 turnedX;
    };
    const Case cases[] = {
        {"world z on no turn", Quaternion(), "set rotation z", 1.5707964f, Vector3(0, 1, 0)},
        {"world x after a quarter about z: about world x last", quarterZ, "set rotation x", HalfPi, Vector3(0, 0, 1)},
        {"own z after a quarter about x: about the turned z", quarterX, "set rotation z local", HalfPi,
         Vector3(0, 0, 1)},
        {"world z after the same quarter about x", quarterX, "set rotation z", HalfPi, Vector3(0, 1, 0)},
        {"own y on no turn is world y", Quaternion(), "set rotation y local", HalfPi, Vector3(0, 0, -1)},
    };
    SelectionHandlerSingleObject handler;
    EditableObject object(kOne);
    object.RegisterWith(m_scope);
    Selection().Add(kOne);
    for (const Case& c : cases)
    {
        object.rotation.Set(c.start);
        EXPECT_EQ(Set(handler, c.command, c.angle), 0) << c.name;
        EXPECT_THAT(object.rotation.Get().Rotate(Vector3::UnitX), NearVector(c.turnedX)) << c.name;
    }
    // The table follows a single vector and would miss a difference that leaves it alone, so this
    // turn is compared as a whole rotation.
    object.rotation.Set(quarterX);
    Set(handler, "set rotation z local", 0.4f);
    const Quaternion expected = quarterX * Quaternion(Vector3::UnitZ, 0.4f);
    EXPECT_NEAR(object.rotation.Get().AngleTo(expected), 0.0f, 1e-3f) << "a turn about its own axis multiplies on the right";
}

// A turn about one axis reads back its own angle, sign included, and 0.4 about x is recovered
// despite the y and z parts. In the locked row x reads 0.3 + 0.2 = 0.5.
TEST_F(SelectionHandlerTest, AngleReadersFromOneTable)
{
    struct Case
    {
        const char* command;
        Quaternion rotation;
        float angle;
    };
    const Case cases[] = {
        {"get rotation x", Quaternion(Vector3::UnitX, 0.5f), 0.5f},
        {"get rotation y", Quaternion(Vector3::UnitY, 0.3f), 0.3f},
        {"get rotation z", Quaternion(Vector3::UnitZ, -0.7f), -0.7f},
        {"get rotation x", Quaternion::FromEulerAnglesXYZ(0.4f, 0.2f, 0.1f), 0.4f},
        // The middle angle at a quarter turn: the first angle takes the whole turn about the locked axis.
        {"get rotation x", Quaternion::FromEulerAnglesXYZ(0.3f, HalfPi, 0.2f), 0.5f},
    };
    SelectionHandlerSingleObject handler;
    EditableObject object(kOne);
    object.RegisterWith(m_scope);
    Selection().Add(kOne);
    for (const Case& c : cases)
    {
        object.rotation.Set(c.rotation);
        float angle = 99.0f;
        EXPECT_EQ(Get(handler, c.command, angle), 0);
        EXPECT_NEAR(angle, c.angle, 1e-5f) << c.command;
    }
}

// For "set rotation x" the world step reads and writes, the local step reads and finds nothing to
// do, and the angle reader reads: get, set, get, get. A copy command never gets as far as these
// steps, so its list is empty.
TEST_F(SelectionHandlerTest, EveryCommandPastTheClipboardReadsTheRotationOnceForEachRotationStep)
{
    struct Case
    {
        const char* command;
        std::vector<std::string> calls;
    };
    // World turn, local turn and angle reader each read the rotation first, whatever the command; the
    // local step reads what the world step has just written.
    const Case cases[] = {
        {"set position x", {"get", "get", "get"}},
        {"set rotation x", {"get", "set", "get", "get"}},
        {"set rotation y local", {"get", "get", "set", "get"}},
        {"get rotation z", {"get", "get", "get"}},
        {"command copy", {}},
    };
    RotationLoggingSingleObject handler;
    EditableObject object(kOne);
    object.RegisterWith(m_scope);
    Selection().Add(kOne);
    for (const Case& c : cases)
    {
        handler.calls.clear();
        Set(handler, c.command, 0.25f);
        EXPECT_EQ(handler.calls, c.calls) << c.command;
    }
    Selection().Clear();
    handler.calls.clear();
    Set(handler, "set position x", 0.25f);
    EXPECT_TRUE(handler.calls.empty()) << "nothing selected: nothing is read";
}

TEST_F(SelectionHandlerTest, NamedCommandsReadAndWriteTheSelectedObject)
{
    SelectionHandlerSingleObject handler;
    EditableObject object(kOne);
    object.RegisterWith(m_scope);
    object.shape.Reset();
    Selection().Add(kOne);

    Set(handler, "set position", Vector3(1, 2, 3));
    Set(handler, "set position y", 5.0f);
    Set(handler, "set scale", Vector3(2, 2, 2));
    Set(handler, "set scale z", 4.0f);
    EXPECT_EQ(object.position.Get(), Vector3(1, 5, 3));
    EXPECT_EQ(object.scale.Get(), Vector3(2, 2, 4));

    Vector3 position;
    Get(handler, "get position", position);
    EXPECT_EQ(position, Vector3(1, 5, 3));
    float component = 0.0f;
    Get(handler, "get position z", component);
    EXPECT_EQ(component, 3.0f);
    Get(handler, "get scale x", component);
    EXPECT_EQ(component, 2.0f);

    const Quaternion turned(Vector3::UnitY, 0.25f);
    Variant rotation;
    Quaternion value = turned;
    rotation.Refer(value);
    handler.HandleCommand(HandlerCommand("set rotation"), rotation);
    Quaternion read;
    Get(handler, "get rotation", read);
    EXPECT_EQ(read, turned);

    // Half extents of 1 times the scale (2, 2, 4) about (1, 5, 3) run from (1-2, 5-2, 3-4) to
    // (1+2, 5+2, 3+4). The object has just been turned about y, yet the box is no wider: these
    // bounds leave the rotation out.
    AxisAlignedBox bounds;
    Get(handler, "get aabb", bounds);
    EXPECT_EQ(bounds.GetMinimum(), Vector3(-1, 3, -1)) << "the unit pick box times the scale about the position";
    EXPECT_EQ(bounds.GetMaximum(), Vector3(3, 7, 7));
}

// Each refused command logs exactly one message. A reader refuses an empty Variant too, as it
// needs a float to write its answer into.
TEST_F(SelectionHandlerTest, AValueOfTheWrongTypeIsRefusedWithALogLine)
{
    SelectionHandlerSingleObject handler;
    EditableObject object(kOne);
    object.RegisterWith(m_scope);
    Selection().Add(kOne);
    CapturedLog log;
    Set(handler, "set position", 1.0f);
    Variant empty;
    handler.HandleCommand(HandlerCommand("get position x"), empty);
    handler.HandleCommand(HandlerCommand("set rotation x"), empty);
    EXPECT_EQ(object.position.Get(), Vector3(0, 0, 0));
    EXPECT_THAT(log.Messages(),
                ElementsAre("SelectionHandler::HandleCommand: command 'set position' needs a Vector3 value!\n",
                            "SelectionHandler::HandleCommand: command 'get position x' needs a float value!\n",
                            "SelectionHandler::HandleCommand: command 'set rotation x' needs a float value!\n"));
}

// No object is registered, so the score depends on the number of selected ids alone: 100 for
// exactly one, -1 for none or two.
TEST_F(SelectionHandlerTest, TheSingleObjectHandlerScoresOneObjectAndAnswersTheKeyboardSteps)
{
    SelectionHandlerSingleObject handler;
    EXPECT_EQ(handler.Score(), -1);
    Selection().Add(kOne);
    EXPECT_EQ(handler.Score(), 100);
    float step = 5.0f;
    Get(handler, "parameter keyboard step size", step);
    EXPECT_FLOAT_EQ(step, 0.1f);
    Get(handler, "parameter keyboard step size fast", step);
    EXPECT_FLOAT_EQ(step, 1.0f);
    Selection().Add(EditorObjectId(8));
    EXPECT_EQ(handler.Score(), -1);
}

// The start values differ from the defaults, so each read has to overwrite them. A missing scale
// reads as zero, not one. Missing bounds read as an inverted box, with the minimum above the
// maximum.
TEST_F(SelectionHandlerTest, MissingComponentsReadAsDefaultsAndTakeNoWrites)
{
    SelectionHandlerSingleObject handler;
    Selection().Add(kOne);
    Vector3 position(9, 9, 9);
    Vector3 scale(9, 9, 9);
    Quaternion rotation(0, 1, 0, 0);
    AxisAlignedBox bounds(Vector3(0, 0, 0), Vector3(1, 1, 1));
    Get(handler, "get position", position);
    Get(handler, "get scale", scale);
    Get(handler, "get rotation", rotation);
    Get(handler, "get aabb", bounds);
    EXPECT_EQ(position, Vector3(0, 0, 0));
    EXPECT_EQ(scale, Vector3(0, 0, 0));
    EXPECT_EQ(rotation, Quaternion());
    EXPECT_EQ(bounds.GetMinimum(), Vector3(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_EQ(bounds.GetMaximum(), Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
    // The writes find no component to land in and the handler keeps no value itself, so the
    // position still reads as zero.
    Set(handler, "set position", Vector3(1, 2, 3));
    Set(handler, "set rotation z", 1.0f);
    Get(handler, "get position", position);
    EXPECT_EQ(position, Vector3(0, 0, 0));
}

// The group holds a pivot and a scale of its own even without members: they start at zero and one,
// and SetPosition moves the pivot with nothing to carry along.
TEST_F(SelectionHandlerTest, AGroupOverAnEmptySelection)
{
    SelectionHandlerMultipleObjects handler;
    EXPECT_EQ(handler.Score(), -1);
    Vector3 pivot(9, 9, 9);
    handler.GetPosition(pivot);
    EXPECT_EQ(pivot, Vector3(0, 0, 0));
    Vector3 scale;
    handler.GetScale(scale);
    EXPECT_EQ(scale, Vector3(1, 1, 1));
    handler.SetPosition(Vector3(1, 2, 3));
    handler.GetPosition(pivot);
    EXPECT_EQ(pivot, Vector3(1, 2, 3));
}

// Two members with screen positions (0, 0) and (4, 2), so the pivot is (2, 1, 0).
class GroupTest : public SelectionHandlerTest
{
protected:
    // The ids are selected here, so the group is complete before a test builds its handler.
    GroupTest()
    {
        m_a.RegisterWith(m_scope);
        m_b.RegisterWith(m_scope);
        m_a.position.Set(Vector3(0, 0, 0));
        m_b.position.Set(Vector3(4, 2, 0));
        m_b.screen.Set(Vector2(4, 2));
        Selection().Add(EditorObjectId(1));
        Selection().Add(EditorObjectId(2));
    }

    EditableObject m_a{EditorObjectId(1)};
    EditableObject m_b{EditorObjectId(2)};
};

// Both step settings must end in the same place. Moving the pivot from (2, 1, 0) to (3, 1, 1)
// shifts the members by (1, 0, 1), and setting x to 4 adds 1 in x. The second member goes from (4,
// 2, 0) to (6, 2, 1); its screen position takes the x and y part.
TEST_F(GroupTest, ThePivotIsTheCentreOfTheScreenPositionsAndMovesCarryTheMembers)
{
    for (bool stepMoves : {false, true})
    {
        // The previous pass moved the members, so they go back before a new handler takes its
        // pivot from them.
        m_a.position.Set(Vector3(0, 0, 0));
        m_a.screen.Set(Vector2(0, 0));
        m_b.position.Set(Vector3(4, 2, 0));
        m_b.screen.Set(Vector2(4, 2));
        SelectionHandlerMultipleObjects handler;
        handler.SetStepMoves(stepMoves);
        EXPECT_EQ(handler.Score(), 100);
        Vector3 pivot;
        handler.GetPosition(pivot);
        EXPECT_EQ(pivot, Vector3(2, 1, 0));

        Set(handler, "set position", Vector3(3, 1, 1));
        Set(handler, "set position x", 4.0f);
        EXPECT_EQ(m_a.position.Get(), Vector3(2, 0, 1)) << stepMoves;
        EXPECT_EQ(m_b.position.Get(), Vector3(6, 2, 1)) << stepMoves;
        EXPECT_EQ(m_b.screen.Get(), Vector2(6, 2)) << stepMoves;
        float step = 5.0f;
        Get(handler, "parameter keyboard step size", step);
        EXPECT_EQ(step, 5.0f) << "a group leaves the keyboard step to the caller";
    }
}

// The first member's offset from the pivot, (-2, -1), turns to (1, -2). The scale of 2 then works
// on that turned offset: (2, -4) from (2, 1) is (4, -3). The second member's offset (2, 1) turns
// to (-1, 2), which puts it at (1, 3).
TEST_F(GroupTest, RotationAndScaleApplyToTheMembersAboutThePivot)
{
    SelectionHandlerMultipleObjects handler;
    Set(handler, "set rotation z", HalfPi);
    Quaternion group;
    handler.GetRotation(group);
    EXPECT_NEAR(group.AngleTo(Quaternion(Vector3::UnitZ, HalfPi)), 0.0f, 1e-3f);
    EXPECT_THAT(m_b.position.Get(), NearVector(Vector3(1, 3, 0))) << "(2, 1) from the pivot turned a quarter";
    EXPECT_THAT(m_b.rotation.Get().Rotate(Vector3::UnitX), NearVector(Vector3(0, 1, 0)));

    Set(handler, "set scale", Vector3(2, 2, 2));
    Vector3 scale;
    handler.GetScale(scale);
    EXPECT_EQ(scale, Vector3(2, 2, 2));
    EXPECT_THAT(m_a.position.Get(), NearVector(Vector3(4, -3, 0)));
    EXPECT_EQ(m_a.scale.Get(), Vector3(2, 2, 2));
}

// The sphere takes its radius from the first extent, so it spans -1 to 1 on each axis although the
// others are 0. The unit box about (4, 2, 0) spans (3, 1, -1) to (5, 3, 1).
TEST_F(GroupTest, TheBoundsMergeTheMembersInSelectionOrder)
{
    m_a.shape.SetKind(EditorIntersectionFunctor::KIND_SPHERE);
    m_a.shape.SetExtents(Vector3(1, 0, 0));
    m_b.shape.Reset();
    SelectionHandlerMultipleObjects handler;
    AxisAlignedBox bounds;
    Get(handler, "get aabb", bounds);
    EXPECT_EQ(bounds.GetMinimum(), Vector3(-1, -1, -1));
    EXPECT_EQ(bounds.GetMaximum(), Vector3(5, 3, 1));
}
} // namespace
