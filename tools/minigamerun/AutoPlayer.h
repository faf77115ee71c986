#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

class MiniGame;
class Player;

// The inputs of one human side for the coming frame, as a player at that side's controller would give
// them: game actions (buttons read non-zero while held, axes their value), the pointer on the 1280 x 720
// reference screen, and callbacks fired by the HUD movies as a click on a movie's button would. What a
// side sets holds for one frame only; the driver clears it after the frame.
class SideInput
{
public:
    virtual ~SideInput() = default;

    // The action reads the value on this side's controller in the coming frame.
    virtual void SetAction(std::uint32_t action, float value) = 0;
    virtual void Press(std::uint32_t action) { SetAction(action, 1.0f); }
    // The pointer (actions 0x40564000 and 0x40564001) at a place of the reference screen.
    virtual void SetPointer(float x, float y) = 0;
    // Raw mouse motion of the frame (actions 0x40014005 and 0x40014006): the PC's one mouse, which the
    // gestures of both sides read, so the motions both sides give in one frame add up.
    virtual void SetMotion(float dx, float dy) = 0;
    // The movie of the file name ("HudPlayerLeft.swf") calls its external function with the text, as its
    // script would; false when no loaded movie has that name or nobody answered.
    virtual bool FireCallback(const std::string& movie, const std::string& callback) = 0;
};

// What an autoplayer sees each frame: the running game, its side (0 player one, 1 player two) and
// that side's player, the frame number, and a generator of its own. The generator is seeded from the
// run's seed and never draws from the engine's sequence, so the game's own draws do not depend on how
// the autoplayer decides.
struct AutoPlayerView
{
    MiniGame& game;
    std::int32_t side;
    Player& player;
    std::int64_t frame;
    std::mt19937& random;
};

// Plays one human side of one game by simple rules, through that side's inputs only; it may reuse the
// decisions of the game's computer opponent. Test scaffolding of the minigame driver: the program never
// links an autoplayer.
//
// A game's autoplayer is one source file beside the driver (tools/minigamerun/autoplayers/), registered
// under the game's class name:
//
//   class CrossbowAutoPlayer final : public AutoPlayer
//   {
//   public:
//       void Play(const AutoPlayerView& view, SideInput& input) override
//       {
//           if (IsInState(view.game, "NEW BOLT")) input.Press(0x40574015u);
//       }
//   };
//   const AutoPlayerRegistration crossbowAutoPlayer("ArmbrustschiessenMiniGame",
//                                                   [] { return std::unique_ptr<AutoPlayer>(new CrossbowAutoPlayer()); });
class AutoPlayer
{
public:
    virtual ~AutoPlayer() = default;

    // Once per frame before the game's update, while the game runs (from READY UP on).
    virtual void Play(const AutoPlayerView& view, SideInput& input) = 0;
};

using AutoPlayerMaker = std::unique_ptr<AutoPlayer> (*)();

// Enters a maker in the registry of autoplayers under the game's class name (a static object of the
// autoplayer's file). A second maker for one name replaces the first.
class AutoPlayerRegistration
{
public:
    AutoPlayerRegistration(const char* gameClassName, AutoPlayerMaker maker);
};

// A new autoplayer of the game; null when none is registered.
std::unique_ptr<AutoPlayer> MakeAutoPlayer(const std::string& gameClassName);
// The class names with an autoplayer, sorted.
std::vector<std::string> GetAutoPlayerNames();

// The pointer pixel (0 to range) whose cursor response sign(c) (1 - (1 - |c|)^exponent) is the offset
// (-1 to 1 of the screen's half, clamped): for aiming games that shape the pointer so.
float PointerForResponse(float offset, float exponent, float range);

// The name of the game's current state; empty without one.
std::string CurrentStateName(const MiniGame& game);
bool IsInState(const MiniGame& game, const char* state);
