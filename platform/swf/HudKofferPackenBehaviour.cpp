// The packing-list board's script ("script HudKofferPacken"): fifteen object buttons on a grid of five
// columns and three rows (1280 x 720 layout), announced as hotspots on the movie's first tick. The
// packing list is the objects in their board order ("answerMapping"[i] = i): "reset" starts a list of
// one ("visibleAnswers" 1), "addAnswer" adds the next object (up to fifteen). "shuffle" moves the buttons
// to other places of the grid, the list keeping its order. A mouse click on a button reports
// "triggerAnswer:<object>"; "triggerAnswer" shows the computer's click on "aiButtonId" the same way, as
// a press of that button.
#include "platform/swf/SwfMovieBehaviours.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
constexpr std::int32_t kKofferPackenObjects = 15;
constexpr std::int32_t kKofferPackenColumns = 5;
constexpr std::int32_t kKofferPackenLeft = 140;
constexpr std::int32_t kKofferPackenTop = 200;
constexpr std::int32_t kKofferPackenWidth = 200;
constexpr std::int32_t kKofferPackenHeight = 120;
// The grid place of object i after s shuffles is (7 i + 4 s) mod 15, a permutation as 7 and 15 are
// coprime.
constexpr std::int32_t kKofferPackenSpread = 7;
constexpr std::int32_t kKofferPackenShift = 4;

class HudKofferPackenBehaviour final : public SwfMovieBehaviour
{
public:
    void Tick(SwfMovieScript& movie) override
    {
        if (!m_announced)
        {
            m_announced = true;
            for (std::int32_t place = 0; place < kKofferPackenObjects; ++place)
            {
                const std::int32_t x = kKofferPackenLeft + (place % kKofferPackenColumns) * kKofferPackenWidth + kKofferPackenWidth / 2;
                const std::int32_t y = kKofferPackenTop + (place / kKofferPackenColumns) * kKofferPackenHeight + kKofferPackenHeight / 2;
                movie.Fire("RegisterHotspot:" + std::to_string(x) + ";" + std::to_string(y));
            }
        }
        for (const std::string& call : movie.GetCalls())
        {
            if (call == "reset")
            {
                for (std::int32_t object = 0; object < kKofferPackenObjects; ++object)
                    movie.SetS32Element("answerMapping", static_cast<std::uint32_t>(object), object);
                m_visible = 1;
                movie.SetS32("visibleAnswers", m_visible);
            }
            else if (call == "addAnswer")
            {
                m_visible = std::min(m_visible + 1, kKofferPackenObjects);
                movie.SetS32("visibleAnswers", m_visible);
            }
            else if (call == "shuffle")
                m_shuffles = (m_shuffles + 1) % kKofferPackenObjects;
            else if (call == "triggerAnswer")
                movie.Fire("triggerAnswer:" + movie.Get("aiButtonId"));
        }
        for (const SwfMovieClick& click : movie.GetClicks())
        {
            const std::int32_t column = (click.x - kKofferPackenLeft) / kKofferPackenWidth;
            const std::int32_t row = (click.y - kKofferPackenTop) / kKofferPackenHeight;
            if (click.x < kKofferPackenLeft || click.y < kKofferPackenTop || column >= kKofferPackenColumns)
                continue;
            const std::int32_t place = row * kKofferPackenColumns + column;
            if (place >= kKofferPackenObjects)
                continue;
            movie.Fire("triggerAnswer:" + std::to_string(ObjectAt(place)));
        }
    }

private:
    std::int32_t ObjectAt(std::int32_t place) const
    {
        for (std::int32_t object = 0; object < kKofferPackenObjects; ++object)
            if ((kKofferPackenSpread * object + kKofferPackenShift * m_shuffles) % kKofferPackenObjects == place)
                return object;
        return 0;
    }

    bool m_announced = false;
    std::int32_t m_shuffles = 0;
    std::int32_t m_visible = 0;
};

const SwfMovieBehaviourRegistration hudKofferPackenBehaviour(
    "HudKofferPacken", [] { return std::unique_ptr<SwfMovieBehaviour>(new HudKofferPackenBehaviour()); });
} // namespace
