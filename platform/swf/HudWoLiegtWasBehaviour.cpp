// The map movie's script: the 800 x 420 map lies at (240, 150) of the 1280 x 720 layout, one map pixel
// per movie pixel, with the lock-in button centred below it at (640, 620). While "activePlayer" names a
// human's pin (1 or 2) a click (a mouse button released) on the map moves that pin there ("pin1X"/"pin1Y" or
// "pin2X"/"pin2Y") and reports "OnClick"; a click on the button reports "OnAnswerLockedIn" once per
// turn. A turn ends when "activePlayer" changes or the game calls "reset", which also puts both pins in
// the middle of the map. The computer's turn (3) takes no clicks.
#include "platform/swf/SwfMovieBehaviours.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
constexpr std::int32_t kMapMovieLeft = 240;
constexpr std::int32_t kMapMovieTop = 150;
constexpr std::int32_t kMapMovieWidth = 800;
constexpr std::int32_t kMapMovieHeight = 420;
constexpr std::int32_t kMapLockX = 640;
constexpr std::int32_t kMapLockY = 620;
constexpr std::int32_t kMapLockHalfWidth = 100;
constexpr std::int32_t kMapLockHalfHeight = 30;

class HudWoLiegtWasBehaviour final : public SwfMovieBehaviour
{
public:
    void Tick(SwfMovieScript& movie) override
    {
        if (movie.WasCalled("reset"))
        {
            for (const char* pin : {"pin1", "pin2"})
            {
                movie.SetS32(std::string(pin) + "X", kMapMovieWidth / 2);
                movie.SetS32(std::string(pin) + "Y", kMapMovieHeight / 2);
            }
            m_locked = false;
        }
        const std::string active = movie.Get("activePlayer");
        if (active != m_active)
        {
            m_active = active;
            m_locked = false;
        }
        for (const SwfMovieClick& click : movie.GetClicks())
            Click(movie, click);
    }

private:
    void Click(SwfMovieScript& movie, const SwfMovieClick& click)
    {
        if ((m_active != "1" && m_active != "2") || m_locked)
            return;
        if (std::abs(click.x - kMapLockX) <= kMapLockHalfWidth && std::abs(click.y - kMapLockY) <= kMapLockHalfHeight)
        {
            m_locked = true;
            movie.Fire("OnAnswerLockedIn");
            return;
        }
        const std::int32_t x = click.x - kMapMovieLeft;
        const std::int32_t y = click.y - kMapMovieTop;
        if (x < 0 || y < 0 || x >= kMapMovieWidth || y >= kMapMovieHeight)
            return;
        const std::string pin = "pin" + m_active;
        movie.SetS32(pin + "X", x);
        movie.SetS32(pin + "Y", y);
        movie.Fire("OnClick");
    }

    std::string m_active;
    bool m_locked = false;
};

const SwfMovieBehaviourRegistration hudWoLiegtWasBehaviour(
    "HudWoLiegtWas", [] { return std::unique_ptr<SwfMovieBehaviour>(new HudWoLiegtWasBehaviour()); });
} // namespace
