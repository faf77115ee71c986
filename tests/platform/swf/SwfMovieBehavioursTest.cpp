// Movie behaviours: the dispatcher on the stand-in's tick hook gives each player of a movie that names
// its script a behaviour of its own, which sees the game's writes and calls since its last tick and
// answers with variables and callbacks.
#include "platform/swf/SwfMovieBehaviours.h"

#include "platform/swf/Swf.h"
#include "platform/swf/SwfValues.h"
#include "platform/windows/ManualClock.h"
#include "tests/platform/swf/SwfMallocAllocator.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace
{
// A board that echoes the game's choice: when "lock" was called, it sets "locked.index" to "choice" and
// fires "locked:<choice>"; it counts its ticks in "ticks".
class BoardEchoBehaviour final : public SwfMovieBehaviour
{
public:
    void Tick(SwfMovieScript& movie) override
    {
        ++m_ticks;
        movie.SetS32("ticks", m_ticks);
        if (movie.WasCalled("lock"))
        {
            const std::string choice = movie.Get("choice");
            movie.SetS32("locked.index", std::stoi(choice));
            movie.Fire("locked:" + choice);
        }
    }

private:
    std::int32_t m_ticks = 0;
};

const SwfMovieBehaviourRegistration boardEchoRegistration(
    "BoardEcho", [] { return std::unique_ptr<SwfMovieBehaviour>(new BoardEchoBehaviour()); });

// Counts the behaviours alive.
std::int32_t s_livingBehaviours = 0;
class LivingBehaviour final : public SwfMovieBehaviour
{
public:
    LivingBehaviour() { ++s_livingBehaviours; }
    ~LivingBehaviour() override { --s_livingBehaviours; }
    void Tick(SwfMovieScript&) override {}
};

const SwfMovieBehaviourRegistration livingRegistration(
    "Living", [] { return std::unique_ptr<SwfMovieBehaviour>(new LivingBehaviour()); });

std::vector<std::string> s_behaviourCallbacks;

class SwfMovieBehavioursTest : public ::testing::Test
{
protected:
    SwfMovieBehavioursTest()
    {
        SwfStandIn::Restore();
        const SwfAllocator allocator = SwfMallocAllocator();
        EXPECT_EQ(SwfInit(&allocator), SWF_OK);
        s_behaviourCallbacks.clear();
        SwfSetAS3ExternalFunctionCallbackUTF8([](SwfPlayer*, const SwfExternalCallUTF8* call) {
            s_behaviourCallbacks.emplace_back(call->name, call->nameLength);
            return true;
        });
        SwfMovieBehaviours::Install();
    }
    ~SwfMovieBehavioursTest() override
    {
        SwfMovieBehaviours::Remove();
        for (SwfPlayer* player : m_players)
            SwfPlayerDestroy(player);
        EXPECT_EQ(SwfShutdown(), SWF_OK);
        SwfStandIn::Restore();
    }

    SwfPlayer* Start(const char* declaration)
    {
        SwfMovieSettings settings;
        settings.frameRate = 60.0f;
        const std::vector<std::uint8_t> bytes = SwfMovieWriter::Write(settings, declaration);
        std::int32_t error = -1;
        char message[256];
        SwfPlayer* player =
            SwfPlayerCreateFromMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), 0, &error, message, sizeof(message));
        EXPECT_EQ(error, SWF_OK) << message;
        EXPECT_EQ(SwfPlayerInitializeAndTickRS(player), SWF_OK);
        EXPECT_EQ(SwfPlayerPlay(player), SWF_OK);
        m_players.push_back(player);
        return player;
    }

    static std::string Variable(SwfPlayer* player, const std::string& path)
    {
        const SwfVariables variables = SwfStandIn::GetVariables(player);
        const auto found = variables.find(path);
        return found != variables.end() ? found->second : std::string();
    }

    static void Call(SwfPlayer* player, const char* name)
    {
        const SwfFastName fastName = SwfPlayerCreateFastNameUTF8(player, name, static_cast<std::uint32_t>(std::strlen(name)));
        EXPECT_EQ(SwfPlayerCallFunctionRS(player, nullptr, fastName, 0, nullptr), SWF_OK);
    }

    // A click (press and release) at the place, then a tick.
    static void ClickAndTick(SwfPlayer* player, std::int32_t x, std::int32_t y)
    {
        SwfEvent event;
        SwfMakeEventMouseMove(&event, x, y);
        EXPECT_EQ(SwfPlayerDispatchEventRS(player, &event, nullptr), SWF_OK);
        SwfMakeEventMouseButton(&event, SWF_MOUSE_BUTTON_PRESS);
        EXPECT_EQ(SwfPlayerDispatchEventRS(player, &event, nullptr), SWF_OK);
        SwfMakeEventMouseButton(&event, SWF_MOUSE_BUTTON_RELEASE);
        EXPECT_EQ(SwfPlayerDispatchEventRS(player, &event, nullptr), SWF_OK);
        EXPECT_EQ(SwfPlayerTickRS(player), SWF_OK);
    }

    ManualClock m_clock;
    std::vector<SwfPlayer*> m_players;
};

constexpr const char* kBoardMovie = "swfdecl 1\nscript BoardEcho\nvar choice s32 0\nvar ticks s32 0\n"
                                    "var locked.index s32 -1\nfunction lock\n";
} // namespace

TEST_F(SwfMovieBehavioursTest, EachPlayerOfANamedScriptGetsItsOwnBehaviourThatAnswersWritesAndCalls)
{
    SwfPlayer* board = Start(kBoardMovie);
    SwfPlayer* other = Start(kBoardMovie);
    SwfPlayer* plain = Start("swfdecl 1\nvar ticks s32 0\nfunction lock\n");
    SwfPlayer* unknown = Start("swfdecl 1\nscript NobodysScript\nvar ticks s32 0\n");
    for (SwfPlayer* player : m_players)
        EXPECT_EQ(SwfPlayerTickRS(player), SWF_OK);
    EXPECT_EQ(Variable(board, "ticks"), "1");
    EXPECT_EQ(Variable(plain, "ticks"), "0") << "a movie without a script runs nothing";
    EXPECT_EQ(Variable(unknown, "ticks"), "0") << "a script without a behaviour runs nothing";

    // The game writes a choice and calls "lock" on one board between two ticks.
    const SwfValuePath* root = SwfPlayerRootPath(board);
    EXPECT_EQ(SwfValueSetS32RS(root, nullptr, "choice", 3), SWF_OK);
    Call(board, "lock");
    Call(plain, "lock");
    for (SwfPlayer* player : m_players)
        EXPECT_EQ(SwfPlayerTickRS(player), SWF_OK);
    EXPECT_EQ(Variable(board, "ticks"), "2");
    EXPECT_EQ(Variable(board, "locked.index"), "3");
    EXPECT_EQ(Variable(other, "locked.index"), "-1") << "the other board saw neither the write nor the call";
    EXPECT_EQ(s_behaviourCallbacks, std::vector<std::string>{"locked:3"});

    // A call is seen once: the next tick fires nothing more.
    EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
    EXPECT_EQ(s_behaviourCallbacks.size(), 1u);
    EXPECT_EQ(Variable(board, "ticks"), "3");
}

TEST_F(SwfMovieBehavioursTest, RemovingTheDispatcherStopsEveryBehaviour)
{
    SwfPlayer* board = Start(kBoardMovie);
    EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
    SwfMovieBehaviours::Remove();
    EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
    EXPECT_EQ(Variable(board, "ticks"), "1");
    EXPECT_NE(SwfMovieBehaviours::GetScriptNames().size(), 0u);
}

// A show makes and destroys movies all along: what the dispatcher keeps of a player goes with it.
TEST_F(SwfMovieBehavioursTest, ABehaviourEndsWithItsPlayer)
{
    SwfPlayer* kept = Start("swfdecl 1\nscript Living\nfunction lock\n");
    SwfPlayer* gone = Start("swfdecl 1\nscript Living\nfunction lock\n");
    for (SwfPlayer* player : m_players)
        EXPECT_EQ(SwfPlayerTickRS(player), SWF_OK);
    EXPECT_EQ(s_livingBehaviours, 2);
    SwfPlayerDestroy(gone);
    m_players.pop_back();
    EXPECT_EQ(s_livingBehaviours, 1);
    EXPECT_EQ(SwfPlayerTickRS(kept), SWF_OK);
    EXPECT_EQ(s_livingBehaviours, 1);
}

TEST_F(SwfMovieBehavioursTest, TheCheckAnswersBoardAnnouncesItsButtonsAndReportsClicksOnOpenAnswersOnly)
{
    SwfPlayer* board = Start("swfdecl 1\nscript HudCheckAnswers\nvar visibleAnswers s32 15\narray answerState s32 15\n");
    EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
    ASSERT_EQ(s_behaviourCallbacks.size(), 15u);
    EXPECT_EQ(s_behaviourCallbacks.front(), "RegisterHotspot:280;216");
    EXPECT_EQ(s_behaviourCallbacks.back(), "RegisterHotspot:1000;504");
    s_behaviourCallbacks.clear();

    // Answer 4 (second row, middle column) is found: the movie locks it.
    SwfValuePath states;
    SwfValuePath element;
    SwfValuePathMakeNameRef(&states, SwfPlayerRootPath(board), "answerState");
    SwfValuePathMakeArrayRef(&element, &states, 4);
    EXPECT_EQ(SwfValueSetS32RS(&element, nullptr, nullptr, 1), SWF_OK);
    struct Click
    {
        std::int32_t x;
        std::int32_t y;
    };
    for (const Click& click : {Click{640, 290}, Click{300, 200}, Click{1100, 500}, Click{50, 300}, Click{640, 700}})
    {
        SwfEvent event;
        SwfMakeEventMouseMove(&event, click.x, click.y);
        EXPECT_EQ(SwfPlayerDispatchEventRS(board, &event, nullptr), SWF_OK);
        SwfMakeEventMouseButton(&event, SWF_MOUSE_BUTTON_PRESS);
        EXPECT_EQ(SwfPlayerDispatchEventRS(board, &event, nullptr), SWF_OK);
        SwfMakeEventMouseButton(&event, SWF_MOUSE_BUTTON_RELEASE);
        EXPECT_EQ(SwfPlayerDispatchEventRS(board, &event, nullptr), SWF_OK);
    }
    EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
    // The locked answer, a place beside the grid and one below it report nothing.
    EXPECT_EQ(s_behaviourCallbacks, (std::vector<std::string>{"triggerAnswer:0", "triggerAnswer:14"}));
}

// The minigame selection's board: a click (a release where the pointer was last moved, in display
// pixels the behaviour maps to the movie's 1280 x 720) on an available minigame's tile shows and starts
// it; other clicks do nothing.
TEST_F(SwfMovieBehavioursTest, AClickOnAnAvailableMinigamesTileStartsIt)
{
    struct Case
    {
        const char* what;
        std::int32_t x;
        std::int32_t y;
        bool popupOpen;
        std::int32_t selected; // -1: nothing started
    };
    // The display is half the movie's size: tile 3 (840, 110) is at (420, 55), tile 23 (840, 550) at
    // (420, 275); tile 4 is locked.
    const Case cases[] = {
        {"tile 3", 420, 55, false, 3},
        {"tile 3's corner", 420 + 45, 55 + 25, false, 3},
        {"tile 23", 420, 275, false, 23},
        {"a locked tile", 520, 55, false, -1},
        {"between two tiles", 470, 55, false, -1},
        {"below the board", 420, 330, false, -1},
        {"tile 3 behind the open popup", 420, 55, true, -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        SwfPlayer* board = Start("swfdecl 1\nscript MinigameSelection\narray mgStates bool 25 true true true true false\n"
                                 "var selectedMinigame s32 0\nvar popup.visible bool false\n");
        for (std::int32_t minigame = 5; minigame < 25; ++minigame)
            SwfValueSetBooleanRS(SwfPlayerRootPath(board), nullptr, ("mgStates[" + std::to_string(minigame) + "]").c_str(), 1);
        SwfValueSetBooleanRS(SwfPlayerRootPath(board), nullptr, "popup.visible", test.popupOpen ? 1 : 0);
        EXPECT_EQ(SwfPlayerSetDisplaySize(board, 640, 360), SWF_OK);
        EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
        s_behaviourCallbacks.clear();
        SwfEvent event;
        SwfMakeEventMouseMove(&event, test.x, test.y);
        EXPECT_EQ(SwfPlayerDispatchEventRS(board, &event, nullptr), SWF_OK);
        SwfMakeEventMouseButton(&event, SWF_MOUSE_BUTTON_PRESS);
        EXPECT_EQ(SwfPlayerDispatchEventRS(board, &event, nullptr), SWF_OK);
        EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
        EXPECT_TRUE(s_behaviourCallbacks.empty()) << "a press alone is no click";
        SwfMakeEventMouseButton(&event, SWF_MOUSE_BUTTON_RELEASE);
        EXPECT_EQ(SwfPlayerDispatchEventRS(board, &event, nullptr), SWF_OK);
        EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
        if (test.selected < 0)
        {
            EXPECT_TRUE(s_behaviourCallbacks.empty());
            EXPECT_EQ(Variable(board, "selectedMinigame"), "0");
        }
        else
        {
            EXPECT_EQ(s_behaviourCallbacks, std::vector<std::string>{"StartMinigame"});
            EXPECT_EQ(Variable(board, "selectedMinigame"), std::to_string(test.selected));
        }
    }
}

TEST_F(SwfMovieBehavioursTest, TheCardHandEnablesTheCardsLeftInTheShownHandAndHidesTheFacesInTieBreakers)
{
    std::string declaration = "swfdecl 1\nscript HudKartenduell\nvar isHidden bool false\nvar isPlayer1Visible bool false\n"
                              "var isPlayer2Visible bool false\narray cardsPlayer1 bool 11\narray cardsPlayer2 bool 11\n";
    for (int card = 0; card < 11; ++card)
        declaration += "var card" + std::to_string(card) + ".enabled bool false\nvar card" + std::to_string(card) + ".face s32 0\n";
    SwfPlayer* hand = Start(declaration.c_str());
    SwfValuePath cards;
    SwfValuePath element;
    ASSERT_EQ(SwfValuePathMakeNameRef(&cards, SwfPlayerRootPath(hand), "cardsPlayer2"), SWF_OK);
    ASSERT_EQ(SwfValuePathMakeArrayRef(&element, &cards, 0), SWF_OK);
    for (std::uint32_t card = 0; card < 11; ++card)
    {
        ASSERT_EQ(SwfValuePathSetArrayIndex(&element, card), SWF_OK);
        ASSERT_EQ(SwfValueSetBooleanRS(&element, nullptr, nullptr, card != 3 ? 1 : 0), SWF_OK);
    }
    ASSERT_EQ(SwfPlayerTickRS(hand), SWF_OK);
    EXPECT_EQ(Variable(hand, "card0.enabled"), "false") << "no hand shows";
    EXPECT_EQ(Variable(hand, "card4.face"), "5");

    ASSERT_EQ(SwfValueSetBooleanRS(SwfPlayerRootPath(hand), nullptr, "isPlayer2Visible", 1), SWF_OK);
    ASSERT_EQ(SwfPlayerTickRS(hand), SWF_OK);
    EXPECT_EQ(Variable(hand, "card0.enabled"), "true");
    EXPECT_EQ(Variable(hand, "card3.enabled"), "false") << "the laid card is used";
    EXPECT_EQ(Variable(hand, "card10.face"), "11");

    ASSERT_EQ(SwfValueSetBooleanRS(SwfPlayerRootPath(hand), nullptr, "isHidden", 1), SWF_OK);
    ASSERT_EQ(SwfPlayerTickRS(hand), SWF_OK);
    EXPECT_EQ(Variable(hand, "card10.face"), "0");
    EXPECT_EQ(Variable(hand, "card10.enabled"), "true");
}

TEST_F(SwfMovieBehavioursTest, TheNumPadTypesDigitsUpToItsLimitDeletesAndClosesWithoutAHiddenCommaKey)
{
    // Keys of 80 pixels from (960, 240): 7 8 9 / 4 5 6 / 1 2 3 / comma 0 delete / OK; the display is the
    // movie's size.
    struct Key
    {
        std::int32_t x;
        std::int32_t y;
    };
    const Key one{1000, 440}, two{1080, 440}, zero{1080, 520}, comma{1000, 520}, erase{1160, 520}, ok{1080, 600},
        outside{900, 440};
    for (const bool commaVisible : {false, true})
    {
        SCOPED_TRACE(commaVisible ? "with comma" : "without comma");
        SwfPlayer* pad = Start("swfdecl 1\nscript HudNumPad\nvar isCommaVisible bool false\nvar numPadValue string \"\"\n"
                               "var maxNumberOfDigits s32 0\n");
        SwfValueSetBooleanRS(SwfPlayerRootPath(pad), nullptr, "isCommaVisible", commaVisible ? 1 : 0);
        SwfValueSetS32RS(SwfPlayerRootPath(pad), nullptr, "maxNumberOfDigits", 3);
        EXPECT_EQ(SwfPlayerSetDisplaySize(pad, 1280, 720), SWF_OK);
        s_behaviourCallbacks.clear();
        EXPECT_EQ(SwfPlayerTickRS(pad), SWF_OK);
        EXPECT_EQ(s_behaviourCallbacks.size(), commaVisible ? 13u : 12u) << "one hotspot per key shown";
        s_behaviourCallbacks.clear();
        for (const Key& key : {one, two, comma, outside, zero, zero, erase, ok})
        {
            SwfEvent event;
            SwfMakeEventMouseMove(&event, key.x, key.y);
            EXPECT_EQ(SwfPlayerDispatchEventRS(pad, &event, nullptr), SWF_OK);
            SwfMakeEventMouseButton(&event, SWF_MOUSE_BUTTON_PRESS);
            EXPECT_EQ(SwfPlayerDispatchEventRS(pad, &event, nullptr), SWF_OK);
            SwfMakeEventMouseButton(&event, SWF_MOUSE_BUTTON_RELEASE);
            EXPECT_EQ(SwfPlayerDispatchEventRS(pad, &event, nullptr), SWF_OK);
            EXPECT_EQ(SwfPlayerTickRS(pad), SWF_OK);
        }
        const std::vector<std::string> expected =
            commaVisible ? std::vector<std::string>{"numPadValueChanged:1", "numPadValueChanged:12", "numPadValueChanged:12,",
                                                    "numPadValueChanged:12", "closeNumPad"}
                         : std::vector<std::string>{"numPadValueChanged:1", "numPadValueChanged:12", "numPadValueChanged:120",
                                                    "numPadValueChanged:12", "closeNumPad"};
        EXPECT_EQ(s_behaviourCallbacks, expected);
        EXPECT_EQ(Variable(pad, "numPadValue"), "\"12\"");
    }
}

TEST_F(SwfMovieBehavioursTest, TheCandleFlameStandsOnItsBarMovesByItsSpeedAndEndsItsIntroduction)
{
    SwfPlayer* candle = Start("swfdecl 1\nscript HudCandle\nvar flamePosition f32 0\nvar flameSpeed f32 0\n"
                              "array flameCoordinates f32 2\nfunction init\n");
    ASSERT_EQ(SwfValueSetF32RS(SwfPlayerRootPath(candle), nullptr, "flamePosition", 0.5f), SWF_OK);
    ASSERT_EQ(SwfPlayerTickRS(candle), SWF_OK);
    EXPECT_EQ(Variable(candle, "flameCoordinates[0]"), "640");
    EXPECT_EQ(Variable(candle, "flameCoordinates[1]"), "600");

    // The introduction drops the flame onto the bar and says so once, in its last tick.
    Call(candle, "init");
    std::vector<std::string> heights;
    for (int tick = 0; tick < 21; ++tick)
    {
        ASSERT_EQ(SwfPlayerTickRS(candle), SWF_OK);
        heights.push_back(Variable(candle, "flameCoordinates[1]"));
        EXPECT_EQ(s_behaviourCallbacks.size(), tick < 20 ? 0u : 1u) << tick;
    }
    EXPECT_EQ(heights.front(), "360");
    EXPECT_EQ(heights.back(), "600");
    EXPECT_EQ(s_behaviourCallbacks, std::vector<std::string>{"introductionFinished"});
    ASSERT_EQ(SwfPlayerTickRS(candle), SWF_OK);
    EXPECT_EQ(s_behaviourCallbacks.size(), 1u);

    // A speed of 3 bar lengths a second moves it a tenth of the bar a tick (the movie's frame of 1/30 s).
    ASSERT_EQ(SwfValueSetF32RS(SwfPlayerRootPath(candle), nullptr, "flameSpeed", 3.0f), SWF_OK);
    ASSERT_EQ(SwfPlayerTickRS(candle), SWF_OK);
    EXPECT_EQ(Variable(candle, "flamePosition"), "0.6");
    EXPECT_EQ(Variable(candle, "flameCoordinates[0]"), "720");
}

// The map: a click on the map moves the active human's pin there and reports it; a click on the lock-in
// button reports the lock once per turn; the computer's turn and a click beside the map report nothing;
// "reset" puts the pins in the middle.
TEST_F(SwfMovieBehavioursTest, TheMapMovesTheActivePinWherePressedAndLocksItInOncePerTurn)
{
    SwfPlayer* map = Start("swfdecl 1\nscript HudWoLiegtWas\nvar pin1X s32 0\nvar pin1Y s32 0\nvar pin2X s32 0\n"
                           "var pin2Y s32 0\nvar activePlayer s32 0\nmethod reset\n");
    const auto press = [map](std::int32_t x, std::int32_t y) { ClickAndTick(map, x, y); };
    const auto setActive = [map](std::int32_t player) {
        SwfValuePath path;
        SwfValuePathMakeNameRef(&path, SwfPlayerRootPath(map), "activePlayer");
        EXPECT_EQ(SwfValueSetS32RS(&path, nullptr, nullptr, player), SWF_OK);
        EXPECT_EQ(SwfPlayerTickRS(map), SWF_OK);
    };
    press(300, 200);
    setActive(3);
    press(300, 200);
    press(640, 620);
    EXPECT_TRUE(s_behaviourCallbacks.empty()) << "no human's turn";

    setActive(2);
    press(1100, 200);
    press(300, 200);
    EXPECT_EQ(Variable(map, "pin2X"), "60");
    EXPECT_EQ(Variable(map, "pin2Y"), "50");
    EXPECT_EQ(Variable(map, "pin1X"), "0");
    press(700, 645);
    press(700, 645);
    press(320, 210);
    EXPECT_EQ(s_behaviourCallbacks, (std::vector<std::string>{"OnClick", "OnAnswerLockedIn"}));
    EXPECT_EQ(Variable(map, "pin2X"), "60") << "locked";

    s_behaviourCallbacks.clear();
    setActive(1);
    press(1039, 569);
    press(640, 620);
    EXPECT_EQ(s_behaviourCallbacks, (std::vector<std::string>{"OnClick", "OnAnswerLockedIn"}));
    EXPECT_EQ(Variable(map, "pin1X"), "799");
    EXPECT_EQ(Variable(map, "pin1Y"), "419");

    Call(map, "reset");
    EXPECT_EQ(SwfPlayerTickRS(map), SWF_OK);
    EXPECT_EQ(Variable(map, "pin1X"), "400");
    EXPECT_EQ(Variable(map, "pin2Y"), "210");
}

// The letter board: laid out by "startGame" with its hotspots, a letter then a position clicked are
// reported, a used letter and a solved position take no clicks, "resolve" solves the selected position
// after a right drop and the letter's first unsolved position after a wrong one, and the computer's
// selections are echoed.
TEST_F(SwfMovieBehavioursTest, TheLetterBoardReportsSelectionsAndSolvesThePositionsItResolves)
{
    SwfPlayer* board = Start("swfdecl 1\nscript HudBuchstabensalat\nvar word string \"\"\nvar correctWord string \"\"\n"
                             "var isLetterCorrect bool false\nvar selectedLetter s32 0\nvar selectedPosition s32 0\n"
                             "array resultArray bool 17\nmethod startGame\nmethod resolve\nmethod selectAiLetter\n"
                             "method selectAiPosition\nmethod getFirstHotspotPosition\n");
    const auto setText = [board](const char* name, const char* text) {
        SwfValueSetStringUTF8RS(SwfPlayerRootPath(board), nullptr, name, text, static_cast<std::uint32_t>(std::strlen(text)));
    };
    const auto setNumber = [board](const char* name, std::int32_t value) {
        SwfValueSetS32RS(SwfPlayerRootPath(board), nullptr, name, value);
    };
    const auto method = [board](const char* name) {
        const SwfFastName fastName = SwfPlayerCreateFastNameUTF8(board, name, static_cast<std::uint32_t>(std::strlen(name)));
        EXPECT_EQ(SwfPlayerCallMethodRS(board, nullptr, SwfPlayerRootPath(board), fastName, 0, nullptr), SWF_OK);
    };
    const auto click = [board](std::int32_t x, std::int32_t y) { ClickAndTick(board, x, y); };
    // "nab" over "ban": letters at x 580, 640, 700 (y 300), positions below (y 450).
    setText("word", "nab");
    setText("correctWord", "ban");
    method("startGame");
    method("getFirstHotspotPosition");
    EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
    EXPECT_EQ(s_behaviourCallbacks,
              (std::vector<std::string>{"UnregisterHotspots", "RegisterHotspot:580;300", "RegisterHotspot:640;300",
                                        "RegisterHotspot:700;300", "RegisterHotspot:580;450", "RegisterHotspot:640;450",
                                        "RegisterHotspot:700;450", "nextActiveHotspot:580:300"}));
    s_behaviourCallbacks.clear();

    // "a" (letter 1) dropped right on position 1.
    click(580, 450);
    click(640, 300);
    click(640, 450);
    EXPECT_EQ(s_behaviourCallbacks, (std::vector<std::string>{"letterSelected", "positionSelected"}));
    EXPECT_EQ(Variable(board, "selectedLetter"), "1");
    EXPECT_EQ(Variable(board, "selectedPosition"), "1");
    SwfValueSetBooleanRS(SwfPlayerRootPath(board), nullptr, "isLetterCorrect", 1);
    method("resolve");
    EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
    EXPECT_EQ(Variable(board, "resultArray[1]"), "true");
    s_behaviourCallbacks.clear();

    // The used letter and the solved position take no clicks; the computer's "n" (letter 0) dropped wrong
    // on position 0 solves position 2, where its n belongs.
    click(640, 300);
    click(700, 300);
    click(640, 450);
    EXPECT_EQ(s_behaviourCallbacks, (std::vector<std::string>{"letterSelected"}));
    s_behaviourCallbacks.clear();
    setNumber("selectedLetter", 0);
    method("selectAiLetter");
    setNumber("selectedPosition", 0);
    method("selectAiPosition");
    EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
    EXPECT_EQ(s_behaviourCallbacks, (std::vector<std::string>{"letterSelected", "positionSelected"}));
    SwfValueSetBooleanRS(SwfPlayerRootPath(board), nullptr, "isLetterCorrect", 0);
    method("resolve");
    EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
    EXPECT_EQ(Variable(board, "resultArray[0]"), "false");
    EXPECT_EQ(Variable(board, "resultArray[2]"), "true");
}

TEST_F(SwfMovieBehavioursTest, ThePicturesMovieMarksWhereItIsClickedAndConfirmsOnlyASetMark)
{
    SwfPlayer* pictures = Start("swfdecl 1\nscript HudFehlerbilder\nvar playerHasSet bool false\n"
                                "array playerCoordinates s32 2\nmethod reset\n");
    EXPECT_EQ(SwfPlayerTickRS(pictures), SWF_OK);
    const auto click = [pictures](std::int32_t x, std::int32_t y) {
        SwfEvent event;
        SwfMakeEventMouseMove(&event, x, y);
        EXPECT_EQ(SwfPlayerDispatchEventRS(pictures, &event, nullptr), SWF_OK);
        SwfMakeEventMouseButton(&event, SWF_MOUSE_BUTTON_RELEASE);
        EXPECT_EQ(SwfPlayerDispatchEventRS(pictures, &event, nullptr), SWF_OK);
        EXPECT_EQ(SwfPlayerTickRS(pictures), SWF_OK);
    };
    // The confirm button (640, 520) without a mark, and clicks beside both pictures, do nothing.
    click(640, 520);
    click(90, 300);
    click(640, 300);
    click(1180, 300);
    EXPECT_TRUE(s_behaviourCallbacks.empty());
    EXPECT_EQ(Variable(pictures, "playerHasSet"), "false");

    struct Case
    {
        std::int32_t x;
        std::int32_t y;
        const char* markX;
        const char* markY;
    };
    // The left picture at (100, 200), the right one at (700, 200), each 480 x 240.
    for (const Case& test : {Case{100, 200, "0", "0"}, Case{579, 439, "479", "239"}, Case{940, 320, "240", "120"}})
    {
        click(test.x, test.y);
        EXPECT_EQ(Variable(pictures, "playerHasSet"), "true");
        EXPECT_EQ(Variable(pictures, "playerCoordinates[0]"), test.markX);
        EXPECT_EQ(Variable(pictures, "playerCoordinates[1]"), test.markY);
    }
    click(640 - 100, 520 + 30);
    EXPECT_EQ(s_behaviourCallbacks, std::vector<std::string>{"confirmed"});

    // "reset" takes the mark away: the button confirms nothing until the next mark.
    s_behaviourCallbacks.clear();
    Call(pictures, "reset");
    EXPECT_EQ(SwfPlayerTickRS(pictures), SWF_OK);
    click(640, 520);
    EXPECT_TRUE(s_behaviourCallbacks.empty());
    EXPECT_EQ(Variable(pictures, "playerHasSet"), "false");
}

TEST_F(SwfMovieBehavioursTest, TheNameToConfirmStartsAsThePlayersNameUnlessTheGameShowsAnother)
{
    SwfPlayer* names = Start("swfdecl 1\nscript NameSelection\nvar playerName string \"\"\nvar currentName string \"\"\n");
    const auto setText = [names](const char* name, const char* text) {
        SwfValueSetStringUTF8RS(SwfPlayerRootPath(names), nullptr, name, text, static_cast<std::uint32_t>(std::strlen(text)));
    };
    // The game shows the first player before the movie's first tick.
    setText("playerName", "Spieler 1");
    EXPECT_EQ(SwfPlayerTickRS(names), SWF_OK);
    EXPECT_EQ(Variable(names, "currentName"), "\"Spieler 1\"");

    // The game shows the next player with a stored name of the list.
    setText("playerName", "Anni");
    setText("currentName", "Anni");
    EXPECT_EQ(SwfPlayerTickRS(names), SWF_OK);
    EXPECT_EQ(Variable(names, "currentName"), "\"Anni\"");

    // A name chosen in the movie stays until the next player is shown.
    setText("currentName", "Anna");
    EXPECT_EQ(SwfPlayerTickRS(names), SWF_OK);
    EXPECT_EQ(Variable(names, "currentName"), "\"Anna\"");
    setText("playerName", "Spieler 2");
    EXPECT_EQ(SwfPlayerTickRS(names), SWF_OK);
    EXPECT_EQ(Variable(names, "currentName"), "\"Spieler 2\"");
}

// A player's clicks on the sorting board become its selection, which a right placement puts on the scale.
TEST_F(SwfMovieBehavioursTest, TheSortingBoardKeepsAPlayersClicksAsItsSelection)
{
    SwfPlayer* board = Start("swfdecl 1\nscript HudSortieren\nvar selectedAnswer s32 0\nvar selectedMarker s32 0\n"
                             "var isAnswerCorrect bool false\narray slotPositions s32 9\nmethod resetGame\nmethod resolveAnswer\n");
    const auto method = [board](const char* name) {
        const SwfFastName fastName = SwfPlayerCreateFastNameUTF8(board, name, static_cast<std::uint32_t>(std::strlen(name)));
        EXPECT_EQ(SwfPlayerCallMethodRS(board, nullptr, SwfPlayerRootPath(board), fastName, 0, nullptr), SWF_OK);
    };
    method("resetGame");
    EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
    // Word button 2 (the third of the row at y 200 to 300), then marker 1 (the second of the scale's row).
    ClickAndTick(board, 80 + 2 * 140 + 10, 250);
    ClickAndTick(board, 10 + 1 * 140 + 10, 500);
    EXPECT_EQ(s_behaviourCallbacks, (std::vector<std::string>{"selectAnswer:3", "selectMarker:2"}));
    EXPECT_EQ(Variable(board, "selectedAnswer"), "3");
    EXPECT_EQ(Variable(board, "selectedMarker"), "2");
    SwfValueSetBooleanRS(SwfPlayerRootPath(board), nullptr, "isAnswerCorrect", 1);
    method("resolveAnswer");
    EXPECT_EQ(SwfPlayerTickRS(board), SWF_OK);
    EXPECT_EQ(Variable(board, "slotPositions[0]"), "8");
    EXPECT_EQ(Variable(board, "slotPositions[1]"), "2");
}
