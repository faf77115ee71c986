// The letter-scramble board's script. "startGame" and "resetGame" lay out the round: the scrambled
// "word" as a row of letter buttons (centre y 300 of the 1280 x 720 layout) and the "correctWord" as a
// row of positions below it (y 450), 60 pixels apart and centred on x 640; every position unsolved in
// "resultArray"; the old hotspots dropped ("UnregisterHotspots") and the letters' and positions' centres
// announced as hotspots. A click on a free letter selects it ("selectedLetter", "letterSelected"); a
// click on an unsolved position while a letter is selected drops it there ("selectedPosition",
// "positionSelected"). The computer's selections, written by the game, are echoed the same way on
// "selectAiLetter" and "selectAiPosition". "resolve" uses the selected letter up and marks the position
// it solves: the selected one after a right drop ("isLetterCorrect"), else the first unsolved position
// that holds the letter. "reset" drops a pending selection; "getFirstHotspotPosition" reports the first
// free letter's centre ("nextActiveHotspot:x:y").
#include "platform/swf/SwfMovieBehaviours.h"

#include "platform/swf/Swf.h"
#include "platform/swf/SwfValues.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr std::int32_t kBoardCentreX = 640;
constexpr std::int32_t kBoardLettersY = 300;
constexpr std::int32_t kBoardPositionsY = 450;
constexpr std::int32_t kBoardSlotWidth = 60;
constexpr std::int32_t kBoardHalfSlot = 28;
constexpr std::size_t kBoardSlots = 17;

class HudBuchstabensalatBehaviour final : public SwfMovieBehaviour
{
public:
    void Tick(SwfMovieScript& movie) override
    {
        for (const std::string& call : movie.GetCalls())
        {
            if (call == "startGame" || call == "resetGame")
                Lay(movie);
            else if (call == "selectAiLetter")
                SelectLetter(movie, Number(movie, "selectedLetter"), false);
            else if (call == "selectAiPosition")
                SelectPosition(movie, Number(movie, "selectedPosition"), false);
            else if (call == "resolve")
                Resolve(movie);
            else if (call == "reset")
                m_letterSelected = false;
            else if (call == "getFirstHotspotPosition")
                ReportFirstFreeLetter(movie);
        }
        for (const SwfMovieClick& click : movie.GetClicks())
            Click(movie, click);
    }

private:
    static std::int32_t Number(const SwfMovieScript& movie, const std::string& name)
    {
        const std::string value = movie.Get(name);
        return value.empty() ? -1 : std::atoi(value.c_str());
    }

    static void SetSolved(const SwfMovieScript& movie, std::uint32_t position, bool solved)
    {
        SwfValuePath array{};
        SwfValuePath element{};
        SwfValuePathMakeNameRef(&array, SwfPlayerRootPath(movie.GetPlayer()), "resultArray");
        SwfValuePathMakeArrayRef(&element, &array, position);
        SwfValueSetBooleanRS(&element, nullptr, nullptr, solved ? 1 : 0);
    }

    std::int32_t SlotX(std::size_t slot) const
    {
        return kBoardCentreX - kBoardSlotWidth * (static_cast<std::int32_t>(m_word.size()) - 1) / 2 +
               kBoardSlotWidth * static_cast<std::int32_t>(slot);
    }

    // The slot whose button lies under x, or -1.
    std::int32_t SlotAt(std::int32_t x) const
    {
        for (std::size_t slot = 0; slot < m_word.size(); ++slot)
            if (std::abs(x - SlotX(slot)) <= kBoardHalfSlot)
                return static_cast<std::int32_t>(slot);
        return -1;
    }

    void Lay(SwfMovieScript& movie)
    {
        m_word = movie.GetText("word").substr(0, kBoardSlots);
        m_correct = movie.GetText("correctWord").substr(0, kBoardSlots);
        m_used.assign(m_word.size(), false);
        m_solved.assign(m_correct.size(), false);
        m_letterSelected = false;
        for (std::size_t slot = 0; slot < kBoardSlots; ++slot)
            SetSolved(movie, static_cast<std::uint32_t>(slot), false);
        movie.Fire("UnregisterHotspots");
        for (const std::int32_t y : {kBoardLettersY, kBoardPositionsY})
            for (std::size_t slot = 0; slot < m_word.size(); ++slot)
                movie.Fire("RegisterHotspot:" + std::to_string(SlotX(slot)) + ";" + std::to_string(y));
    }

    void SelectLetter(SwfMovieScript& movie, std::int32_t letter, bool write)
    {
        if (letter < 0 || static_cast<std::size_t>(letter) >= m_used.size() || m_used[static_cast<std::size_t>(letter)])
            return;
        if (write)
            movie.SetS32("selectedLetter", letter);
        m_letterSelected = true;
        movie.Fire("letterSelected");
    }

    void SelectPosition(SwfMovieScript& movie, std::int32_t position, bool write)
    {
        if (!m_letterSelected || position < 0 || static_cast<std::size_t>(position) >= m_solved.size() ||
            m_solved[static_cast<std::size_t>(position)])
            return;
        if (write)
            movie.SetS32("selectedPosition", position);
        m_letterSelected = false;
        movie.Fire("positionSelected");
    }

    void Resolve(SwfMovieScript& movie)
    {
        const std::int32_t letter = Number(movie, "selectedLetter");
        if (letter < 0 || static_cast<std::size_t>(letter) >= m_word.size())
            return;
        m_used[static_cast<std::size_t>(letter)] = true;
        std::int32_t solved = -1;
        const std::int32_t position = Number(movie, "selectedPosition");
        if (movie.Get("isLetterCorrect") == "true" && position >= 0 && static_cast<std::size_t>(position) < m_solved.size())
            solved = position;
        else
            for (std::size_t slot = 0; slot < m_correct.size() && solved < 0; ++slot)
                if (!m_solved[slot] && m_correct[slot] == m_word[static_cast<std::size_t>(letter)])
                    solved = static_cast<std::int32_t>(slot);
        if (solved < 0)
            return;
        m_solved[static_cast<std::size_t>(solved)] = true;
        SetSolved(movie, static_cast<std::uint32_t>(solved), true);
    }

    void ReportFirstFreeLetter(SwfMovieScript& movie) const
    {
        for (std::size_t slot = 0; slot < m_used.size(); ++slot)
            if (!m_used[slot])
            {
                movie.Fire("nextActiveHotspot:" + std::to_string(SlotX(slot)) + ":" + std::to_string(kBoardLettersY));
                return;
            }
    }

    void Click(SwfMovieScript& movie, const SwfMovieClick& click)
    {
        const std::int32_t slot = SlotAt(click.x);
        if (std::abs(click.y - kBoardLettersY) <= kBoardHalfSlot)
            SelectLetter(movie, slot, true);
        else if (std::abs(click.y - kBoardPositionsY) <= kBoardHalfSlot)
            SelectPosition(movie, slot, true);
    }

    std::string m_word;
    std::string m_correct;
    std::vector<bool> m_used;
    std::vector<bool> m_solved;
    bool m_letterSelected = false;
};

const SwfMovieBehaviourRegistration hudBuchstabensalatBehaviour(
    "HudBuchstabensalat", [] { return std::unique_ptr<SwfMovieBehaviour>(new HudBuchstabensalatBehaviour()); });
} // namespace
