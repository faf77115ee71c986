// The tree-felling game's tunables and arithmetic: the declared fields, the tree row, the gesture
// thresholds, stroke strength and timing, the push rule, the turn clock's beeps and the decision.
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGame.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGameInfo.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenRules.h"

#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace rules = BaeumeFaellenRules;

// Gives a field's two recorded lines in the order a recording holds them: the tooltip hint first,
// then the declaration with its default. The parameters come the other way round, so a table row
// reads declaration first.
std::vector<std::string> TreeField(const std::string& kind, const std::string& tip)
{
    return {"hint Tooltip=" + tip, kind};
}

// Fills the settings in two passes over one file. The first reads the info itself; the second
// reads its platform proxy, which holds the gesture forces and has a section of its own.
void TreeRead(const std::string& text, BaeumeFaellenMiniGameInfo& info)
{
    TemporaryFolder folder;
    folder.WriteFile("Settings.xml", text);
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    SerializeObject(reader, info);
    MiniGameInfo::PlatformProxy* proxy = info.GetPlatformProxy();
    // The name is set before the proxy is read and equals the id of the platform section in the
    // XML. With another name the two gesture forces would not be found there.
    proxy->SetName("MiniGameInfo_pc");
    SerializeObject(reader, *proxy);
}
} // namespace

TEST(BaeumeFaellenMiniGameInfoTest, IsCreatedByNameAndDeclaresItsFieldsInOrderWithTips)
{
    // A failed creation is caught as well: dynamic_cast on a null pointer gives null, so the one
    // assertion covers both a missing object and one of the wrong class.
    std::unique_ptr<MiniGameInfo> created(CreateMiniGameInfo("BaeumeFaellenMiniGame"));
    ASSERT_NE(dynamic_cast<BaeumeFaellenMiniGameInfo*>(created.get()), nullptr);

    // Nothing is loaded into this object, so the values in its recorded declarations are the
    // defaults.
    BaeumeFaellenMiniGameInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    const std::string push = "AI push tree probability in percent per tree state: it is multiplied by the tree state (tree "
                             "state 7 with 10 gives 70 percent). Input from 0 to 100";
    const std::string pushing = "AI min tree state for pushing enabled (treeStates from 0 to 7 possible) ";
    // Row order is part of the check, and the difficulties do not share one pattern. Easy begins
    // with the chance of a miss and ends with the maximum force, while medium and hard begin with
    // the minimum force and end with the chance of a miss. A field moved in the class must move
    // here too.
    const std::vector<std::vector<std::string>> table = {
        TreeField("Vector3 Tree to Tree Offset=", "space between trees"),
        TreeField("Vector3 First Tree Position=", "Position of the first tree"),
        TreeField("F32 Tree Orientation=0.000000", "Tree Orientation X-Axis"),
        TreeField("S32 Min Tree State Push Success=0",
                  "Minimum treestate that needs to be active to knock down the tree while activating the push tree."),
        TreeField("F32 Tree Push Success Probability=0.500000",
                  "Probability multiply factor for tree pushing success. The base probability is calculated by 1 / (left tree states)"),
        TreeField("S32 Min Trees Good Progress=3",
                  "Minimum trees the player has to cut down to get the good progress VO during half time"),
        TreeField("U32 AI Chance of Miss Easy=40", "AI chance of missing the log in easy mode in percent (0 to 100)"),
        TreeField("S32 AI push tree probability Easy=5", push),
        TreeField("S32 AI min tree state pushing easy=2", pushing + "easy mode"),
        TreeField("F32 AI Min. Force Easy=0.000000", "AI minimum force in easy mode (value from 0 to 1)"),
        TreeField("F32 AI Max. Force Easy=0.500000", "AI maximum force in easy mode (value from 0 to 1)"),
        TreeField("F32 AI Min. Force Medium=0.500000", "AI minimum force in medium mode (value from 0 to 1)"),
        TreeField("S32 AI push tree probability Medium=5", push),
        TreeField("S32 AI min tree state pushing medium=2", pushing + "medium mode"),
        TreeField("F32 AI Max. Force Medium=0.800000", "AI maximum force in medium mode (value from 0 to 1)"),
        TreeField("U32 AI Chance of Miss Medium=15", "AI chance of missing the log in medium mode in percent (0 to 100)"),
        TreeField("F32 AI Min. Force Hard=0.800000", "AI minimum force in hard mode (value from 0 to 1)"),
        TreeField("S32 AI push tree probability Hard=5", push),
        TreeField("S32 AI min tree state pushing hard=2", pushing + "hard mode"),
        TreeField("F32 AI Max. Force Hard=1.000000", "AI maximum force in hard mode (value from 0 to 1)"),
        TreeField("U32 AI Chance of Miss Hard=5", "AI chance of missing the log in hard mode in percent (0 to 100)"),
        TreeField("S32 Min Trees for Success=5", "Minimum trees that need to be cut down to get the success animation"),
    };
    // The pairs are flattened into one list in which hints and declarations alternate, as in the
    // recording. The 22 rows give 44 strings.
    std::vector<std::string> expected;
    for (const std::vector<std::string>& row : table)
        expected.insert(expected.end(), row.begin(), row.end());
    const std::vector<std::string> declared = recording.Declarations();
    // The last declaration of the base class marks where the game's own ones start. The text
    // includes the default value, so changing that default to anything but 2 makes the search
    // fail.
    const auto baseEnd = std::find(declared.begin(), declared.end(), "F32 Tie Breaker Display Time=2.000000");
    // Has to stop the test here, because baseEnd + 1 below would step past the end of the list.
    ASSERT_NE(baseEnd, declared.end());
    EXPECT_EQ(std::vector<std::string>(baseEnd + 1, declared.end()), expected);

    // The gesture forces are recorded through a separate call and are not among the fields above,
    // so they get a recorder of their own.
    RecordingSerializer platform;
    info.SerializePlatform(platform, "MiniGameInfo_pc");
    const std::vector<std::string> pair = {
        "hint Tooltip=Start force (Wii, Move) or mouse delta (PC) which is required to trigger the gesture",
        "F32 Gesture Start Force=0.500000",
        "hint Tooltip=Force (Wii, Move) or mouse delta (PC) which is required to sustain the gesture",
        "F32 Gesture Sustain Force=0.200000",
    };
    EXPECT_EQ(platform.Declarations(), pair);
}

TEST(BaeumeFaellenMiniGameInfoTest, TheRowOfTreesAndTheGestureThresholdsFollowTheSettings)
{
    BaeumeFaellenMiniGameInfo info;
    TreeRead("<Root><Section id=\"MiniGameInfo\"><Vector3 id=\"Tree to Tree Offset\" x=\"10\" y=\"0\" z=\"2\"/>"
             "<Vector3 id=\"First Tree Position\" x=\"-40\" y=\"1\" z=\"0\"/><Float id=\"Tree Orientation\" val=\"90\"/>"
             "</Section><Section id=\"MiniGameInfo_pc\"><Float id=\"Gesture Start Force\" val=\"10.9\"/>"
             "<Float id=\"Gesture Sustain Force\" val=\"3\"/></Section></Root>",
             info);
    // Tree n stands at the first position plus n times the offset. Tree 9 gives x = -40 + 9 * 10 =
    // 50 and z = 0 + 9 * 2 = 18, while y stays 1 because the offset has no height.
    EXPECT_EQ(info.GetTreePosition(0), Vector3(-40.0f, 1.0f, 0.0f));
    EXPECT_EQ(info.GetTreePosition(9), Vector3(50.0f, 1.0f, 18.0f));
    // A quarter turn takes the X axis onto the Z axis. The absolute value below leaves open which
    // way it turns.
    const Vector3 turned = info.GetTreeRotation().Rotate(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(turned.z), 1.0f, 1e-5f);
    EXPECT_EQ(info.GetGestureStartThreshold(), 10) << "truncated toward zero";
    EXPECT_EQ(info.GetGestureSustainThreshold(), 3);

    // Truncated toward zero: the default forces 0.5 and 0.2 give 0, a negative force keeps its sign;
    // a NaN counts as 0 and forces beyond the integer range clamp.
    struct Case
    {
        // The same force goes into both fields, so one row pins the start and the sustain
        // threshold alike. -4.7 tells truncation from rounding down, which would give -5, and 2.99
        // tells it from rounding to the nearest. The clamp of one thousand million lies within the
        // 32-bit range, so the conversion cannot overflow.
        float force;
        std::int32_t threshold;
    } const cases[] = {{0.5f, 0},
                       {0.2f, 0},
                       {-4.7f, -4},
                       {std::numeric_limits<float>::quiet_NaN(), 0},
                       {1.0f, 1},
                       {2.99f, 2},
                       {std::numeric_limits<float>::infinity(), 1000000000},
                       {3.0e20f, 1000000000},
                       {-std::numeric_limits<float>::infinity(), -1000000000}};
    for (const Case& c : cases)
    {
        info.gestureStartForce = c.force;
        info.gestureSustainForce = c.force;
        EXPECT_EQ(info.GetGestureStartThreshold(), c.threshold) << c.force;
        EXPECT_EQ(info.GetGestureSustainThreshold(), c.threshold) << c.force;
    }
}

TEST(BaeumeFaellenRulesTest, StrokeStrengthAndDuration)
{
    // The first argument slides linearly from the minimum to the maximum force: 0.25 between 0 and
    // 0.5 gives 0 + 0.25 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(rules::ComputerStrength(0.0f, 0.5f, 0.8f), 0.5f);
    EXPECT_FLOAT_EQ(rules::ComputerStrength(1.0f, 0.5f, 0.8f), 0.8f);
    EXPECT_FLOAT_EQ(rules::ComputerStrength(0.25f, 0.0f, 0.5f), 0.125f);
    // The limit itself counts as perfect.
    EXPECT_TRUE(rules::IsPerfect(0.4f));
    EXPECT_FALSE(rules::IsPerfect(0.399f));
    // Good and perfect strokes last equally long here. For a miss the second argument matters: 1.4
    // s with 1, but 1.9333 s with 2.
    EXPECT_FLOAT_EQ(rules::StrokeSeconds(rules::StrokeKind::Good, 1), 1.07f);
    EXPECT_FLOAT_EQ(rules::StrokeSeconds(rules::StrokeKind::Perfect, 2), 1.07f);
    EXPECT_FLOAT_EQ(rules::StrokeSeconds(rules::StrokeKind::Miss, 1), 1.4f);
    EXPECT_FLOAT_EQ(rules::StrokeSeconds(rules::StrokeKind::Miss, 2), 1.9333f);
    EXPECT_FLOAT_EQ(rules::StrokeSeconds(rules::StrokeKind::Last, 1), 3.0933f);
}

TEST(BaeumeFaellenRulesTest, ThePushRule)
{
    // A push succeeds when u is below probability / (7 - strokes), provided the strokes have
    // reached the minimum. On an untouched tree 0.5 / 7 is about 0.0714, so 0.07 succeeds and
    // 0.072 fails. The comparison is strict: after five strokes the limit is 0.25, and a u of
    // exactly 0.25 fails. At seven strokes the divisor would be zero, so there the sign of the
    // probability decides and u plays no part. The minimum comes before all this, as the last row
    // shows.
    struct Case
    {
        std::int32_t strokes;
        std::int32_t minimum;
        float probability;
        float u;
        bool success;
    } const cases[] = {
        {0, 1, 1.0f, 0.0f, false},   // below the minimum state: always fails
        {3, 4, 100.0f, 0.0f, false},
        {0, 0, 0.5f, 0.07f, true},   // an untouched tree: probability / 7
        {0, 0, 0.5f, 0.072f, false},
        {5, 0, 0.5f, 0.24f, true},   // 0.5 / 2
        {5, 0, 0.5f, 0.25f, false},
        {6, 0, 0.5f, 0.49f, true},
        {7, 0, 0.01f, 0.999f, true}, // nothing left to cut: any factor above 0
        {7, 0, 0.0f, 0.0f, false},
        {7, 0, -1.0f, 0.0f, false},
        {7, 8, 1.0f, 0.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::PushSucceeds(c.strokes, c.minimum, c.probability, c.u), c.success)
            << c.strokes << " strokes, minimum " << c.minimum << ", probability " << c.probability << ", U " << c.u;
}

TEST(BaeumeFaellenRulesTest, TheTurnClockBeepsInTheLastSecondsAndShowsWholeSeconds)
{
    // The seconds shown are the remaining time rounded up, and a sound can come only when that
    // number changes. 4.0625 - 0.0625 = 4 goes from 5 to 4 and beeps, while 60 - 0.0625 = 59.9375
    // still shows 60. The change to 5 is silent. A step past zero stops at 0, and a clock already
    // at 0 reports no change, so the end sound is not repeated. 0.0625 is a power of two, which
    // keeps these subtractions exact.
    struct Case
    {
        float remaining;
        float dt;
        std::int32_t after;
        bool changed;
        const char* sound;
    } const cases[] = {
        {60.0f, 0.0625f, 60, false, nullptr},
        {59.0625f, 0.0625f, 59, true, nullptr},
        {5.0625f, 0.0625f, 5, true, nullptr},
        {4.0625f, 0.0625f, 4, true, "sfx_countdown"},
        {1.0625f, 0.0625f, 1, true, "sfx_countdown"},
        {1.0f, 0.0625f, 1, false, nullptr},
        {0.0625f, 0.0625f, 0, true, "sfx_countdown_end"},
        {0.03f, 0.0625f, 0, true, "sfx_countdown_end"},
        {0.0f, 0.0625f, 0, false, nullptr},
    };
    for (const Case& c : cases)
    {
        const rules::ClockTick tick = rules::TickClock(c.remaining, c.dt);
        EXPECT_EQ(tick.after, c.after) << c.remaining;
        EXPECT_EQ(tick.changed, c.changed) << c.remaining;
        // Two null pointers compare equal here, so the silent rows need no branch of their own.
        EXPECT_STREQ(tick.sound, c.sound) << c.remaining;
    }
}

TEST(BaeumeFaellenRulesTest, TheDecisionAfterBothTurns)
{
    // The winner is an index, 0 or 1, and -1 while nobody has won. More trees win whatever the
    // times: 5 to 3 beats a shorter time of 20 against 50. With equal trees the smaller time wins,
    // so 40.25 beats 41.5. No trees on either side is a tie without equalTrees being set, and
    // before the second turn is over nothing is decided, not even a tie.
    struct Case
    {
        const char* name;
        bool second;
        std::int32_t trees1, trees2;
        float time1, time2;
        bool decided;
        std::int32_t winner;
        bool equalTrees;
        bool tie;
    } const cases[] = {
        {"after the first turn", false, 4, 0, 30.0f, 0.0f, false, -1, false, false},
        {"0 : 0 after the first turn", false, 0, 0, 0.0f, 0.0f, false, -1, false, false},
        {"0 : 0", true, 0, 0, 0.0f, 0.0f, false, -1, false, true},
        {"more trees", true, 5, 3, 50.0f, 20.0f, true, 0, false, false},
        {"more trees, player two", true, 2, 3, 10.0f, 59.0f, true, 1, false, false},
        {"equal trees, the sooner wins", true, 4, 4, 41.5f, 40.25f, true, 1, true, false},
        {"equal trees, player one sooner", true, 4, 4, 30.0f, 40.25f, true, 0, true, false},
        {"equal trees in equal times", true, 4, 4, 40.0f, 40.0f, false, -1, true, true},
    };
    for (const Case& c : cases)
    {
        const rules::Decision decision = rules::Decide(c.second, c.trees1, c.trees2, c.time1, c.time2);
        EXPECT_EQ(decision.decided, c.decided) << c.name;
        EXPECT_EQ(decision.winner, c.winner) << c.name;
        EXPECT_EQ(decision.equalTrees, c.equalTrees) << c.name;
        EXPECT_EQ(decision.tie, c.tie) << c.name;
    }
}

TEST(BaeumeFaellenEvents, TheNamesNoStateWaitsForCarryTheirTextsAndTheSecondHandOverNameIsTheFirstsText)
{
    // The rows hold references to the static names, so the comparison reads the game's own
    // strings.
    const struct
    {
        const String& name;
        const char* text;
    } cases[] = {
        {BaeumeFaellenMiniGame::EVENT_NEW_ROUND_AGAIN, "BAEUME_FAELLEN_EVENT_NEW_ROUND"},
        {BaeumeFaellenMiniGame::EVENT_GAME_OVER, "BAEUME_FAELLEN_EVENT_GAME_OVER"},
        {BaeumeFaellenMiniGame::EVENT_NEXT_TREE, "BAEUME_FAELLEN_EVENT_NEXT_TREE"},
        {BaeumeFaellenMiniGame::EVENT_NEXT_COUNTDOWN_NUMBER, "BAEUME_FAELLEN_EVENT_NEXT_COUNTDOWN_NUMBER"},
        {BaeumeFaellenMiniGame::EVENT_FADE_OUT_NUMBER, "BAEUME_FAELLEN_EVENT_FADE_OUT_NUMBER"},
    };
    for (const auto& test : cases)
        EXPECT_STREQ(test.name.GetCString(), test.text);
    // Both hand-over names carry one text, so the text in the first row is that of EVENT_NEW_ROUND
    // too. Changing one name alone breaks this.
    EXPECT_EQ(BaeumeFaellenMiniGame::EVENT_NEW_ROUND_AGAIN, BaeumeFaellenMiniGame::EVENT_NEW_ROUND);
}
