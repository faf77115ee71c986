// The candle game's rules: the blip rows (slots, counts, scan, presses, failure limit), the computer's
// plan and presses, the camera shifts along the bench, the match point on the cursor and the HUD flame,
// the computer's reach; and the tunables (sections, names read per difficulty, defaults kept).
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenRules.h"

#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/core/RandomGenerator.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGameInfo.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/scenes/Scene.h"
#include "platform/crt/RandomSequence.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Counts what the rows report.
class KerzenRecordingListener : public KerzenBlipListener
{
public:
    // Joins row, blip and state into one string such as "0:1=2"; the enum values appear as plain
    // numbers, so their order shows in the text.
    void OnBlipState(KerzenBlipRow row, std::int32_t blip, KerzenBlipState state) override
    {
        states.push_back(std::to_string(row) + ":" + std::to_string(blip) + "=" + std::to_string(state));
    }
    void OnBlipMissed() override { ++missed; }
    void OnBlipHit() override { ++hits; }
    void OnPressFailed() override { ++failed; }

    std::vector<std::string> states;
    std::int32_t missed = 0;
    std::int32_t hits = 0;
    std::int32_t failed = 0;
};

// The sequence is put back to its first seed afterwards.
class KerzenRulesTest : public ::testing::Test
{
protected:
    // GoogleTest destroys the fixture even when an ASSERT leaves the test body early, so a seed
    // set in a loop never carries over into the next test.
    ~KerzenRulesTest() override { g_randomGenerator->SetSeed(1); }

    // Each test gets a fresh fixture and with it the default tunables, so a test may overwrite
    // them without undoing it. Inside one test a change does stay in force for the cases that
    // follow.
    KerzenAnzuendenMiniGameInfo m_info;
    KerzenRecordingListener m_listener;
};
} // namespace

TEST_F(KerzenRulesTest, GeneratesOneBlipPerSlotKeptTheToleranceFromItsEnds)
{
    // Differs from the default of 0.05, so the check on the speed proves that the rows start from
    // this tunable.
    m_info.defaultFlameSpeed = 0.04f;
    // Both ends of the count range must turn up over the 40 seeds; otherwise a generator that drew
    // four blips every time would pass.
    bool sawMinimum = false;
    bool sawMaximum = false;
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
    {
        g_randomGenerator->SetSeed(seed);
        KerzenBlipRows rows(m_info, 0);
        rows.Generate();
        EXPECT_EQ(rows.GetFlameSpeed(), 0.04f);
        for (const KerzenBlipRow row : {KERZEN_ROW_TOP, KERZEN_ROW_BOTTOM})
        {
            const std::vector<float>& blips = rows.GetBlips(row);
            ASSERT_GE(blips.size(), 3u);
            ASSERT_LE(blips.size(), 5u);
            sawMinimum = sawMinimum || blips.size() == 3u;
            sawMaximum = sawMaximum || blips.size() == 5u;
            const float n = static_cast<float>(blips.size());
            for (std::size_t blip = 0; blip < blips.size(); ++blip)
            {
                // The small slack absorbs float rounding in the slot division; it is far below the
                // tolerance being checked.
                EXPECT_GE(blips[blip], static_cast<float>(blip) / n + 0.06f - 1e-6f);
                EXPECT_LE(blips[blip], static_cast<float>(blip + 1) / n - 0.06f + 1e-6f);
            }
            EXPECT_EQ(rows.GetStates(row), std::vector<KerzenBlipState>(blips.size(), KERZEN_BLIP_WAITING));
        }
    }
    EXPECT_TRUE(sawMinimum && sawMaximum);
}

TEST_F(KerzenRulesTest, ReadsAMinimumAboveTheMaximumTheOtherWayRoundAndKeepsAnInvertedWindow)
{
    // The limits are swapped on purpose: the count must then fall between 2 and 6, with one
    // message in the log instead of a failure.
    m_info.minBlipsTop[1] = 6;
    m_info.maxBlipsTop[1] = 2;
    // Half a slot of four blips is 0.125: the window [i/4 + 0.2, (i+1)/4 - 0.2] is inverted.
    m_info.minBlipsBottom[1] = 4;
    // Equal limits fix the count at four, which makes the slot bounds below computable.
    m_info.maxBlipsBottom[1] = 4;
    m_info.blipTolerance[1] = 0.2f;
    CapturedLog log;
    KerzenBlipRows rows(m_info, 1);
    rows.Generate();
    // Exactly one message: the swapped top limits are reported, the inverted window of the bottom
    // row is not.
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_TRUE(log.Contains("top blips' minimum 6 is above their maximum 2"));
    EXPECT_GE(rows.GetBlips(KERZEN_ROW_TOP).size(), 2u);
    EXPECT_LE(rows.GetBlips(KERZEN_ROW_TOP).size(), 6u);
    const std::vector<float>& bottom = rows.GetBlips(KERZEN_ROW_BOTTOM);
    ASSERT_EQ(bottom.size(), 4u);
    for (std::size_t blip = 0; blip < 4; ++blip)
    {
        // The bounds trade places compared with a normal slot. For blip 0 the window runs from 0.2
        // down to 0.05, and the drawn position still lies between these two values.
        EXPECT_LE(bottom[blip], static_cast<float>(blip) / 4.0f + 0.2f + 1e-6f);
        EXPECT_GE(bottom[blip], static_cast<float>(blip + 1) / 4.0f - 0.2f - 1e-6f);
    }
}

TEST_F(KerzenRulesTest, ScansTheWindowAndCountsABlipThatLeftItUnhit)
{
    // Tolerance 0.0625 (exact in binary); blips at 0.25 and 0.5 on top, 0.75 below.
    m_info.blipTolerance[0] = 0.0625f;
    struct Case
    {
        const char* name;
        // Fed to Scan one after the other on the same rows, since a miss needs two scans: one that
        // finds the blip inside and a later one that finds it outside.
        std::vector<float> positions;
        std::vector<KerzenBlipState> top;
        std::int32_t missed;
    };
    // The blip at 0.25 is inside from 0.1875 to 0.3125, both ends included, and the one at 0.5
    // from 0.4375 to 0.5625. A jump from 0.1 to 0.45 skips the first window entirely, so that blip
    // stays waiting and is not counted as missed. For the same reason the bottom blip at 0.75 adds
    // nothing when the scan jumps from 0.5 to 0.9.
    for (const Case& c : {
             Case{"outside", {0.1f}, {KERZEN_BLIP_WAITING, KERZEN_BLIP_WAITING}, 0},
             Case{"at the window's lower end", {0.1875f}, {KERZEN_BLIP_INSIDE, KERZEN_BLIP_WAITING}, 0},
             Case{"at its upper end", {0.3125f}, {KERZEN_BLIP_INSIDE, KERZEN_BLIP_WAITING}, 0},
             Case{"in and out", {0.25f, 0.375f}, {KERZEN_BLIP_MISSED, KERZEN_BLIP_WAITING}, 1},
             Case{"passed within one frame", {0.1f, 0.45f}, {KERZEN_BLIP_WAITING, KERZEN_BLIP_INSIDE}, 0},
             Case{"both in and out", {0.25f, 0.5f, 0.9f}, {KERZEN_BLIP_MISSED, KERZEN_BLIP_MISSED}, 2},
         })
    {
        SCOPED_TRACE(c.name);
        KerzenBlipRows rows(m_info, 0);
        // SetRows places the blips directly instead of drawing them with Generate, so the cases do
        // not depend on the random sequence.
        rows.SetRows({0.25f, 0.5f}, {0.75f});
        KerzenRecordingListener listener;
        for (const float position : c.positions)
            rows.Scan(position, listener);
        EXPECT_EQ(rows.GetStates(KERZEN_ROW_TOP), c.top);
        EXPECT_EQ(rows.GetMissedBlips(), c.missed);
        EXPECT_EQ(listener.missed, c.missed);
        // Each miss takes 0.002 off the starting speed of 0.05; two misses leave 0.046.
        EXPECT_FLOAT_EQ(rows.GetFlameSpeed(), 0.05f - 0.002f * static_cast<float>(c.missed));
    }
}

TEST_F(KerzenRulesTest, APressHitsEveryBlipOfItsRowInTheWindowOrCountsAsWrong)
{
    m_info.blipTolerance[0] = 0.0625f;
    // By default the maximum equals the starting speed, which would hide the gain from a hit. It
    // has to stay above 0.054 here, the speed after two hits.
    m_info.maximumFlameSpeed = 0.055f;
    struct Case
    {
        const char* name;
        KerzenBlipRow row;
        float position;
        std::int32_t hits;
        float speed;
    };
    // The press looks 0.0625 to either side of its position. At 0.1875 the window ends on the blip
    // at 0.25, at 0.375 it starts on the one at 0.3125, and at 0.28125 it holds both. The bottom
    // press at 0.25 finds nothing, although a top blip sits exactly there, because only the
    // pressed row counts. A hit adds 0.002 per blip, a wrong press takes 0.002 off.
    for (const Case& c : {
             Case{"the blip at the window's upper end", KERZEN_ROW_TOP, 0.1875f, 1, 0.052f},
             Case{"the blip at its lower end", KERZEN_ROW_TOP, 0.375f, 1, 0.052f},
             Case{"two blips in the window, up to the maximum", KERZEN_ROW_TOP, 0.28125f, 2, 0.054f},
             Case{"nothing on the row", KERZEN_ROW_BOTTOM, 0.25f, 0, 0.048f},
         })
    {
        SCOPED_TRACE(c.name);
        KerzenBlipRows rows(m_info, 0);
        rows.SetRows({0.25f, 0.3125f}, {0.75f});
        KerzenRecordingListener listener;
        // No Scan comes first: a press measures the distance itself and does not need the blip to
        // be marked as inside.
        EXPECT_EQ(rows.Press(c.row, c.position, listener), c.hits);
        EXPECT_EQ(listener.hits, c.hits);
        EXPECT_EQ(listener.failed, c.hits == 0 ? 1 : 0);
        EXPECT_EQ(rows.GetWrongPresses(), c.hits == 0 ? 1 : 0);
        EXPECT_FLOAT_EQ(rows.GetFlameSpeed(), c.speed);
    }

    // A hit blip stays hit through the scan; it may be hit again while still inside.
    KerzenBlipRows rows(m_info, 0);
    rows.SetRows({0.5f}, {});
    rows.Scan(0.5f, m_listener);
    rows.Press(KERZEN_ROW_TOP, 0.5f, m_listener);
    rows.Scan(0.9f, m_listener);
    EXPECT_EQ(rows.GetStates(KERZEN_ROW_TOP)[0], KERZEN_BLIP_HIT);
    // The press is 0.05 from the blip, within the tolerance of 0.0625, so it returns one hit
    // although the blip is already marked as hit.
    EXPECT_EQ(rows.Press(KERZEN_ROW_TOP, 0.45f, m_listener), 1);
    EXPECT_EQ(rows.GetMissedBlips(), 0);
}

TEST_F(KerzenRulesTest, EasyRowsOfSixBlipsAllowOneFailureOfEachKind)
{
    m_info.blipTolerance[0] = 0.0625f;
    struct Case
    {
        std::int32_t missed;
        std::int32_t wrong;
        bool out;
    };
    // The two kinds of failure are compared with the limit separately and must exceed it. One miss
    // and one wrong press add up to two, yet the match stays lit; two of either kind put it out.
    for (const Case& c : {Case{1, 1, false}, Case{2, 0, true}, Case{0, 2, true}, Case{2, 2, true}})
    {
        KerzenBlipRows rows(m_info, 0);
        rows.SetRows({0.1f, 0.3f, 0.5f}, {0.8f, 0.85f, 0.9f});
        EXPECT_EQ(rows.GetFailureLimit(), 1);
        for (std::int32_t miss = 0; miss < c.missed; ++miss)
        {
            const float blip = rows.GetBlips(KERZEN_ROW_TOP)[static_cast<std::size_t>(miss)];
            // The first scan marks the blip as inside, the second lies 0.07 past it, just beyond
            // the tolerance of 0.0625, and turns it into a miss. Without the first scan nothing
            // would be counted.
            rows.Scan(blip, m_listener);
            rows.Scan(blip + 0.07f, m_listener);
        }
        // The nearest bottom blip is at 0.8, which is 0.1 away and outside the window, so each of
        // these presses is wrong.
        for (std::int32_t press = 0; press < c.wrong; ++press)
            rows.Press(KERZEN_ROW_BOTTOM, 0.7f, m_listener);
        EXPECT_EQ(rows.GetMissedBlips(), c.missed);
        EXPECT_EQ(rows.IsMatchOut(), c.out) << c.missed << " missed, " << c.wrong << " wrong";
    }
    // Hard: 70 percent of 12 blips is 8.
    KerzenBlipRows hard(m_info, 2);
    hard.SetRows(std::vector<float>(6, 0.5f), std::vector<float>(6, 0.5f));
    // 70 percent of 12 is 8.4, which becomes 8. The limit depends on the number of blips alone, so
    // they may all share one position.
    EXPECT_EQ(hard.GetFailureLimit(), 8);
}

TEST_F(KerzenRulesTest, TheComputerDecidesToLetGoOncePerWalkAndThenFailsEveryPress)
{
    struct Case
    {
        std::uint32_t candlesLit;
        std::uint32_t chance;
        bool letGo;
        std::uint64_t draws;
    };
    // The chance is drawn only once enough candles are lit.
    for (const Case& c : {Case{2, 100, false, 0}, Case{3, 100, true, 1}, Case{10, 0, false, 1}})
    {
        m_info.aiChanceMatchOut[0] = c.chance;
        KerzenBlipRows rows(m_info, 0);
        rows.SetRows({0.2f, 0.6f}, {0.4f});
        // The counter runs on across the whole program, so only the difference over StartWalk
        // means anything. An extra draw there would shift every later random result.
        const std::uint64_t drawn = GetRandomNumbersDrawn();
        rows.StartWalk(c.candlesLit, false);
        EXPECT_EQ(GetRandomNumbersDrawn(), drawn + c.draws);
        EXPECT_EQ(rows.GetLetMatchGoOut(), c.letGo);
    }

    m_info.aiChanceMatchOut[0] = 100;
    KerzenBlipRows rows(m_info, 0);
    rows.SetRows({0.2f, 0.6f}, {0.4f});
    rows.StartWalk(5, true);
    ASSERT_TRUE(rows.GetLetMatchGoOut());
    // Scan is left out of this walk, so no misses arise and the failures come from presses alone:
    // one wrong press for each of the three blips.
    for (float position = 0.0f; position <= 1.0f; position += 0.01f)
        rows.AiPress(position, 5, m_listener);
    EXPECT_EQ(m_listener.hits, 0);
    EXPECT_EQ(rows.GetWrongPresses(), 3);
    EXPECT_EQ(rows.GetAiTarget(KERZEN_ROW_TOP), KerzenBlipRows::AI_DONE_TARGET);
    EXPECT_EQ(rows.GetAiTarget(KERZEN_ROW_BOTTOM), KerzenBlipRows::AI_DONE_TARGET);
}

TEST_F(KerzenRulesTest, TheComputerPlansHitsAtTheBlipAndMissesTooEarlyOrTooLate)
{
    m_info.blipTolerance[0] = 0.05f;
    bool sawEarly = false;
    bool sawLate = false;
    for (std::uint32_t seed = 1; seed <= 30; ++seed)
    {
        g_randomGenerator->SetSeed(seed);
        // Every press planned to miss; enough candles lit that no hit is forced.
        m_info.aiButtonMiss[0] = 100;
        KerzenBlipRows rows(m_info, 0);
        rows.SetRows({0.5f}, {});
        rows.PlanNextPress(KERZEN_ROW_TOP, 5);
        ASSERT_FALSE(rows.GetAiHit(KERZEN_ROW_TOP));
        const float target = rows.GetAiTarget(KERZEN_ROW_TOP);
        // A planned miss aims between one and two tolerances away from the blip. With the blip at
        // 0.5 and a tolerance of 0.05 that is 0.4 to 0.45 when early and 0.55 to 0.6 when late, so
        // the press falls outside the window either way.
        const bool early = target >= 0.4f - 1e-6f && target < 0.45f;
        const bool late = target >= 0.55f - 1e-6f && target < 0.6f;
        EXPECT_TRUE(early || late) << target;
        sawEarly = sawEarly || early;
        sawLate = sawLate || late;
    }
    EXPECT_TRUE(sawEarly && sawLate);

    // Below its minimum candles and two misses from the limit the computer hits.
    m_info.aiButtonMiss[0] = 100;
    KerzenBlipRows forced(m_info, 0);
    forced.SetRows({0.3f, 0.7f}, {0.5f});
    // With only two candles lit the forced hit overrides the miss chance of 100, and the target is
    // the blip's own position.
    forced.PlanNextPress(KERZEN_ROW_TOP, 2);
    EXPECT_TRUE(forced.GetAiHit(KERZEN_ROW_TOP));
    EXPECT_EQ(forced.GetAiTarget(KERZEN_ROW_TOP), 0.3f);

    // Planned hits, played through the walk: every blip hit, then the target lies beyond the bar.
    m_info.aiButtonMiss[0] = 0;
    m_info.aiChanceMatchOut[0] = 0;
    KerzenBlipRows rows(m_info, 0);
    rows.SetRows({0.3f, 0.7f}, {0.5f});
    // Nothing here calls PlanNextPress, so StartWalk has to plan the first press of each row and
    // AiPress the one after it.
    rows.StartWalk(0, true);
    for (float position = 0.0f; position <= 1.0f; position += 0.01f)
    {
        // Scan and press share a position each step, in steps of 0.01. That is well below the
        // tolerance, so a press falling due at a blip happens before the blip's window is left and
        // no miss is counted.
        rows.Scan(position, m_listener);
        rows.AiPress(position, 0, m_listener);
    }
    EXPECT_EQ(m_listener.hits, 3);
    EXPECT_EQ(rows.GetMissedBlips() + rows.GetWrongPresses(), 0);
    EXPECT_EQ(rows.GetAiIndex(KERZEN_ROW_TOP), 2);
    // The bar ends at 1, so a target of 2 is never reached and no press follows the last blip.
    EXPECT_EQ(rows.GetAiTarget(KERZEN_ROW_TOP), 2.0f);
}

TEST_F(KerzenRulesTest, ShiftsScenesOneCandleBackWhereTheWalkHasNotStarted)
{
    struct Case
    {
        const char* name;
        const char* current;
        // Matters for a match-out scene that follows the close-up: the same pair of scenes gives
        // -9 with it and -13.5 without. The wide shot takes the full shift even when it is set.
        bool justLit;
        bool keepLast;
        // The full shift for three candles is 3 * -4.5 = -13.5; one candle back is 2 * -4.5 = -9.
        float shift;
    };
    // Three candles lit, -4.5 per candle.
    for (const Case& c : {
             Case{"SCENE_LIGHTING_CLOSEUP", "SCENE_COUNTDOWN", false, false, -13.5f},
             Case{"SCENE_LIGHTING", "SCENE_LIGHTING_CLOSEUP", false, false, -9.0f},
             Case{"SCENE_TAMO_LIGHTING", "SCENE_TAMO_LIGHTING", false, true, -9.0f},
             Case{"SCENE_PLAYER1_MATCH_OUT", "SCENE_LIGHTING", false, false, -9.0f},
             Case{"SCENE_PLAYER2_MATCH_OUT", "SCENE_LIGHTING_CLOSEUP", true, false, -9.0f},
             Case{"SCENE_PLAYER2_MATCH_OUT", "SCENE_LIGHTING_CLOSEUP", false, false, -13.5f},
             Case{"SCENE_WIDE_SHOT", "SCENE_LIGHTING", true, false, -13.5f},
         })
        EXPECT_FLOAT_EQ(KerzenSceneShift::GetShift(c.name, c.current, c.justLit, c.keepLast, 3, -4.5f), c.shift)
            << c.name << " after " << c.current;

    Scene closeUp;
    closeUp.SetPlacementPosition(Scene::PLAYER_ONE, Vector3(10.0f, 0.0f, 1.0f));
    closeUp.SetCameraPosition(Vector3(20.0f, 5.0f, 1.0f), false);
    Scene matchOut;
    matchOut.SetPlacementPosition(Scene::PLAYER_ONE, Vector3(30.0f, 0.0f, 1.0f));
    KerzenSceneShift shift;
    // Shifting the close-up twice in a row never accumulates.
    for (int time = 0; time < 2; ++time)
    {
        // On the first pass nothing has been shifted yet and Undo must leave the scene alone. On
        // the second it returns x to 10 before Apply moves it to 5.5 again; without it the
        // placement would drift to 1 and the camera to 11.
        shift.Undo(&closeUp, Scene::PLAYER_ONE);
        shift.Apply(closeUp, Scene::PLAYER_ONE, -4.5f, true, true);
    }
    EXPECT_EQ(closeUp.GetPlacementPosition(Scene::PLAYER_ONE), Vector3(5.5f, 0.0f, 1.0f));
    EXPECT_EQ(closeUp.GetCameraPosition(false), Vector3(15.5f, 5.0f, 1.0f));
    // Leaving it restores its placement and camera before the next scene's shift.
    shift.Undo(&closeUp, Scene::PLAYER_ONE);
    shift.Apply(matchOut, Scene::PLAYER_ONE, -9.0f, true, false);
    EXPECT_EQ(closeUp.GetPlacementPosition(Scene::PLAYER_ONE), Vector3(10.0f, 0.0f, 1.0f));
    EXPECT_EQ(closeUp.GetCameraPosition(false), Vector3(20.0f, 5.0f, 1.0f));
    EXPECT_EQ(matchOut.GetPlacementPosition(Scene::PLAYER_ONE), Vector3(21.0f, 0.0f, 1.0f));
    // Nothing of the close-up's stored camera position is carried along once the next scene has
    // been shifted.
    EXPECT_EQ(shift.GetSavedCameraPosition(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(KerzenRulesTest, PlacesTheMatchByTheCursorOverTheLastPixelAndByTheHudFlame)
{
    // Different factors for x and y, so swapping the axes would show in the results.
    m_info.cursorSwayFactor = Vector2(2.0f, 1.0f);
    m_info.matchFirstPersonDistance = 0.5f;
    m_info.swayFactor = Vector2(1.0f, 3.0f);
    const Vector3 camera(10.0f, 5.0f, -20.0f);
    struct Case
    {
        float x;
        float y;
        Vector3 point;
    };
    // Two candles lit: x moves by -9.
    for (const Case& c : {
             // The camera at x 10 moves by two candles to 1. The cursor then adds 2 at the left
             // edge and takes 2 off at pixel 1279, giving 3 and -1; y goes from 6 to 4 in the same
             // way. Dividing by 1279 and 719 rather than by the screen size is what puts the
             // centre at exactly 639.5 and 359.5.
             Case{0.0f, 0.0f, Vector3(3.0f, 6.0f, -19.5f)},
             Case{1279.0f, 719.0f, Vector3(-1.0f, 4.0f, -19.5f)},
             Case{639.5f, 359.5f, Vector3(1.0f, 5.0f, -19.5f)},
         })
    {
        const Vector3 point = KerzenCursorPoint(m_info, camera, 2, c.x, c.y, Vector2(0.0f, 0.0f));
        EXPECT_NEAR(point.x, c.point.x, 1e-5f) << c.x;
        EXPECT_NEAR(point.y, c.point.y, 1e-5f) << c.y;
        EXPECT_FLOAT_EQ(point.z, c.point.z);
    }
    // A centred cursor and no lit candles leave only the sway, which is subtracted after scaling:
    // 10 - 0.5 * 1 = 9.5 and 5 - 0.5 * 3 = 3.5.
    const Vector3 swayed = KerzenCursorPoint(m_info, camera, 0, 639.5f, 359.5f, Vector2(0.5f, 0.5f));
    EXPECT_NEAR(swayed.x, 9.5f, 1e-5f);
    EXPECT_NEAR(swayed.y, 3.5f, 1e-5f);
    EXPECT_NEAR(KerzenSway(0.0f).x, 0.0f, 1e-6f);
    EXPECT_NEAR(KerzenSway(Pi / 4.0f).x, 0.0f, 1e-5f);
    EXPECT_NEAR(KerzenSway(Pi / 12.0f).x, 1.0f, 1e-5f);

    // With two candles lit the expected x holds only one candle's -4.5, unlike the cursor point's
    // -9. The result is 13.9 for x and -3.4 for y.
    const Vector3 hud = KerzenHudFlamePoint(m_info, camera, 2, Vector2(1279.0f, -719.0f));
    EXPECT_NEAR(hud.x, 10.0f - 4.5f + 8.4f, 1e-5f);
    EXPECT_NEAR(hud.y, 5.0f - 8.4f, 1e-5f);
}

TEST_F(KerzenRulesTest, TheComputersReachArrivesAfterItsTimeAndStays)
{
    // The fixture's destructor does not reseed through this call, so the test puts the sequence
    // back itself at its end.
    SeedRandomSequence(7);
    KerzenReach reach;
    reach.Prepare(m_info, 1);
    EXPECT_GE(reach.GetTime(), 1.5f);
    EXPECT_LE(reach.GetTime(), 2.0f);
    EXPECT_LT(reach.GetCursor().x, 1280.0f);
    EXPECT_LT(reach.GetCursor().y, 720.0f);
    const Vector3 point(0.0f, 0.0f, 0.0f);
    const Vector3 target(4.0f, 2.0f, 0.0f);
    std::int32_t framesPast = 0;
    Vector3 offset;
    // 200 frames of 0.03 make 6, well past the longest reach time of 2, so the later frames check
    // that the offset stays put. It builds up from call to call and must end at target minus
    // point, which is 4 and 2. A single frame may overshoot before it settles.
    for (std::int32_t frame = 0; frame < 200; ++frame)
    {
        offset = reach.Offset(0.03f, 0.0f, 1, Vector2(0.0f, 0.0f), target, point);
        framesPast += offset.x > 4.0f + 1e-6f ? 1 : 0;
    }
    EXPECT_LE(framesPast, 1);
    EXPECT_FLOAT_EQ(offset.x, 4.0f);
    EXPECT_FLOAT_EQ(offset.y, 2.0f);

    // A reach of no time is there at once.
    m_info.aiMinReachTime[0] = 0.0f;
    m_info.aiMaxReachTime[0] = 0.0f;
    KerzenReach instant;
    instant.Prepare(m_info, 0);
    // Both the frame time and the reach time are zero, so a plain elapsed / time would be 0 / 0
    // and not a number. The full offset is expected all the same.
    const Vector3 at = instant.Offset(0.0f, 0.0f, 0, Vector2(0.0f, 0.0f), target, point);
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    SeedRandomSequence(1);
}

TEST_F(KerzenRulesTest, TunablesComeInThreeSectionsLooseFieldsAndTheFlameSection)
{
    std::unique_ptr<MiniGameInfo> created(CreateMiniGameInfo("KerzenAnzuendenMiniGame"));
    // Also fails when the registry returns null for the name, because a dynamic_cast of null gives
    // null.
    ASSERT_NE(dynamic_cast<KerzenAnzuendenMiniGameInfo*>(created.get()), nullptr);

    RecordingSerializer recording;
    m_info.Serialize(recording);
    std::vector<std::string> sections;
    // Comparing rfind at position 0 tests for a prefix. The End lines are dropped, so the list
    // proves the order of sections and fields but not where a section closes.
    for (const std::string& line : recording.Declarations())
        if (line.rfind("Begin ", 0) == 0 || line.rfind("F32 Candle Lighting", 0) == 0 || line.rfind("U32 Max Blips Top Hard", 0) == 0)
            sections.push_back(line);
    EXPECT_EQ(sections, (std::vector<std::string>{"Begin AI Settings", "Begin Programmer Settings", "Begin Blip Settings",
                                                  "U32 Max Blips Top Hard=7", "F32 Candle Lighting Duration=2.000000",
                                                  "Begin Flame Animation Settings"}));
    // These lines are matched whole, including the hint texts and the printed default values, but
    // their order does not matter.
    const std::vector<std::string> all = recording.Declarations();
    for (const char* line : {"hint Tooltip=Change the AI behavior with these settings",
                             "hint Tooltip=AI chance of button miss - value 0 to 100)", "F32 Match Flame Size=3.000000",
                             "U32 Max failed Blips until Match Out Medium=50", "F32 Flame Animation Speed=3.000000"})
        EXPECT_NE(std::find(all.begin(), all.end(), line), all.end()) << line;

    RecordingSerializer platform;
    m_info.SerializePlatform(platform, "MiniGameInfo_pc");
    std::vector<std::string> velocity;
    for (const std::string& line : platform.Declarations())
        if (line.rfind("hint", 0) != 0)
            velocity.push_back(line);
    // Once the hints are removed this is the complete list, so any further field in the platform
    // pass would fail here.
    EXPECT_EQ(velocity, (std::vector<std::string>{"Begin Flame Animation Settings", "F32 Max Flame Velocity=13.000000",
                                                  "F32 Min Flame Velocity=0.000000",
                                                  "F32 Flame Animation Dampening=0.700000", "End"}));
}

TEST_F(KerzenRulesTest, ReadsTheDifficultiesByTheirNamesAndKeepsTheDefaultsOfMissingOnes)
{
    TemporaryFolder folder;
    folder.WriteFile("Settings.xml",
                     "<Root><Section id=\"MiniGameInfo\"><Section id=\"AI Settings\">"
                     "<Float id=\"AI Min time MEDIUM closeup to wick\" val=\"0.25\"/>"
                     "<UInt id=\"AI Button Miss Hard\" val=\"11\"/></Section>"
                     "<Section id=\"Programmer Settings\"><Float id=\"Candle Flame Size\" val=\"4\"/>"
                     "<Vector3 id=\"Candle to Candle Offset\" x=\"-4.5\" y=\"0\" z=\"0\"/></Section>"
                     "</Section></Root>");
    // Declared after the folder and therefore destroyed before it, so the file object is gone when
    // the folder's destructor runs.
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    KerzenAnzuendenMiniGameInfo info;
    SerializeObject(reader, info);
    // Medium is index 1 and hard is index 2. The file gives only the medium value, so index 0 must
    // keep its default of 1.8.
    EXPECT_EQ(info.aiMinReachTime[1], 0.25f);
    EXPECT_EQ(info.aiMinReachTime[0], 1.8f);
    EXPECT_EQ(info.aiButtonMiss[2], 11u);
    EXPECT_EQ(info.candleFlameSize, 4.0f);
    EXPECT_EQ(info.GetCandlePosition(2), Vector3(-9.0f, 0.0f, 0.0f));
    // Untouched: the default speed is the maximum, so hits never make the flame faster than it starts.
    EXPECT_EQ(info.defaultFlameSpeed, info.maximumFlameSpeed);
    EXPECT_EQ(info.minimumFlameSpeed, 0.005f);
}

TEST_F(KerzenRulesTest, DecidesByCandlesThenByTimeAndTiesOnEqualTimes)
{
    struct Case
    {
        bool bothPlayed;
        std::int32_t one;
        std::int32_t two;
        float timeOne;
        float timeTwo;
        // False both when a side has yet to play and on a tie, so tie is needed to tell the two
        // apart.
        bool decided;
        bool tie;
        bool panel;
        std::int32_t winner;
    };
    // More candles win whatever the time: 7 beats 5 although it took 50 against 30. On equal
    // counts the shorter time wins, so 40 beats 41.5. The winner is 0 or 1, or -1 while there is
    // none.
    for (const Case& c : {
             Case{false, 5, 0, 30.0f, 0.0f, false, false, false, -1},
             Case{true, 5, 7, 30.0f, 50.0f, true, false, false, 1},
             Case{true, 4, 2, 50.0f, 10.0f, true, false, false, 0},
             Case{true, 3, 3, 41.5f, 40.0f, true, false, true, 1},
             Case{true, 3, 3, 20.0f, 40.0f, true, false, true, 0},
             Case{true, 3, 3, 40.0f, 40.0f, false, true, true, -1},
             Case{true, 0, 0, 0.0f, 0.0f, false, true, true, -1},
         })
    {
        const KerzenDecision decision = KerzenDecide(c.bothPlayed, c.one, c.two, c.timeOne, c.timeTwo);
        SCOPED_TRACE(std::to_string(c.one) + " : " + std::to_string(c.two));
        EXPECT_EQ(decision.decided, c.decided);
        EXPECT_EQ(decision.tie, c.tie);
        EXPECT_EQ(decision.equalCounts, c.panel);
        EXPECT_EQ(decision.winner, c.winner);
    }
}

TEST_F(KerzenRulesTest, DrawsAtMostARowsWorthOfBlipsAndSaysSo)
{
    // Equal limits avoid the swap message, and the value exceeds a signed 32-bit integer, so a
    // signed count would turn negative instead of being capped.
    m_info.minBlipsTop[0] = 4000000000u;
    m_info.maxBlipsTop[0] = 4000000000u;
    CapturedLog log;
    KerzenBlipRows rows(m_info, 0);
    rows.Generate();
    EXPECT_EQ(rows.GetBlips(KERZEN_ROW_TOP).size(), static_cast<std::size_t>(KerzenBlipRows::MAX_BLIPS_PER_ROW));
    ASSERT_EQ(log.Messages().size(), 1u);
    // The text spells out 256 while the size check uses the constant, so changing
    // MAX_BLIPS_PER_ROW means changing this line too.
    EXPECT_TRUE(log.Contains("4000000000 top blips are more than a row holds; at most 256 are drawn"));
}
