// The sorting board's script ("script HudSortieren"): the scale's nine markers hold the words placed so
// far on its first markers, in their order ("slotPositions"[m], the button on marker m, -1 for none).
// "resetGame" starts a question with button 8 on marker 0. When the game resolves a placement as right
// ("resolveAnswer" with "isAnswerCorrect"), the word of "selectedAnswer" goes onto the marker of
// "selectedMarker", before the word standing there; "sortCorrectAnswer" puts it on "correctAnswerSlot"
// instead. "selectAiAnswer" shows the computer's choice, and the "sortAnswer" after it reports the word
// and the marker back ("selectAnswer:<button + 1>", "selectMarker:<marker + 1>") as a player's clicks
// would. A mouse click on one of the eight word buttons (a row above the scale, 1280 x 720 layout) or on
// a marker becomes the selection ("selectedAnswer", "selectedMarker") and is reported the same way.
#include "platform/swf/SwfMovieBehaviours.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace
{
constexpr std::int32_t kSortierenButtons = 8;
constexpr std::int32_t kSortierenMarkers = 9;
constexpr std::int32_t kSortierenStartButton = 8;
constexpr std::int32_t kSortierenButtonLeft = 80;
constexpr std::int32_t kSortierenButtonTop = 200;
constexpr std::int32_t kSortierenButtonWidth = 140;
constexpr std::int32_t kSortierenMarkerLeft = 10;
constexpr std::int32_t kSortierenMarkerTop = 450;
constexpr std::int32_t kSortierenRowHeight = 100;

std::int32_t SortierenValue(const SwfMovieScript& movie, const std::string& path)
{
    const std::string value = movie.Get(path);
    if (value.empty() || value.find_first_not_of("-0123456789") != std::string::npos || value.size() > 9)
        return 0;
    return std::stoi(value);
}

class HudSortierenBehaviour final : public SwfMovieBehaviour
{
public:
    HudSortierenBehaviour() { m_slots.fill(-1); }

    void Tick(SwfMovieScript& movie) override
    {
        for (const std::string& call : movie.GetCalls())
        {
            if (call == "resetGame")
            {
                m_slots.fill(-1);
                m_slots[0] = kSortierenStartButton;
                m_aiPending = false;
                Write(movie);
            }
            else if (call == "reset")
                m_aiPending = false;
            else if (call == "selectAiAnswer")
                m_aiPending = true;
            else if (call == "sortAnswer" && m_aiPending)
            {
                m_aiPending = false;
                movie.Fire("selectAnswer:" + std::to_string(SortierenValue(movie, "selectedAnswer")));
                movie.Fire("selectMarker:" + std::to_string(SortierenValue(movie, "selectedMarker")));
            }
            else if (call == "sortCorrectAnswer")
                Place(movie, SortierenValue(movie, "correctAnswerSlot") - 1);
            else if (call == "resolveAnswer" && movie.Get("isAnswerCorrect") == "true")
                Place(movie, SortierenValue(movie, "selectedMarker") - 1);
        }
        for (const SwfMovieClick& click : movie.GetClicks())
        {
            const std::int32_t row = click.y >= kSortierenButtonTop && click.y < kSortierenButtonTop + kSortierenRowHeight ? 0
                                     : click.y >= kSortierenMarkerTop && click.y < kSortierenMarkerTop + kSortierenRowHeight ? 1
                                                                                                                                : -1;
            if (row == 0 && click.x >= kSortierenButtonLeft && (click.x - kSortierenButtonLeft) / kSortierenButtonWidth < kSortierenButtons)
                Select(movie, "selectedAnswer", "selectAnswer:", (click.x - kSortierenButtonLeft) / kSortierenButtonWidth + 1);
            else if (row == 1 && click.x >= kSortierenMarkerLeft && (click.x - kSortierenMarkerLeft) / kSortierenButtonWidth < kSortierenMarkers)
                Select(movie, "selectedMarker", "selectMarker:", (click.x - kSortierenMarkerLeft) / kSortierenButtonWidth + 1);
        }
    }

private:
    // A player's click becomes the board's selection, which a right placement later puts on the scale,
    // and is reported to the game.
    static void Select(SwfMovieScript& movie, const std::string& selection, const std::string& callback, std::int32_t number)
    {
        movie.SetS32(selection, number);
        movie.Fire(callback + std::to_string(number));
    }

    // The selected word onto the marker, before the word standing there; nothing for a word on the
    // scale already, a marker past the words' end or a full scale.
    void Place(SwfMovieScript& movie, std::int32_t marker)
    {
        const std::int32_t button = SortierenValue(movie, "selectedAnswer") - 1;
        const auto words = static_cast<std::int32_t>(std::count_if(m_slots.begin(), m_slots.end(), [](std::int32_t slot) { return slot >= 0; }));
        if (button < 0 || button >= kSortierenButtons || marker < 0 || marker > words || words >= kSortierenMarkers ||
            std::find(m_slots.begin(), m_slots.end(), button) != m_slots.end())
            return;
        std::copy_backward(m_slots.begin() + marker, m_slots.end() - 1, m_slots.end());
        m_slots[static_cast<std::size_t>(marker)] = button;
        Write(movie);
    }

    void Write(SwfMovieScript& movie) const
    {
        for (std::int32_t marker = 0; marker < kSortierenMarkers; ++marker)
            movie.SetS32Element("slotPositions", static_cast<std::uint32_t>(marker), m_slots[static_cast<std::size_t>(marker)]);
    }

    std::array<std::int32_t, kSortierenMarkers> m_slots{};
    bool m_aiPending = false;
};

const SwfMovieBehaviourRegistration hudSortierenBehaviour(
    "HudSortieren", [] { return std::unique_ptr<SwfMovieBehaviour>(new HudSortierenBehaviour()); });
} // namespace
