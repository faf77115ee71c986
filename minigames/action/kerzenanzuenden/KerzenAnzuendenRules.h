#pragma once

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class KerzenAnzuendenMiniGameInfo;
class Scene;

// The candle game's rules that need no scene: the two blip rows of a walk with the presses, the scan and
// the failure limit, the computer's plan of presses, the camera shift along the bench, the match's sway
// and the computer's reach for the wick. Random numbers come from the engine's generator (counts, blip
// places, plans) and from the C runtime's sequence (the let-go decision and the reach), as the game draws
// them.

enum KerzenBlipRow
{
    KERZEN_ROW_TOP = 0,
    KERZEN_ROW_BOTTOM = 1,
};

// The blip states the HUD shows.
enum KerzenBlipState
{
    KERZEN_BLIP_WAITING = 0,
    KERZEN_BLIP_HIT = 1,
    KERZEN_BLIP_MISSED = 2,
    KERZEN_BLIP_INSIDE = 3,
};

// What the rows tell the HUD and the game.
class KerzenBlipListener
{
public:
    virtual ~KerzenBlipListener() = default;
    virtual void OnBlipState(KerzenBlipRow row, std::int32_t blip, KerzenBlipState state) = 0;
    // A blip left the window without being hit.
    virtual void OnBlipMissed() = 0;
    // A press hit a blip (the flame flashes in success).
    virtual void OnBlipHit() = 0;
    // A press hit nothing, or the computer pressed to fail (the flame flashes in failure, the match flares).
    virtual void OnPressFailed() = 0;
};

// The rows of one walk: the flame's speed along the bar, the blips of each row with their states, the
// failure counts and the computer's plan. Generate starts a walk. These are the game's GenerateBlips,
// ScanBlips, SetFlameSpeed, IsMatchOut and the computer's presses, kept in a class of their own, apart
// from the scene (one class, one job), so that the rules run and are tested without a stage; human and
// computer presses share one hit and one failure path.
class KerzenBlipRows
{
public:
    // Counts above this are taken as it, with a line on standard error: a count from a damaged settings
    // file can run into the billions, past what a row's memory and the game's signed counts can hold.
    static constexpr std::int32_t MAX_BLIPS_PER_ROW = 256;
    // The computer's target once a row is played out: never reached.
    static constexpr float AI_DONE_TARGET = 2.0f;

    KerzenBlipRows(const KerzenAnzuendenMiniGameInfo& info, std::int32_t difficulty);

    // Speed to the default, counts to 0, new rows drawn: blip i of n within [i/n + tol, (i+1)/n - tol].
    void Generate();
    // Sets the rows as given (tests, the editor); states waiting, counts and speed as Generate.
    void SetRows(const std::vector<float>& top, const std::vector<float>& bottom);
    // Marks the blips inside the window of the position; the ones that left it unhit are missed.
    void Scan(float position, KerzenBlipListener& listener);
    // Hits every blip of the row inside the window; none hit is a wrong press. The number hit.
    std::int32_t Press(KerzenBlipRow row, float position, KerzenBlipListener& listener);
    void SetFlameSpeed(float speed);
    // truncate(percent x blips / 100).
    std::int32_t GetFailureLimit() const;
    bool IsMatchOut() const;

    // The computer, on entering a walk: indices to 0, the let-go decision for the candles lit, and for
    // the computer's own walk both rows planned.
    void StartWalk(std::uint32_t candlesLit, bool computersTurn);
    void PlanNextPress(KerzenBlipRow row, std::uint32_t candlesLit);
    // The computer's presses that the position reached.
    void AiPress(float position, std::uint32_t candlesLit, KerzenBlipListener& listener);

    float GetFlameSpeed() const { return m_flameSpeed; }
    float GetTolerance() const { return m_tolerance; }
    const std::vector<float>& GetBlips(KerzenBlipRow row) const { return m_rows[row].blips; }
    const std::vector<KerzenBlipState>& GetStates(KerzenBlipRow row) const { return m_rows[row].states; }
    std::int32_t GetMissedBlips() const { return m_missedBlips; }
    std::int32_t GetWrongPresses() const { return m_wrongPresses; }
    void ClearWrongPresses() { m_wrongPresses = 0; }
    bool GetLetMatchGoOut() const { return m_letMatchGoOut; }
    float GetAiTarget(KerzenBlipRow row) const { return m_rows[row].aiTarget; }
    bool GetAiHit(KerzenBlipRow row) const { return m_rows[row].aiHit; }
    std::int32_t GetAiIndex(KerzenBlipRow row) const { return m_rows[row].aiIndex; }

private:
    struct Row
    {
        std::vector<float> blips;
        std::vector<KerzenBlipState> states;
        std::int32_t aiIndex = 0;
        float aiTarget = AI_DONE_TARGET;
        bool aiHit = false;
    };

    void StartRun();
    std::int32_t DrawCount(std::uint32_t minimum, std::uint32_t maximum, const char* rowName) const;
    bool InWindow(float blip, float position) const;
    void SetState(KerzenBlipRow row, std::int32_t blip, KerzenBlipState state, KerzenBlipListener& listener);
    void Hit(KerzenBlipRow row, std::int32_t blip, KerzenBlipListener& listener);
    void FailPress(KerzenBlipListener& listener);

    const KerzenAnzuendenMiniGameInfo& m_info;
    std::int32_t m_difficulty;
    float m_tolerance;
    float m_flameSpeed = 0.0f;
    std::array<Row, 2> m_rows;
    std::int32_t m_missedBlips = 0;
    std::int32_t m_wrongPresses = 0;
    bool m_letMatchGoOut = false;
};

// The camera scenes move along the bench with the candles lit: a scene's placement (and camera) is
// shifted and its stored value put back before the next shift, so shifts never pile up.
class KerzenSceneShift
{
public:
    // The shift for the named scene: (n - 1) x distance for "SCENE_LIGHTING", for a match-out scene
    // after "SCENE_LIGHTING" or a candle just lit, and when asked to keep the last; n x distance otherwise.
    static float GetShift(const std::string& name, const std::string& currentName, bool candleJustLit, bool keepLast,
                          std::uint32_t litCandles, float moveDistance);

    // Puts the stored placement and camera back into the current scene.
    void Undo(Scene* current, std::int32_t slot);
    // Stores and shifts the named scene's placement of the slot and, when asked, its camera position.
    void Apply(Scene& named, std::int32_t slot, float shift, bool shiftPlacement, bool shiftCamera);

    const Vector3& GetSavedPlacement() const { return m_savedPlacement; }
    const Vector3& GetSavedCameraPosition() const { return m_savedCameraPosition; }

private:
    // (0, 0, 0): none.
    Vector3 m_savedPlacement{0.0f, 0.0f, 0.0f};
    Vector3 m_savedCameraPosition{0.0f, 0.0f, 0.0f};
};

// The decision after a turn: open until both sides have played; then more candles win, equal counts
// (the result panel's case) go to the shorter time used, and equal times are a tie that plays both
// turns again.
struct KerzenDecision
{
    bool decided = false;
    bool tie = false;
    bool equalCounts = false;
    // -1 none.
    std::int32_t winner = -1;
};
KerzenDecision KerzenDecide(bool bothPlayed, std::int32_t candlesOne, std::int32_t candlesTwo, float timeOne, float timeTwo);

// Player one leads clearly with more candles ahead than this: 3 or more.
inline constexpr std::int32_t KERZEN_CLEAR_LEAD_MARGIN = 2;

// The match's sway (the game's GetSway), a free function like the computer's reach below (its
// AiMatchOffset), so that both are tested without a stage: (sin(pi sin(2 t)), sin(pi sin(1.5 t))).
Vector2 KerzenSway(float clock);

// The first-person match point on the cursor: the close-up camera moved to the candle, swayed, and
// pushed by the cursor (x over 1279, y over 719) in the 1280 x 720 screen.
Vector3 KerzenCursorPoint(const KerzenAnzuendenMiniGameInfo& info, const Vector3& closeUpCamera, std::uint32_t candlesLit,
                          float cursorX, float cursorY, const Vector2& sway);
// The first-person match point on the HUD flame (its offset in Flash units) during a walk.
Vector3 KerzenHudFlamePoint(const KerzenAnzuendenMiniGameInfo& info, const Vector3& closeUpCamera, std::uint32_t candlesLit,
                            const Vector2& flameOffset);

// The computer's reach of its match to the wick.
class KerzenReach
{
public:
    // Reach time between the difficulty's minimum and maximum and the starting cursor, from the C
    // runtime's sequence.
    void Prepare(const KerzenAnzuendenMiniGameInfo& info, std::int32_t difficulty);
    // Advances the reach (the elapsed time passes the reach time for one frame before it is held) and
    // answers the offset from the point to the target, swayed; a reach time of 0 is done at once.
    Vector3 Offset(float dt, float swayClock, std::int32_t difficulty, const Vector2& swayFactor, const Vector3& target,
                   const Vector3& point);
    void ResetClock() { m_elapsed = 0.0f; }

    float GetTime() const { return m_time; }
    float GetElapsed() const { return m_elapsed; }
    const Vector2& GetCursor() const { return m_cursor; }

private:
    float m_time = 0.0f;
    float m_elapsed = 0.0f;
    Vector2 m_cursor{0.0f, 0.0f};
};
