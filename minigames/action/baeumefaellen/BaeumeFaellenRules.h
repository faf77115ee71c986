#pragma once

#include <cstdint>

// The arithmetic of the tree-felling game, apart from its states: stroke strength and timing, the push
// rule, the turn clock's beeps and the decision after both turns.
namespace BaeumeFaellenRules
{
// A tree falls on the stroke after this many.
inline constexpr std::int32_t LAST_STROKE = 7;
inline constexpr float PERFECT_STRENGTH = 0.4f;
// A human's strength falls by this much per second after the stroke window opens cleanly.
inline constexpr float STRENGTH_DECAY = 2.0f;
// The window opens this long before the stroke's animation ends (a stroke then misses).
inline constexpr float EARLY_WINDOW = 0.1f;
inline constexpr float GOOD_HIT_SECONDS = 1.07f;
inline constexpr float MISS_V1_SECONDS = 1.4f;
inline constexpr float MISS_V2_SECONDS = 1.9333f;
inline constexpr float LAST_HIT_SECONDS = 3.0933f;

enum class StrokeKind
{
    Miss,
    Good,
    Perfect,
    Last,
};

// The strength of a computer stroke: U x maximum + (1 - U) x minimum.
float ComputerStrength(float u, float minimum, float maximum);
bool IsPerfect(float strength);
// How long the stroke's animation runs (the miss variant is 1 or 2).
float StrokeSeconds(StrokeKind stroke, std::int32_t missVariant);

// Whether a push fells a tree with the strokes it has taken: never below the minimum state; at the last
// stroke whenever the probability is above 0; otherwise when U < probability / (7 - strokes).
bool PushSucceeds(std::int32_t strokes, std::int32_t minimumState, float probability, float u);

// The turn clock over one frame: the whole seconds shown before and after it.
struct ClockTick
{
    std::int32_t before;
    std::int32_t after;
    // The HUD shows `after` (a new whole second).
    bool changed;
    // "sfx_countdown" (1 to 4 left) or "sfx_countdown_end" (0 left); null for none.
    const char* sound;
};
ClockTick TickClock(float remaining, float dt);

// The outcome of a turn pair: decided (a winner), or a tie that replays both turns.
struct Decision
{
    bool decided;
    std::int32_t winner;
    // Both sides felled the same number of trees: the result table shows both times.
    bool equalTrees;
    // A tie: "ID_GAMETIE" and the tie-breaker message.
    bool tie;
};
// After the second side's turn (second), with the trees and times used of player one and two. Before it
// nothing is decided; no trees on both sides, or equal trees in equal times, are a tie; equal trees go
// to the side whose last tree fell sooner; otherwise more trees win.
Decision Decide(bool second, std::int32_t trees1, std::int32_t trees2, float time1, float time2);
} // namespace BaeumeFaellenRules
