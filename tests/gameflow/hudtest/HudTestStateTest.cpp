/*
 * Brings the HUD test state up through a game-state stack and checks what it makes of its test
 * file: controls with Flash movies, their variables and functions, the overlay text and the
 * reaction to input. A test calls Push to get the running state, then changes it through Edit,
 * movie callbacks or scripted input values, and steps time by calling Update itself. A queued push
 * or pop takes effect when ProcessCommands runs, while PopAllNow acts at once. The cast manager,
 * hotspots, cursor and name counters are shared by the whole program, so the fixture sets or
 * restores them around each test.
 */
#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "data/files/File.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/memory/Memory.h"
#include "gameflow/hudtest/HudTestControl.h"
#include "gameflow/hudtest/HudTestState.h"
#include "input/mappers/GameInputIds.h"
#include "scene/cameras/SceneGameStateCameras.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/gameflow/GameFlowTestInput.h"
#include "tests/render/immediate/ImmediateDrawingScope.h"
#include "tests/support/CapturedLog.h"
#include "tests/ui/base/SampleInterfaceFiles.h"
#include "tests/ui/flash/FlashFixture.h"
#include "tools/sampledata/TestData.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The HUD test state over the sample data's HUD movies and test file, pushed on a stack of the test's
// own with the scene's cameras, the immediate drawing for its overlay and a scripted input mapper; the
// counters of new names, the hotspots and the cursor are restored.
class HudTestStateTest : public FlashFixture
{
protected:
    // The movies and the test file must be in the scratch folder before Push, because the state
    // builds its controls from them. The counters start afresh so that generated names such as
    // "Var_8" do not depend on the tests run before.
    HudTestStateTest()
    {
        CopySampleFile(m_folder, "Common/Gui/hud/HudPlayerLeft.swf");
        CopySampleFile(m_folder, "Common/Gui/hud/HudAngle.swf");
        m_folder.WriteFile("Common/TestData/HudTestState.xml", TestData::HUD_TEST_CONTROLS);
        CastManager::SetInstance(m_casts.get());
        HudTestControl::ResetNameCounters();
        m_stack->SetCameras(&m_cameras);
    }
    // The stack goes first: a state still on it removes its cast as it leaves, and needs the cast
    // manager for that.
    ~HudTestStateTest() override
    {
        m_stack.reset();
        m_casts.reset();
        CastManager::SetInstance(nullptr);
        RestoreHotspotsAndCursor();
        HudTestControl::ResetNameCounters();
    }

    // Queues the request, runs the queue with a zero time step so that no time has passed for the
    // state, and takes the topmost state. The cast is unchecked, so the name in the request must
    // be the one that yields a HudTestState.
    HudTestState& Push()
    {
        m_stack->QueuePush(new GameStateParameters("HudTestState"));
        m_stack->ProcessCommands(0.0f);
        m_stack->ProcessCommands(0.0f);
        return static_cast<HudTestState&>(*m_stack->GetState(m_stack->GetStateCount() - 1));
    }

    // The object's values read from "<Section id="Object">" + xml, as an edit in the editor view would
    // change them.
    static void Edit(Object& object, const std::string& xml)
    {
        // The text is a named local declared before the file and the reader, so the memory they
        // read from outlives them both.
        std::string text = "<Root><Section id=\"Object\">" + xml + "</Section></Root>";
        File file;
        file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false);
        XmlSerializerToObject reader(file, Memory::DefaultHeapId);
        reader.BeginSection("Object");
        // Takes the same path as loading. The fragment names just the values to change, and the
        // tests rely on the others staying as they were.
        object.Serialize(reader);
        reader.EndSection();
    }

    // Reads a number back from the movie itself, not from the control's copy. The start value of
    // -1 shows up in the comparison if the movie has no such number to give.
    static std::int32_t MovieInt(const HudTestControl& control, const char* name)
    {
        std::int32_t value = -1;
        control.GetMovie()->GetInt(name, value);
        return value;
    }

    ImmediateDrawingScope m_drawing;
    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    std::unique_ptr<CastManager> m_casts = std::make_unique<CastManager>();
    GameFlowTestInput m_input;
    SceneGameStateCameras m_cameras;
    // Declared after the cameras and the input, so those outlive the stack that uses them.
    std::unique_ptr<GameStateStack> m_stack = std::make_unique<GameStateStack>();
};
} // namespace

// The values must reach the movies during start-up: the test reads them back without having called
// Update.
TEST_F(HudTestStateTest, TheControlsComeFromTheTestFileAndSendTheirValues)
{
    HudTestState& state = Push();
    ASSERT_EQ(state.GetControls().size(), 2u);
    const HudTestControl& player = *state.GetControls()[0];
    EXPECT_EQ(player.GetName(), String("HudPlayerLeft.swf"));
    ASSERT_NE(player.GetMovie(), nullptr);
    ASSERT_EQ(player.GetVariables().size(), 6u);
    EXPECT_EQ(player.GetVariables()[0]->GetName(), String("active"));
    EXPECT_TRUE(player.GetVariables()[5]->GetValues().empty()) << "type 0 has no value";
    EXPECT_EQ(MovieInt(player, "points"), 12);
    bool active = false;
    // The variable starts as false, so a true can only have come from the movie.
    player.GetMovie()->GetBool("active", active);
    EXPECT_TRUE(active);
    ASSERT_EQ(player.GetFunctions().size(), 2u);
    EXPECT_EQ(player.GetFunctions()[1]->name, String("highlightSideText"));
    EXPECT_EQ(player.GetMovie()->GetMovie()->GetDrawOrder(), 5);
    const HudTestControl& angle = *state.GetControls()[1];
    ASSERT_EQ(angle.GetVariables().size(), 2u);
    EXPECT_EQ(angle.GetVariables()[1]->GetValues().size(), 3u) << "the array's three elements";
    EXPECT_EQ(FlashFile::GetClearColour().GetPacked(), 0u) << "the Flash pass leaves the background";
    EXPECT_EQ(state.GetCamera()->GetFar(), HudTestState::FAR_PLANE);

    // The cast is looked up straight after the pop, so leaving the state must remove it then and
    // not in a later frame.
    m_stack->PopAllNow();
    EXPECT_EQ(m_casts->FindCast("HudTestState"), nullptr);
}

// The edits build on each other: each starts from the variables the one before it left, so their
// order matters.
TEST_F(HudTestStateTest, EditingCountsAndTypesReshapesTheVariables)
{
    HudTestState& state = Push();
    HudTestControl& control = *state.GetControls()[1];
    CapturedLog log;

    // One more than the two variables from the file: the existing ones stay in place and the new
    // one is added at the end.
    Edit(control, R"(<Section id="Variables"><UInt32 id="Variable Count" val="3"/></Section>)");
    ASSERT_EQ(control.GetVariables().size(), 3u);
    // The first control's six variables and this one's two used up the numbers 0 to 7, although
    // the file gives them other names.
    EXPECT_EQ(control.GetVariables()[2]->GetName(), String("Var_8")) << "one counter for all controls (eight so far)";
    Edit(control, R"(<Section id="Variables"><UInt32 id="Variable Count" val="1"/></Section>)");
    ASSERT_EQ(control.GetVariables().size(), 1u);
    EXPECT_EQ(control.GetVariables()[0]->GetName(), String("angle")) << "the last two go";
    Edit(control, R"(<Section id="Variables"><UInt32 id="Variable Count" val="5000"/></Section>)");
    EXPECT_EQ(control.GetVariables().size(), 1u) << "a count beyond the bound is refused";
    EXPECT_TRUE(log.Contains("HudTestControl: 'Variable Count' 5000 is more than 1000; keeping 1"));

    // A new type replaces the value: the variable now holds one unsigned number, starting at 0.
    Edit(control, R"(<Section id="Variables"><Section id="Variable 0"><Int32 id="Type" val="3"/></Section></Section>)");
    // This reference is used until the end of the variable edits, so none of them may lower the
    // variable count, which would drop the object.
    const HudTestControl::ControlVariable& variable = *control.GetVariables()[0];
    ASSERT_EQ(variable.GetValues().size(), 1u);
    EXPECT_TRUE(variable.GetValues()[0].Holds<std::uint32_t>());
    EXPECT_EQ(*static_cast<const std::uint32_t*>(variable.GetValues()[0].GetValue()), 0u);

    // One read both turns the variable into an array and fills its first element. That works
    // because the variable has its new shape by the time the section carrying its name is read.
    Edit(control, R"(<Section id="Variables"><Section id="Variable 0"><Bool id="Array?" val="1"/></Section></Section>)"
                  R"(<Section id="angle"><UInt32 id="Element 0" val="7"/></Section>)");
    ASSERT_EQ(variable.GetValues().size(), 1u);
    EXPECT_EQ(*static_cast<const std::uint32_t*>(variable.GetValues()[0].GetValue()), 7u) << "shown as element 0";

    // The element count of 2 in the same edit must not bring values back for a type that has none.
    Edit(control, R"(<Section id="Variables"><Section id="Variable 0"><Int32 id="Type" val="9"/></Section></Section>)"
                  R"(<Section id="angle"><UInt32 id="Element Count" val="2"/></Section>)");
    EXPECT_TRUE(variable.GetValues().empty()) << "a type the control does not know has no value, as type 0";

    Edit(control, R"(<Section id="Functions"><UInt32 id="Function Count" val="3"/></Section>)");
    // The first control took the numbers 0 and 1, and the three functions here take 2, 3 and 4.
    EXPECT_EQ(control.GetFunctions().back()->name, String("Func_4")) << "after the first control's two";
    CapturedLog fired;
    control.FireCallback(*control.GetFunctions().back());
    EXPECT_TRUE(fired.Contains("Firing flash callback 'Func_4' on 'HudAngle.swf' ('[CP]/Gui/hud/HudAngle.swf')"));
    // Goes the other way from FireCallback: here the movie reports to the control.
    control.GetMovie()->OnFlashCallback("pressed");
    EXPECT_TRUE(fired.Contains("UI Element '[CP]/Gui/hud/HudAngle.swf' fired flash callback 'pressed'."))
        << "the movie's own path names it";
}

// The editor view offers the cursor types, the variable types and the movies to choose from.
TEST_F(HudTestStateTest, TheEditorViewOffersTheCursorTypesTheVariableTypesAndTheMovies)
{
    HudTestState& state = Push();
    // The calls between the value before and the value: the hint that describes the value.
    const auto hintOf = [](const std::vector<std::string>& calls, const std::string& before, const std::string& value) {
        const auto starts = [](const std::string& prefix) {
            // The prefix is captured by copy, because the returned lambda is used after this call
            // has ended. Searching from position 0 and comparing with 0 accepts a match at the
            // very start only.
            return [prefix](const std::string& call) { return call.rfind(prefix, 0) == 0; };
        };
        const auto from = std::find_if(calls.begin(), calls.end(), starts(before));
        const auto to = std::find_if(from, calls.end(), starts(value));
        // from + 1 leaves out the earlier value itself. If either value was never recorded, the
        // search ends at calls.end() and the list is empty, so the matcher fails and nothing past
        // the end is read.
        return to == calls.end() ? std::vector<std::string>() : std::vector<std::string>(from + 1, to);
    };
    RecordingSerializer settings;
    state.GetSettings().Serialize(settings);
    EXPECT_THAT(hintOf(settings.calls, "Bool Show Cursor=", "S32 Cursor Type="),
                testing::IsSupersetOf({"String Key=Default Hand", "String Value=0", "String Key=Crosshair", "String Value=3"}));

    HudTestControl& control = *state.GetControls()[1];
    RecordingSerializer view;
    control.Serialize(view);
    // "Begin" matches the first section opened, so the range runs from there to the file name and
    // holds the hint for choosing a movie.
    EXPECT_THAT(hintOf(view.calls, "Begin", "String Flash file="),
                testing::IsSupersetOf({"String Shortcut=[CP]/", "String Filter=*.swf"}));
    EXPECT_THAT(hintOf(view.calls, "Bool Array?=", "S32 Type="),
                testing::IsSupersetOf({"String Key=U32 (uint)", "String Value=3", "String Key=Text (UTF)", "String Value=6"}));
}

TEST_F(HudTestStateTest, CallbackLinesFadeInTheirFifthSecondAndGoAfterFive)
{
    HudTestState& state = Push();
    HudTestControl& control = *state.GetControls()[1];
    // Builds the overlay anew on each call and keeps copies of the callback lines, so lines
    // fetched earlier do not change with later updates.
    const auto callbackLines = [&] {
        std::vector<HudTestState::OverlayLine> lines;
        for (const HudTestState::OverlayLine& line : state.BuildOverlay())
            if (line.text.StartsWith("CB: "))
                lines.push_back(line);
        return lines;
    };
    control.GetMovie()->OnFlashCallback("pressed");
    state.Update(4.5f, true);
    std::vector<HudTestState::OverlayLine> lines = callbackLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, String("CB: 'pressed', 4.500000 seconds ago."));
    // Halfway through the fifth second half the opacity is left: 0.5 * 255 = 127.5, cut to 127.
    EXPECT_EQ(lines[0].colour.GetAlpha(), 127);
    control.GetMovie()->OnFlashCallback("again");
    // The ages are now 5.5 and 1.0 seconds.
    state.Update(1.0f, true);
    lines = callbackLines();
    ASSERT_EQ(lines.size(), 1u) << "the first is older than 5 s";
    EXPECT_EQ(control.GetFiredCallbacks().size(), 2u) << "kept while a newer one shows";
    // The newer callback is now 6 seconds old. With none left to show, the whole record is
    // emptied, not just hidden.
    state.Update(5.0f, true);
    EXPECT_TRUE(callbackLines().empty());
    EXPECT_TRUE(control.GetFiredCallbacks().empty());

    // The common callbacks are only recorded when they are not suppressed.
    control.GetMovie()->OnFlashCallback("playOnOverSfx");
    EXPECT_TRUE(control.GetFiredCallbacks().empty());
}

TEST_F(HudTestStateTest, TheOverlayDescribesEveryMovie)
{
    HudTestState& state = Push();
    std::vector<std::string> texts;
    std::vector<float> ys;
    for (const HudTestState::OverlayLine& line : state.BuildOverlay())
    {
        texts.emplace_back(line.text.GetCString());
        ys.push_back(line.y);
    }
    // Stops the test before the fixed indices 0 to 3 below could run past the end.
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], "HudPlayerLeft.swf ([CP]/Gui/hud/HudPlayerLeft.swf)");
    EXPECT_EQ(texts[1], "Visible, Running");
    EXPECT_EQ(texts[2], "W: 0, H: 0, X: 0, Y: 0, Z: 5");
    EXPECT_EQ(texts[3].rfind("Width: ", 0), 0u);
    EXPECT_EQ(ys[0], 10.0f);
    // Lines are 14 apart, starting at 10.
    EXPECT_EQ(ys[1], 24.0f);
    // If the text is missing, find returns the end and this index equals the size, which the next
    // check catches.
    const std::size_t second = static_cast<std::size_t>(
        std::find(texts.begin(), texts.end(), "HudAngle.swf ([CP]/Gui/hud/HudAngle.swf)") - texts.begin());
    ASSERT_LT(second, texts.size());
    // At index 6, for example, the line would stand at 10 + 84 + 5 = 99.
    EXPECT_EQ(ys[second], 10.0f + 14.0f * static_cast<float>(second) + 5.0f) << "5 more between controls";
    // 255 * 0.85 = 216.75, cut to 216.
    EXPECT_EQ(state.GetFontColour(1).GetRed(), static_cast<std::uint8_t>(255.0f * 0.85f));

    // Drops the calls made so far, so the comparison below sees this one Render alone.
    D3D9StandIn::GetCallLog().Clear();
    {
        DeviceLock lock;
        state.Render();
    }
    // Comparing the whole list also proves that the frame clears once. The flags 7 are target,
    // depth and stencil together.
    EXPECT_EQ(D3D9StandIn::GetCallLog().GetCalls("IDirect3DDevice9::Clear"),
              std::vector<std::string>{"IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFF204080, 1, 0)"})
        << "the background (32, 64, 128)";
}

TEST_F(HudTestStateTest, TheBackActionPopsItAndTheFirstDirectionPicksTheNearestHotspot)
{
    HudTestState& state = Push();
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.AddHotspot({100, 100, true});
    hotspots.AddHotspot({600, 300, true});
    // A movement other than zero makes the pointer take the absolute position given with it.
    m_input.values[GameInputIds::POINTER_DELTA_X] = 3.0f;
    m_input.values[GameInputIds::POINTER_X] = 550.0f;
    m_input.values[GameInputIds::POINTER_Y] = 280.0f;
    state.Update(0.0f, true);
    EXPECT_EQ(state.GetPointerX(), 550);
    // Following the pointer selects nothing, even this close to the second hotspot.
    EXPECT_EQ(hotspots.GetSelectedIndex(), HotspotManager::NO_SELECTION);

    // The movement must go, or the pointer would still follow it in the next update.
    m_input.values.clear();
    m_input.values[GameInputIds::MENU_UP] = 1.0f;
    state.Update(0.0f, true);
    // From (550, 280) the second hotspot is about 54 away and the first about 492. The first lies
    // higher up, so a real move up would have picked that one.
    EXPECT_EQ(hotspots.GetSelectedIndex(), 1) << "the nearest, not a move up";
    EXPECT_EQ(state.GetPointerX(), 600);

    m_input.values.clear();
    m_input.values[GameInputIds::ALIAS_BACK] = 1.0f;
    state.Update(0.0f, false);
    m_stack->ProcessCommands(0.0f);
    EXPECT_EQ(m_stack->GetStateCount(), 1u) << "covered, it does not react";
    // The back input is still set, so the flag for being on top is all that differs from the
    // update before.
    state.Update(0.0f, true);
    m_stack->ProcessCommands(0.0f);
    EXPECT_EQ(m_stack->GetStateCount(), 0u);
}

// The developer may remove the casts in the editor view while the state runs: leaving it then finds
// nothing to remove and touches no freed cast.
TEST_F(HudTestStateTest, LeavingAfterTheCastsWereRemovedInTheEditor)
{
    HudTestState& state = Push();
    m_casts->RemoveCast(String("HudTestState"));
    EXPECT_TRUE(state.GetControls().empty());
    m_stack->PopAllNow();
    // Leaving must not create the cast again either.
    EXPECT_EQ(m_casts->FindCast("HudTestState"), nullptr);
    EXPECT_EQ(m_casts->GetRootCastCount(), 0);
}

// A state takes away only the cast it made: one that never started leaves a cast of that name alone.
TEST_F(HudTestStateTest, LeavingRemovesOnlyTheCastItHolds)
{
    // The test makes this cast itself, so the state below has no claim to it although the name is
    // the same.
    m_casts->GetOrCreateCast(String(HudTestState::SETTINGS_CAST), 1);
    HudTestState neverStarted;
    neverStarted.Shutdown();
    EXPECT_NE(m_casts->FindCast(HudTestState::SETTINGS_CAST), nullptr);
}
