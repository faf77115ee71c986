/*
 * Checks the undo manager's two lists and the commands that change positions and selections.
 * Journal commands record what the manager calls and when it deletes them, which makes the order
 * of calls and the ownership visible. The real commands are then run against an editor scope,
 * where the position change reaches its object through a selection handler. The manager is a
 * singleton shared by the tests, so commands left in it outlast the code that pushed them.
 */
#include "editor/components/EditorValueComponents.h"
#include "editor/selection/SelectionHandlerSingleObject.h"
#include "editor/undo/UndoManager.h"
#include "editor/undo/UndoPositionChange.h"
#include "editor/undo/UndoSelectionChange.h"
#include "foundation/text/String.h"
#include "tests/editor/EditorTestScope.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A change that writes what is done to it, and its deletion, into a shared journal.
class JournalCommand : public UndoCommand
{
public:
    // Keeps a reference to the journal, which must therefore outlive the command: even the
    // destructor writes to it.
    JournalCommand(std::string name, std::vector<std::string>& journal) : m_name(std::move(name)), m_journal(journal) {}
    ~JournalCommand() override { m_journal.push_back("delete " + m_name); }

    void Undo() override { m_journal.push_back("undo " + m_name); }
    void Redo() override { m_journal.push_back("redo " + m_name); }
    void Reapply() override { m_journal.push_back("reapply " + m_name); }
    // Overwrites the caller's text and returns that same object; brief and long forms are alike
    // here.
    const String& Describe(String& text, bool) override { return text = m_name.c_str(); }

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

// One text serves all the commands, so each description is copied into a std::string before the
// next call overwrites it.
std::vector<std::string> Names(const UndoManager::CommandList& commands)
{
    std::vector<std::string> names;
    String text;
    for (const auto& command : commands)
        names.push_back(command->Describe(text, true).GetCString());
    return names;
}

TEST(UndoManager, ListSequencesFromOneTable)
{
    struct Case
    {
        // Steps: "+X" pushes X, "u" undoes, "r" redoes, "a" reapplies the last, "c" clears.
        std::vector<std::string> steps;
        std::vector<std::string> undo;
        std::vector<std::string> redo;
        std::vector<std::string> journal;
    };
    // Pushing leaves no journal entry, so it does not run the command. A push after undos deletes
    // the redo list, as in the fourth row: A and B are undone, then C arrives and both are
    // deleted. Reapplying takes the newest command still in the undo list and leaves the lists
    // alone. In the last row clearing deletes B and A, newest first, and then the undone C.
    const Case cases[] = {
        {{"u", "r", "a"}, {}, {}, {}},
        {{"+A", "+B", "u", "u", "r"}, {"A"}, {"B"}, {"undo B", "undo A", "redo A"}},
        {{"+A", "u", "+C"}, {"C"}, {}, {"undo A", "delete A"}},
        {{"+A", "+B", "u", "u", "+C"}, {"C"}, {}, {"undo B", "undo A", "delete A", "delete B"}},
        {{"+A", "+B", "a", "u", "a"}, {"A"}, {"B"}, {"reapply B", "undo B", "reapply A"}},
        {{"+A", "+B", "+C", "u", "c"}, {}, {}, {"undo C", "delete B", "delete A", "delete C"}},
    };
    UndoManager& manager = *UndoManager::GetInstance();
    for (const Case& c : cases)
    {
        std::vector<std::string> journal;
        for (const std::string& step : c.steps)
        {
            if (step[0] == '+')
                manager.Push(std::make_unique<JournalCommand>(step.substr(1), journal));
            else if (step == "u")
                manager.Undo();
            else if (step == "r")
                manager.Redo();
            else if (step == "a")
                manager.ReapplyLast();
            else
                manager.Clear();
        }
        const std::string name = ::testing::PrintToString(c.steps);
        EXPECT_EQ(Names(manager.GetUndoList()), c.undo) << name;
        EXPECT_EQ(Names(manager.GetRedoList()), c.redo) << name;
        EXPECT_EQ(journal, c.journal) << name;
        // Must come after the checks, as it adds deletions to the journal, and before the journal
        // goes out of scope, as the remaining commands still refer to it.
        manager.Clear();
    }
}

class UndoCommandTest : public ::testing::Test
{
protected:
    UndoCommandTest()
    {
        m_scope.Register(m_position);
        m_scope.GetEditor().GetSelection().Add(EditorObjectId(7));
        m_scope.GetEditor().AddSelectionHandler(m_handler);
    }
    // The handler is destroyed before the scope, being declared after it, so it has to be detached
    // here while both exist.
    ~UndoCommandTest() override { m_scope.GetEditor().RemoveSelectionHandler(m_handler); }

    EditorTestScope m_scope;
    EditorPosition3D m_position{EditorObjectId(7)};
    SelectionHandlerSingleObject m_handler;
};

TEST_F(UndoCommandTest, APositionChangeSetsFromOrToAndReappliesItsDifference)
{
    UndoManager& manager = *UndoManager::GetInstance();
    // The position is set by hand because pushing only stores the change.
    m_position.Set(Vector3(1, 2, 3));
    manager.Push(std::make_unique<UndoPositionChange>(Vector3(0, 0, 0), Vector3(1, 2, 3)));
    manager.Undo();
    EXPECT_EQ(m_position.Get(), Vector3(0, 0, 0));
    manager.Redo();
    EXPECT_EQ(m_position.Get(), Vector3(1, 2, 3));
    // Adds the difference between the two ends, (1, 2, 3), to the current position, which gives
    // (2, 4, 6) rather than the stored end again.
    manager.ReapplyLast();
    EXPECT_EQ(m_position.Get(), Vector3(2, 4, 6));
}

TEST_F(UndoCommandTest, ASelectionChangeGivesTheEditorEitherSelection)
{
    EditorSelectionList before;
    before.Add(EditorObjectId(1));
    // A copy, so the objects added below do not reach the first list.
    EditorSelectionList after = before;
    after.Add(EditorObjectId(2));
    after.Add(EditorObjectId(3));
    UndoSelectionChange change(before, after);
    EditorSelectionList& selection = m_scope.GetEditor().GetSelection();

    // Resets the flag that the fixture's Add may have set, so that a set flag afterwards is due to
    // the undo.
    selection.ClearChanged();
    change.Undo();
    EXPECT_THAT(selection.GetObjects(), ElementsAre(EditorObjectId(1)));
    EXPECT_TRUE(selection.IsChanged());
    change.Redo();
    EXPECT_THAT(selection.GetObjects(), ElementsAre(EditorObjectId(1), EditorObjectId(2), EditorObjectId(3)));
}

TEST(UndoCommandDescriptions, BriefAndLongForms)
{
    EditorSelectionList one;
    one.Add(EditorObjectId(1));
    EditorSelectionList three = one;
    three.Add(EditorObjectId(2));
    three.Add(EditorObjectId(3));
    UndoPositionChange move(Vector3(0, 0, 0), Vector3(1, 2, 3));
    UndoSelectionChange select(one, three);
    // Shared by all four calls, so each description must replace the previous one rather than
    // append to it.
    String text;
    EXPECT_STREQ(move.Describe(text, true).GetCString(), "UndoPositionChange");
    EXPECT_STREQ(move.Describe(text, false).GetCString(), "UndoPositionChange:\n"
                                                          "    from x = 0.000000 y = 0.000000 z = 0.000000\n"
                                                          "    to   x = 1.000000 y = 2.000000 z = 3.000000");
    EXPECT_STREQ(select.Describe(text, true).GetCString(), "UndoSelectionChange");
    EXPECT_STREQ(select.Describe(text, false).GetCString(), "UndoSelectionChange: 1 to 3 objects selected");
}

// Unlike the fixture above, this scope gets a position component but no selection handler, and the
// change is called directly instead of being pushed.
TEST(UndoCommandDescriptions, WithoutAServingHandlerUndoChangesNothing)
{
    EditorTestScope scope;
    EditorPosition3D position{EditorObjectId(7)};
    scope.Register(position);
    position.Set(Vector3(5, 5, 5));
    UndoPositionChange move(Vector3(0, 0, 0), Vector3(5, 5, 5));
    move.Undo();
    move.Reapply();
    EXPECT_EQ(position.Get(), Vector3(5, 5, 5)) << "no handler is attached";
    EXPECT_THAT(UndoManager::GetInstance()->GetUndoList(), IsEmpty());
}
} // namespace
