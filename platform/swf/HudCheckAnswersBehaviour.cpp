// The check-answers board's script: its fifteen answer buttons sit on a grid of three columns and five
// rows (1280 x 720 layout), each announced to the game as a hotspot on the movie's first tick. A mouse
// press over an answer the game shows (below "visibleAnswers") reports "triggerAnswer:<index>", unless
// the answer is locked: an answer whose "answerState" the game set to anything but 0 (found or wrong)
// takes no more clicks, as the movie's buttons are disabled then.
#include "platform/swf/SwfMovieBehaviours.h"

#include "platform/swf/SwfStandIn.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr std::int32_t kCheckAnswersColumns = 3;
constexpr std::int32_t kCheckAnswersButtons = 15;
constexpr std::int32_t kCheckAnswersLeft = 100;
constexpr std::int32_t kCheckAnswersTop = 180;
constexpr std::int32_t kCheckAnswersWidth = 360;
constexpr std::int32_t kCheckAnswersHeight = 72;

class HudCheckAnswersBehaviour final : public SwfMovieBehaviour
{
public:
    void Tick(SwfMovieScript& movie) override
    {
        if (!m_announced)
        {
            m_announced = true;
            for (std::int32_t answer = 0; answer < kCheckAnswersButtons; ++answer)
            {
                const std::int32_t x = kCheckAnswersLeft + (answer % kCheckAnswersColumns) * kCheckAnswersWidth + kCheckAnswersWidth / 2;
                const std::int32_t y = kCheckAnswersTop + (answer / kCheckAnswersColumns) * kCheckAnswersHeight + kCheckAnswersHeight / 2;
                movie.Fire("RegisterHotspot:" + std::to_string(x) + ";" + std::to_string(y));
            }
        }
        const std::uint32_t self = SwfStandIn::GetPlayerNumber(movie.GetPlayer());
        for (const SwfEventRecord& record : SwfStandIn::GetEventsSince(m_seen))
        {
            const SwfEvent& event = record.event;
            if (record.player != self)
                continue;
            if (event.type == SwfEventType::MouseMove)
            {
                m_x = event.x;
                m_y = event.y;
            }
            else if (event.type == SwfEventType::MouseButton && event.button == SWF_MOUSE_BUTTON_PRESS)
                Click(movie);
        }
    }

private:
    void Click(SwfMovieScript& movie) const
    {
        const std::int32_t column = (m_x - kCheckAnswersLeft) / kCheckAnswersWidth;
        const std::int32_t row = (m_y - kCheckAnswersTop) / kCheckAnswersHeight;
        if (m_x < kCheckAnswersLeft || m_y < kCheckAnswersTop || column >= kCheckAnswersColumns)
            return;
        const std::int32_t answer = row * kCheckAnswersColumns + column;
        const std::string visible = movie.Get("visibleAnswers");
        if (answer >= kCheckAnswersButtons || visible.empty() || answer >= std::stoi(visible))
            return;
        const std::string state = movie.Get("answerState[" + std::to_string(answer) + "]");
        if (!state.empty() && state != "0")
            return;
        movie.Fire("triggerAnswer:" + std::to_string(answer));
    }

    bool m_announced = false;
    std::uint64_t m_seen = 0;
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
};

const SwfMovieBehaviourRegistration hudCheckAnswersBehaviour(
    "HudCheckAnswers", [] { return std::unique_ptr<SwfMovieBehaviour>(new HudCheckAnswersBehaviour()); });
} // namespace
