/*
 * Exercises the editor singleton, the routing of commands to selection handlers, and the selection
 * list with its changed flag. Tests that need command ids or components open an EditorTestScope
 * first; without one, ids are 0 and component searches give null. Handlers live on the test's
 * stack and the editor refers to them by address, so a test detaches them before it returns. The
 * list tests need no editor and work on lists of their own.
 */
#include "editor/components/EditorValueComponents.h"
#include "editor/core/Editor.h"
#include "editor/selection/SelectionHandler.h"
#include "tests/editor/EditorTestScope.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <cstdint>

using ::testing::ElementsAre;

namespace
{
// Scores as told and records the commands it receives.
class RecordingHandler : public SelectionHandler
{
public:
    explicit RecordingHandler(std::int32_t score) : m_score(score) {}

    std::int32_t Score() override { return m_score; }
    std::int32_t HandleCommand(std::uint32_t commandId, Variant& parameters) override
    {
        ids.push_back(commandId);
        referred.push_back(parameters.IsReference());
        // A Vector3 is changed in place through the Variant, which lets a test tell a reference
        // from a copy: the sender's (1, 2, 3) becomes (2, 3, 4) only if the Variant refers to it.
        if (parameters.Holds<Vector3>())
            *static_cast<Vector3*>(parameters.GetValue()) += Vector3(1.0f, 1.0f, 1.0f);
        // Differs from the 0 that SendCommand gives when no handler serves, so a test can see that
        // the answer came from here.
        return 5;
    }

    // Grows in step with referred: the same index in both describes one command.
    std::vector<std::uint32_t> ids;
    std::vector<bool> referred;

private:
    std::int32_t m_score;
};

TEST(Editor, IsMadeOnFirstUseWithItsStartValues)
{
    Editor* editor = Editor::GetInstance();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Editor::GetInstance(), editor);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(editor) % 4, 0u);
    EXPECT_TRUE(editor->GetObjects().empty());
    EXPECT_STREQ(editor->GetName().GetCString(), "");
    EXPECT_EQ(editor->GetPickRay().origin, Vector3(0, 0, 0));
    EXPECT_EQ(editor->GetPickRay().direction, Vector3(1, 0, 0));
    EXPECT_EQ(editor->GetSelection().GetCount(), 0u);
    EXPECT_EQ(editor->GetCursorPosition(), Vector2(0, 0));
}

TEST(Editor, TheGameTellsNoCommandsApartAndFindsNoComponents)
{
    // No lookup is installed in this test, so even a well-formed full name gets 0, the number that
    // stands for no command.
    EXPECT_EQ(Editor::GetCommandId(String("selection handler/get position")), 0u);
    EXPECT_EQ(Editor::GetSelectionHandlerCommandId("set scale"), 0u);
    EXPECT_EQ(Editor::FindComponent<EditorPosition3D>(EditorObjectId(7)), nullptr);
}

TEST(Editor, AnInstalledLookupGivesEachFullNameItsOwnIdAndFindsRegisteredComponents)
{
    EditorTestScope scope;
    const std::uint32_t getPosition = Editor::GetCommandId(String("selection handler/get position"));
    EXPECT_NE(getPosition, 0u);
    EXPECT_EQ(Editor::GetSelectionHandlerCommandId("get position"), getPosition) << "the prefix makes the full name";
    EXPECT_NE(Editor::GetSelectionHandlerCommandId("set position"), getPosition);

    EditorPosition3D position{EditorObjectId(7)};
    scope.Register(position);
    EXPECT_EQ(Editor::FindComponent<EditorPosition3D>(EditorObjectId(7)), &position);
    // Object 7 is registered, but with a position alone: the search has to match both the class
    // and the object id.
    EXPECT_EQ(Editor::FindComponent<EditorScale3D>(EditorObjectId(7)), nullptr) << "another class";
    EXPECT_EQ(Editor::FindComponent<EditorPosition3D>(EditorObjectId(8)), nullptr) << "another object";
}

TEST(Editor, CommandsGoToTheHighestScoringHandlerTheFirstAddedOnATie)
{
    EditorTestScope scope;
    Editor& editor = scope.GetEditor();
    RecordingHandler refuses(-1);
    RecordingHandler first(100);
    RecordingHandler tie(100);
    RecordingHandler lower(50);
    Variant nothing;
    EXPECT_EQ(editor.SendCommand("command copy", nothing), 0) << "no handler attached";

    // A score of -1 rules the handler out even when it is the only one attached. The command then
    // answers 0, as with no handler at all, and nothing reaches the handler's record.
    editor.AddSelectionHandler(refuses);
    EXPECT_EQ(editor.FindSelectionHandler(), nullptr) << "a negative score does not serve";
    EXPECT_EQ(editor.SendCommand("command copy", nothing), 0);
    EXPECT_TRUE(refuses.ids.empty());

    // Adding lower before first shows that score beats order, and adding tie after first shows
    // that order settles equal scores. Among -1, 50, 100 and 100 the third one added wins.
    editor.AddSelectionHandler(lower);
    editor.AddSelectionHandler(first);
    editor.AddSelectionHandler(tie);
    EXPECT_EQ(editor.SendCommand("command copy", nothing), 5);
    EXPECT_THAT(first.ids, ElementsAre(HandlerCommand("command copy")));
    EXPECT_TRUE(tie.ids.empty());
    EXPECT_TRUE(lower.ids.empty());

    // With the winner gone, tie at 100 is next, still ahead of lower at 50.
    editor.RemoveSelectionHandler(first);
    EXPECT_EQ(editor.FindSelectionHandler(), &tie);
    // The handlers are destroyed before the scope is, so the editor must let go of them here or it
    // would keep pointers to dead objects.
    for (RecordingHandler* handler : {&refuses, &lower, &tie})
        editor.RemoveSelectionHandler(*handler);
    EXPECT_EQ(editor.FindSelectionHandler(), nullptr);
}

TEST(Editor, AGetCommandRefersToTheSendersVariableASetCommandHoldsACopy)
{
    EditorTestScope scope;
    Editor& editor = scope.GetEditor();
    RecordingHandler handler(100);
    editor.AddSelectionHandler(handler);

    Vector3 answer(1.0f, 2.0f, 3.0f);
    editor.SendGet("get position", answer);
    EXPECT_EQ(answer, Vector3(2.0f, 3.0f, 4.0f)) << "the handler wrote into the variable";

    // The handler adds one to this vector as well, but it works on the Variant's copy, so the
    // sender's value stays (5, 5, 5). The float sent next holds no Vector3 and is merely recorded.
    const Vector3 value(5.0f, 5.0f, 5.0f);
    editor.SendSet("set position", value);
    editor.SendSet("set rotation z", 0.5f);
    EXPECT_EQ(value, Vector3(5.0f, 5.0f, 5.0f));
    EXPECT_THAT(handler.referred, ElementsAre(true, false, false));
    EXPECT_THAT(handler.ids, ElementsAre(HandlerCommand("get position"), HandlerCommand("set position"),
                                         HandlerCommand("set rotation z")));
    editor.RemoveSelectionHandler(handler);
}

TEST(EditorSelectionList, ChangesAndItsFlagFromOneTable)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint32_t> start;
        // A plain function pointer, so the lambdas in the table can't capture and must work on the
        // list they are given.
        void (*change)(EditorSelectionList&);
        std::vector<std::uint32_t> entries;
        // The flag is cleared just before the change, so this tells of that one change and not of
        // the setup.
        bool changed;
    };
    // Note the uneven pair: adding an id that is already there leaves the flag down, while
    // removing one that isn't there raises it although the entries stay the same.
    const Case cases[] = {
        {"add a new id", {1}, [](EditorSelectionList& l) { l.Add(EditorObjectId(2)); }, {1, 2}, true},
        {"add an id twice", {1}, [](EditorSelectionList& l) { l.Add(EditorObjectId(1)); }, {1}, false},
        {"remove keeps the order", {1, 2, 3}, [](EditorSelectionList& l) { l.Remove(EditorObjectId(2)); }, {1, 3}, true},
        {"remove an id not selected", {1, 2}, [](EditorSelectionList& l) { l.Remove(EditorObjectId(9)); }, {1, 2}, true},
        {"clear", {1, 2}, [](EditorSelectionList& l) { l.Clear(); }, {}, true},
        {"assign to itself", {1, 2},
         [](EditorSelectionList& l) {
             // Going through a second name keeps the self-assignment from drawing a compiler
             // warning.
             EditorSelectionList& self = l;
             l = self;
         },
         {1, 2}, false},
        {"assign another list", {1},
         [](EditorSelectionList& l) {
             EditorSelectionList other;
             other.Add(EditorObjectId(4));
             other.Add(EditorObjectId(5));
             // With the source's flag down, the raised flag expected afterwards has to come from
             // the assignment itself and can't have been copied along.
             other.ClearChanged();
             l = other;
         },
         {4, 5}, true},
    };
    for (const Case& c : cases)
    {
        EditorSelectionList list;
        EXPECT_TRUE(list.IsChanged()) << "set at construction";
        for (std::uint32_t id : c.start)
            list.Add(EditorObjectId(id));
        // Construction and the adds above raise the flag, so without this the rows that expect
        // false would fail.
        list.ClearChanged();
        c.change(list);
        std::vector<std::uint32_t> entries;
        for (EditorObjectId id : list.GetObjects())
            entries.push_back(id.Get());
        EXPECT_EQ(entries, c.entries) << c.name;
        EXPECT_EQ(list.IsChanged(), c.changed) << c.name;
    }
}

TEST(EditorSelectionList, CountClassContainsAndGuardedElementAccess)
{
    EditorSelectionList list;
    const EditorSelectionList::CountClass expected[] = {
        EditorSelectionList::COUNT_NONE, EditorSelectionList::COUNT_ONE, EditorSelectionList::COUNT_MANY,
        EditorSelectionList::COUNT_MANY, EditorSelectionList::COUNT_MANY, EditorSelectionList::COUNT_MANY};
    // The class is checked before each add, so expected is indexed by the number of entries
    // already there. The loop leaves six ids, 10 to 15, which the checks below rely on.
    for (std::uint32_t count = 0; count <= 5; ++count)
    {
        EXPECT_EQ(list.GetCountClass(), expected[count]) << count << " entries";
        list.Add(EditorObjectId(10 + count));
    }
    // Compares with the plain number, so renumbering the enumerators would show up here.
    EXPECT_EQ(list.GetCountClass(), 2) << "five entries";
    EXPECT_TRUE(list.Contains(EditorObjectId(12)));
    EXPECT_FALSE(list.Contains(EditorObjectId(99)));
    EXPECT_EQ(list.Get(5), EditorObjectId(15));

    CapturedLog log;
    // With six entries, index 5 is the last good one. From 6 on, Get answers a default id and logs
    // one message for each bad read instead of reading past the end.
    EXPECT_EQ(list.Get(6), EditorObjectId()) << "one past the last";
    EXPECT_EQ(list.Get(1000), EditorObjectId());
    EXPECT_THAT(log.Messages(), ElementsAre("EditorSelectionList::Get: index 6 is not below the 6 selected objects!\n",
                                            "EditorSelectionList::Get: index 1000 is not below the 6 selected objects!\n"));
}
} // namespace
