/*
 * Works out the candle game's blips, the decision after a turn, the camera shift and the places of
 * the match from the settings and the numbers it is handed. A walk starts with Generate or SetRows
 * and then StartWalk. After that Scan, Press and AiPress take the flame's position, change blip
 * states and the flame's speed and tell the listener, and the failure counts they leave behind
 * answer IsMatchOut. KerzenSceneShift needs Undo before the next Apply, and KerzenReach needs
 * Prepare before Offset.
 */
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenRules.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Scalar.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGameInfo.h"
#include "minigames/framework/minigame/MiniGameRandom.h"
#include "minigames/framework/scenes/Scene.h"

#include <algorithm>
#include <cmath>

namespace
{
// The last pixel of a 1280 x 720 screen, counted from 0: dividing by these gives exactly 1 at the
// right or bottom edge. The whole sizes below serve as moduli for drawing a pixel.
constexpr float kKerzenScreenRight = 1279.0f;
constexpr float kKerzenScreenBottom = 719.0f;
constexpr float kKerzenHudFlameScale = 8.4f;
constexpr std::int32_t kKerzenScreenWidth = 1280;
constexpr std::int32_t kKerzenScreenHeight = 720;
// The computer's sway rates (x, y) per difficulty.
constexpr float kKerzenReachSway[3][2] = {{1.0f, 0.8f}, {0.7f, 0.5f}, {0.5f, 0.3f}};

// The exact comparison is enough, because the mark for "nothing stored" is assigned as zeros and
// never calculated.
bool KerzenIsNone(const Vector3& value)
{
    return value.x == 0.0f && value.y == 0.0f && value.z == 0.0f;
}
} // namespace

// The difficulty is clamped before it indexes the tolerance, which relies on m_difficulty being
// declared before m_tolerance. The settings are kept by reference and must outlive the rows.
KerzenBlipRows::KerzenBlipRows(const KerzenAnzuendenMiniGameInfo& info, std::int32_t difficulty)
    : m_info(info),
      m_difficulty(std::clamp(difficulty, 0, KerzenAnzuendenMiniGameInfo::DIFFICULTIES - 1)),
      m_tolerance(info.blipTolerance[static_cast<std::size_t>(m_difficulty)])
{
}

// Leaves the computer's plan alone: StartWalk resets that, so it has to follow once the new blips
// are in place.
void KerzenBlipRows::StartRun()
{
    m_flameSpeed = m_info.defaultFlameSpeed;
    m_missedBlips = 0;
    m_wrongPresses = 0;
}

// A settings file can give a minimum above the maximum. No count lies within both; the draw would answer
// the minimum, above the file's own maximum, every time. The two numbers still name a range, so they are
// read the other way round; a problem with data, it reaches standard error.
std::int32_t KerzenBlipRows::DrawCount(std::uint32_t minimum, std::uint32_t maximum, const char* rowName) const
{
    if (minimum > maximum)
    {
        LogDataProblem("KerzenAnzuendenMiniGame: the %s blips' minimum %u is above their maximum %u; swapped\n", rowName,
                       minimum, maximum);
        std::swap(minimum, maximum);
    }
    if (maximum > MAX_BLIPS_PER_ROW)
        LogDataProblem("KerzenAnzuendenMiniGame: %u %s blips are more than a row holds; at most %d are drawn\n", maximum,
                       rowName, MAX_BLIPS_PER_ROW);
    // Both ends are capped, not just the upper one, so the range stays in order: 300 to 400
    // becomes 256 to 256 and gives 256 blips.
    const auto low = static_cast<std::int32_t>(std::min<std::uint32_t>(minimum, MAX_BLIPS_PER_ROW));
    const auto high = static_cast<std::int32_t>(std::min<std::uint32_t>(maximum, MAX_BLIPS_PER_ROW));
    // The generator leaves its upper end out, hence the + 1: 3 to 5 is asked for as (3, 6).
    return g_randomGenerator->GetInt(low, high + 1);
}

void KerzenBlipRows::Generate()
{
    StartRun();
    const auto d = static_cast<std::size_t>(m_difficulty);
    // Both counts are drawn before any blip is placed, top row first; another order would give
    // other rows from the same random sequence.
    const std::int32_t counts[2] = {DrawCount(m_info.minBlipsTop[d], m_info.maxBlipsTop[d], "top"),
                                    DrawCount(m_info.minBlipsBottom[d], m_info.maxBlipsBottom[d], "bottom")};
    for (std::size_t row = 0; row < m_rows.size(); ++row)
    {
        const std::int32_t count = counts[row];
        std::vector<float>& blips = m_rows[row].blips;
        blips.assign(static_cast<std::size_t>(count), 0.0f);
        const float n = static_cast<float>(count);
        for (std::int32_t blip = 0; blip < count; ++blip)
        {
            // Each blip gets its own slot of the bar, narrowed by the tolerance at both ends. With
            // 4 blips and a tolerance of 0.02, blip 1 lies within 0.27 and 0.48, so neighbours are
            // at least 0.04 apart. A count of 0 never gets here, so nothing is divided by it.
            const float low = static_cast<float>(blip) / n + m_tolerance;
            const float high = static_cast<float>(blip + 1) / n - m_tolerance;
            blips[static_cast<std::size_t>(blip)] = low + g_randomGenerator->GetFloat() * (high - low);
        }
        m_rows[row].states.assign(blips.size(), KERZEN_BLIP_WAITING);
    }
}

void KerzenBlipRows::SetRows(const std::vector<float>& top, const std::vector<float>& bottom)
{
    StartRun();
    m_rows[KERZEN_ROW_TOP].blips = top;
    m_rows[KERZEN_ROW_BOTTOM].blips = bottom;
    for (Row& row : m_rows)
        row.states.assign(row.blips.size(), KERZEN_BLIP_WAITING);
}

bool KerzenBlipRows::InWindow(float blip, float position) const
{
    // Both edges count as inside: with a tolerance of 0.05 and the flame at 0.5, blips from 0.45
    // to 0.55 can be hit.
    return blip >= position - m_tolerance && blip <= position + m_tolerance;
}

void KerzenBlipRows::SetState(KerzenBlipRow row, std::int32_t blip, KerzenBlipState state, KerzenBlipListener& listener)
{
    // State changes during a walk go through here, so the listener's picture stays in step with
    // the stored state. The index is not checked; callers pass one that lies in the row.
    m_rows[row].states[static_cast<std::size_t>(blip)] = state;
    listener.OnBlipState(row, blip, state);
}

void KerzenBlipRows::Scan(float position, KerzenBlipListener& listener)
{
    for (const KerzenBlipRow row : {KERZEN_ROW_TOP, KERZEN_ROW_BOTTOM})
    {
        const std::vector<float>& blips = m_rows[row].blips;
        for (std::int32_t blip = 0; blip < static_cast<std::int32_t>(blips.size()); ++blip)
        {
            const KerzenBlipState state = m_rows[row].states[static_cast<std::size_t>(blip)];
            if (InWindow(blips[static_cast<std::size_t>(blip)], position))
            {
                if (state != KERZEN_BLIP_HIT && state != KERZEN_BLIP_INSIDE)
                    SetState(row, blip, KERZEN_BLIP_INSIDE, listener);
            }
            else if (state == KERZEN_BLIP_INSIDE)
            {
                // Only a blip marked INSIDE by an earlier scan can be missed. One that was hit has
                // left that state, so it passes out of the window without a penalty.
                SetState(row, blip, KERZEN_BLIP_MISSED, listener);
                SetFlameSpeed(m_flameSpeed - m_info.flameSpeedDecrease);
                ++m_missedBlips;
                listener.OnBlipMissed();
            }
        }
    }
}

void KerzenBlipRows::Hit(KerzenBlipRow row, std::int32_t blip, KerzenBlipListener& listener)
{
    SetState(row, blip, KERZEN_BLIP_HIT, listener);
    SetFlameSpeed(m_flameSpeed + m_info.flameSpeedIncrease);
    listener.OnBlipHit();
}

void KerzenBlipRows::FailPress(KerzenBlipListener& listener)
{
    SetFlameSpeed(m_flameSpeed - m_info.flameSpeedDecrease);
    ++m_wrongPresses;
    listener.OnPressFailed();
}

std::int32_t KerzenBlipRows::Press(KerzenBlipRow row, float position, KerzenBlipListener& listener)
{
    std::int32_t hits = 0;
    const std::vector<float>& blips = m_rows[row].blips;
    // The loop does not stop at the first match, so two blips inside the window are both hit by
    // one press, and each of them raises the speed.
    for (std::int32_t blip = 0; blip < static_cast<std::int32_t>(blips.size()); ++blip)
    {
        if (!InWindow(blips[static_cast<std::size_t>(blip)], position))
            continue;
        Hit(row, blip, listener);
        ++hits;
    }
    if (hits == 0)
        FailPress(listener);
    return hits;
}

// A settings file can give a maximum below the minimum; std::clamp with its limits the wrong way round is
// undefined, so the upper limit is never taken below the lower one and the speed then stays at the minimum.
void KerzenBlipRows::SetFlameSpeed(float speed)
{
    m_flameSpeed = std::clamp(speed, m_info.minimumFlameSpeed, std::max(m_info.minimumFlameSpeed, m_info.maximumFlameSpeed));
}

std::int32_t KerzenBlipRows::GetFailureLimit() const
{
    // Worked out in 64 bits, so that a huge percentage from a file cannot overflow before the cap.
    // 30 percent of 7 blips is 210 / 100, cut to 2.
    const std::uint64_t blips = m_rows[KERZEN_ROW_TOP].blips.size() + m_rows[KERZEN_ROW_BOTTOM].blips.size();
    const std::uint64_t percent = m_info.maxFailedBlipsPercent[static_cast<std::size_t>(m_difficulty)];
    return static_cast<std::int32_t>(std::min<std::uint64_t>(percent * blips / 100u, 0x7FFFFFFFu));
}

bool KerzenBlipRows::IsMatchOut() const
{
    const std::int32_t limit = GetFailureLimit();
    // The two counts are not added together: with a limit of 2, two missed blips and two wrong
    // presses keep the match alight, and a third of either puts it out.
    return m_missedBlips > limit || m_wrongPresses > limit;
}

void KerzenBlipRows::StartWalk(std::uint32_t candlesLit, bool computersTurn)
{
    const auto d = static_cast<std::size_t>(m_difficulty);
    for (Row& row : m_rows)
        row.aiIndex = 0;
    if (computersTurn)
    {
        PlanNextPress(KERZEN_ROW_TOP, candlesLit);
        PlanNextPress(KERZEN_ROW_BOTTOM, candlesLit);
    }
    // Decided for every player (only the computer uses it); the chance is drawn once enough candles are lit.
    const bool enoughCandles = candlesLit >= m_info.aiMinCandlesMatchOut[d];
    // The draw is 0 to 99, so a chance of 0 never lets go and 100 does so at every walk with
    // enough candles. Too few candles skip the draw altogether.
    m_letMatchGoOut = enoughCandles && static_cast<std::uint32_t>(NextRandomNumber() % 100) < m_info.aiChanceMatchOut[d];
}

void KerzenBlipRows::PlanNextPress(KerzenBlipRow which, std::uint32_t candlesLit)
{
    Row& row = m_rows[which];
    if (row.aiIndex >= static_cast<std::int32_t>(row.blips.size()))
    {
        row.aiTarget = AI_DONE_TARGET;
        return;
    }
    const auto d = static_cast<std::size_t>(m_difficulty);
    // A miss chance of 30 turns draws 0 to 29 into planned failures and 30 to 99 into hits.
    row.aiHit = static_cast<std::uint32_t>(g_randomGenerator->GetInt(0, 100)) >= m_info.aiButtonMiss[d];
    // Keeps the computer from losing early by bad luck: below the candle minimum it must hit once
    // two more missed blips would reach the limit, as with 2 missed and a limit of 4.
    if (candlesLit < m_info.aiMinCandlesMatchOut[d] && m_missedBlips + 2 >= GetFailureLimit())
        row.aiHit = true;
    const float position = row.blips[static_cast<std::size_t>(row.aiIndex)];
    if (row.aiHit)
    {
        row.aiTarget = position;
        return;
    }
    const bool early = g_randomGenerator->GetInt(0, 2) == 0;
    const float within = g_randomGenerator->GetFloat() * m_tolerance;
    // A planned failure lands just outside the window. For a blip at 0.5 and a tolerance of 0.02,
    // an early press falls within 0.46 and 0.48, a late one within 0.52 and 0.54.
    row.aiTarget = early ? position - 2.0f * m_tolerance + within : position + m_tolerance + within;
}

void KerzenBlipRows::AiPress(float position, std::uint32_t candlesLit, KerzenBlipListener& listener)
{
    for (const KerzenBlipRow which : {KERZEN_ROW_TOP, KERZEN_ROW_BOTTOM})
    {
        Row& row = m_rows[which];
        if (position < row.aiTarget)
            continue;
        // The blip is hit by its index, without a window test. Once the match is to be let go,
        // even presses planned as hits fail, which drives the wrong presses towards the limit.
        if (!m_letMatchGoOut && row.aiHit)
            Hit(which, row.aiIndex, listener);
        else
            FailPress(listener);
        ++row.aiIndex;
        // The new target is not tested until the next call, so a row gets at most one press per
        // call. After the last blip the target is AI_DONE_TARGET, which keeps the index above from
        // running past the row.
        PlanNextPress(which, candlesLit);
    }
}

float KerzenSceneShift::GetShift(const std::string& name, const std::string& currentName, bool candleJustLit, bool keepLast,
                                 std::uint32_t litCandles, float moveDistance)
{
    const bool matchOut = name.size() >= 9 && name.compare(name.size() - 9, 9, "MATCH_OUT") == 0;
    const bool oneBack = name == "SCENE_LIGHTING" || (matchOut && (currentName == "SCENE_LIGHTING" || candleJustLit)) || keepLast;
    // The count becomes a float before the 1 comes off; unsigned, 0 - 1 would wrap to a huge
    // shift. With 3 candles and a distance of 2, the result is 4 one step back and 6 otherwise.
    const float steps = static_cast<float>(litCandles) - (oneBack ? 1.0f : 0.0f);
    return steps * moveDistance;
}

void KerzenSceneShift::Undo(Scene* current, std::int32_t slot)
{
    if (current != nullptr && !KerzenIsNone(m_savedPlacement))
        current->SetPlacementPosition(slot, m_savedPlacement);
    if (current != nullptr && !KerzenIsNone(m_savedCameraPosition))
        current->SetCameraPosition(m_savedCameraPosition, false);
    // Forgotten even without a current scene, so that old values are never put into some later
    // scene.
    m_savedPlacement = Vector3(0.0f, 0.0f, 0.0f);
    m_savedCameraPosition = Vector3(0.0f, 0.0f, 0.0f);
}

void KerzenSceneShift::Apply(Scene& named, std::int32_t slot, float shift, bool shiftPlacement, bool shiftCamera)
{
    if (shiftPlacement)
    {
        // Reads the value as it stands, so an earlier shift must be undone first or the shifted
        // place would be stored as the original.
        m_savedPlacement = named.GetPlacementPosition(slot);
        Vector3 placement = m_savedPlacement;
        placement.x += shift;
        named.SetPlacementPosition(slot, placement);
    }
    if (shiftCamera)
    {
        m_savedCameraPosition = named.GetCameraPosition(false);
        Vector3 camera = m_savedCameraPosition;
        camera.x += shift;
        named.SetCameraPosition(camera, false);
    }
}

KerzenDecision KerzenDecide(bool bothPlayed, std::int32_t candlesOne, std::int32_t candlesTwo, float timeOne, float timeTwo)
{
    KerzenDecision decision;
    if (!bothPlayed)
        return decision;
    if (candlesOne != candlesTwo)
        decision.winner = candlesOne > candlesTwo ? 0 : 1;
    else
    {
        // Set for a tie as well as for a win on time: 5 to 5 candles at 20.5 and 21.0 seconds
        // gives winner 0 with equalCounts true.
        decision.equalCounts = true;
        if (timeOne < timeTwo)
            decision.winner = 0;
        else if (timeTwo < timeOne)
            decision.winner = 1;
    }
    decision.tie = decision.winner < 0;
    decision.decided = !decision.tie;
    return decision;
}

Vector2 KerzenSway(float clock)
{
    // The inner sine sweeps the outer angle between -pi and pi, so the result stays within -1 and
    // 1 and the swing keeps changing pace. At clock 0 both parts are 0.
    return Vector2(std::sin(Pi * std::sin(2.0f * clock)), std::sin(Pi * std::sin(1.5f * clock)));
}

Vector3 KerzenCursorPoint(const KerzenAnzuendenMiniGameInfo& info, const Vector3& closeUpCamera, std::uint32_t candlesLit,
                          float cursorX, float cursorY, const Vector2& sway)
{
    Vector3 point = closeUpCamera;
    point.z += info.matchFirstPersonDistance;
    point.x += static_cast<float>(candlesLit) * info.characterMoveDistance;
    point.y -= info.swayFactor.y * sway.y;
    point.x -= info.swayFactor.x * sway.x;
    // The middle of the screen adds nothing, the top edge adds the whole factor and the bottom
    // edge takes it away. In x the left edge adds and the right edge takes away.
    point.y += (1.0f - 2.0f * cursorY / kKerzenScreenBottom) * info.cursorSwayFactor.y;
    point.x += (1.0f - 2.0f * cursorX / kKerzenScreenRight) * info.cursorSwayFactor.x;
    return point;
}

Vector3 KerzenHudFlamePoint(const KerzenAnzuendenMiniGameInfo& info, const Vector3& closeUpCamera, std::uint32_t candlesLit,
                            const Vector2& flameOffset)
{
    Vector3 point = closeUpCamera;
    point.z += info.matchFirstPersonDistance;
    // The candle just lit is already counted when a walk begins, so the walk starts one place
    // back: with 1 candle lit the bench shift is 0.
    point.x += (static_cast<float>(candlesLit) - 1.0f) * info.characterMoveDistance;
    point.x += flameOffset.x / kKerzenScreenRight * kKerzenHudFlameScale;
    point.y += flameOffset.y / kKerzenScreenBottom * kKerzenHudFlameScale;
    return point;
}

void KerzenReach::Prepare(const KerzenAnzuendenMiniGameInfo& info, std::int32_t difficulty)
{
    const auto d = static_cast<std::size_t>(std::clamp(difficulty, 0, KerzenAnzuendenMiniGameInfo::DIFFICULTIES - 1));
    const float minimum = info.aiMinReachTime[d];
    const float maximum = info.aiMaxReachTime[d];
    // The share runs from 0 to 0.99, so the maximum itself is not reached: 1 to 3 seconds with a
    // draw of 50 gives 2 seconds.
    m_time = minimum + (maximum - minimum) * static_cast<float>(NextRandomNumber() % 100) * 0.01f;
    m_elapsed = 0.0f;
    const auto x = static_cast<float>(NextRandomNumber() % kKerzenScreenWidth);
    const auto y = static_cast<float>(NextRandomNumber() % kKerzenScreenHeight);
    m_cursor = Vector2(x, y);
}

Vector3 KerzenReach::Offset(float dt, float swayClock, std::int32_t difficulty, const Vector2& swayFactor,
                            const Vector3& target, const Vector3& point)
{
    const auto d = static_cast<std::size_t>(std::clamp(difficulty, 0, KerzenAnzuendenMiniGameInfo::DIFFICULTIES - 1));
    // One swing takes 2 / rate seconds: 2 seconds in x at difficulty 0 and 4 at difficulty 2. The
    // sway goes on after the reach is done, so the match still moves about the wick.
    const Vector3 sway(std::sin(-Pi * kKerzenReachSway[d][0] * swayClock) * swayFactor.x,
                       std::sin(-Pi * kKerzenReachSway[d][1] * swayClock) * swayFactor.y, 0.0f);
    if (m_elapsed < m_time)
        m_elapsed += dt;
    else
        m_elapsed = m_time;
    // A reach of no time (minimum and maximum both 0 in a file) would share 0 seconds done among 0: the
    // 0/0 would put the match and its flame at no position at all (NaN) for the whole turn, so such a
    // reach is at the wick at once.
    const float done = m_time > 0.0f ? m_elapsed / m_time : 1.0f;
    return sway + (target - point) * done;
}
