#pragma once

#include "platform/swf/SwfStandIn.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SwfPlayer;

// Stand-ins for the scripts inside the HUD and menu movies. The Flash player stand-in runs no script, but
// the game relies on what some movies do by themselves: a flame that travels, a selection echoed back, an
// answer locked, the numpad's callbacks, a minigame tile clicked. A movie behaviour does that: it runs in
// every tick of a player whose declaration names its script ("script HudCandle", SwfDeclarationReader.h),
// reacts to the variables the game wrote, the root functions it called and the clicks it sent since the
// last tick, and fires the callbacks the movie would. One dispatcher, installed as the stand-in's tick
// hook, gives each player its own behaviour object, made on its first tick by the maker registered under
// the script's name.
//
// A movie's behaviour is one source file, registered by a static object:
//
//   class HudCandleBehaviour final : public SwfMovieBehaviour
//   {
//   public:
//       void Tick(SwfMovieScript& movie) override
//       {
//           if (movie.WasCalled("startFlame")) m_running = true;
//           if (m_running && ++m_ticks == 30) movie.Fire("flameArrived");
//       }
//   };
//   const SwfMovieBehaviourRegistration hudCandle("HudCandle", [] { return std::unique_ptr<SwfMovieBehaviour>(new HudCandleBehaviour()); });
//
// The program's headless machine installs the dispatcher (SwfMovieBehaviours::Install); the minigame
// driver and the tests do the same while they run. Main thread, under the callers' lock, like every call
// of the player.

// Where the pointer was released over a movie (a click), in the movie's own pixels (its frame
// rectangle), mapped from the display size the player was given.
struct SwfMovieClick
{
    std::int32_t x;
    std::int32_t y;
};

// One movie as its behaviour sees it during a tick.
class SwfMovieScript
{
public:
    SwfMovieScript(SwfPlayer* player, const SwfVariables& before, std::vector<std::string> calls,
                   std::vector<SwfMovieClick> clicks);

    SwfPlayer* GetPlayer() const { return m_player; }
    const SwfVariables& GetVariables() const { return m_now; }
    // The value as SwfVariables gives it; empty when the movie has no such variable.
    std::string Get(const std::string& path) const;
    // A text variable's text, without the double quotes SwfVariables shows it in; empty when the movie
    // has no such text.
    std::string GetText(const std::string& path) const;
    // Whether the variable's value differs from the one at the behaviour's last tick (or it is new).
    bool Changed(const std::string& path) const;
    // The root functions and methods the game called since the last tick, in order.
    const std::vector<std::string>& GetCalls() const { return m_calls; }
    bool WasCalled(const std::string& name) const;
    // The clicks sent to the movie since the last tick, in order.
    const std::vector<SwfMovieClick>& GetClicks() const { return m_clicks; }

    // Writes a variable of the root object or of a nested one ("messageBox.headline.text"); false when
    // the movie refuses it.
    bool SetBool(const std::string& path, bool value);
    bool SetS32(const std::string& path, std::int32_t value);
    // Writes element `index` of a root array ("answerMapping").
    bool SetS32Element(const std::string& array, std::uint32_t index, std::int32_t value);
    bool SetF32(const std::string& path, float value);
    bool SetString(const std::string& path, const std::string& utf8);
    // The movie calls its external function with the text, as its script would.
    bool Fire(const std::string& callback);

private:
    SwfPlayer* m_player;
    const SwfVariables& m_before;
    SwfVariables m_now;
    std::vector<std::string> m_calls;
    std::vector<SwfMovieClick> m_clicks;
};

class SwfMovieBehaviour
{
public:
    virtual ~SwfMovieBehaviour() = default;
    // Once per tick of the player, after the player's own frame work.
    virtual void Tick(SwfMovieScript& movie) = 0;
};

using SwfMovieBehaviourMaker = std::unique_ptr<SwfMovieBehaviour> (*)();

// Enters the maker under the script's name; a second maker of one name replaces the first.
class SwfMovieBehaviourRegistration
{
public:
    SwfMovieBehaviourRegistration(const char* script, SwfMovieBehaviourMaker maker);
};

namespace SwfMovieBehaviours
{
// Sets the dispatcher as the stand-in's tick hook, with no player known yet.
void Install();
// Removes the hook and every behaviour object.
void Remove();
// The script names that have a behaviour, sorted.
std::vector<std::string> GetScriptNames();
} // namespace SwfMovieBehaviours
