#pragma once

#include "foundation/diagnostics/Transcript.h"
#include "platform/swf/SwfStandIn.h"
#include "tests/minigames/quiz/common/QuizGameFixture.h"
#include "ui/hud/HudNumPad.h"
#include "ui/hud/HudPlayer.h"
#include "world/players/Player.h"

#include <string>
#include <vector>

// A numpad quiz (estimation or mental arithmetic) of the class Game over its sample folder, as
// QuizGameFixture has it, with the transcript kept: the numpad's callbacks as its keys fire them, the
// lines said since a mark, the points and a widget's variables.
template <class Game>
class NumPadQuizFixture : public QuizGameFixture<Game>
{
protected:
    NumPadQuizFixture() : m_transcript("") {}

    // The pad's movie calls the game, as its keys do ("numPadValueChanged:12", "closeNumPad").
    void Pad(const std::string& callback) { this->m_game->GetNumPad()->OnFlashCallback(String(callback.c_str())); }
    // Whether a transcript line since the mark holds the text.
    bool Said(const std::string& text, std::size_t mark) const
    {
        const std::vector<std::string> lines = m_transcript.GetLines();
        for (std::size_t i = mark; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return true;
        return false;
    }
    std::size_t Mark() const { return m_transcript.GetLines().size(); }
    std::int32_t Points(std::int32_t player) const { return this->m_game->GetPlayer(player)->GetPoints(); }
    std::int32_t Panel(std::int32_t player, const char* name) const
    {
        std::int32_t value = -100;
        this->m_game->GetHudPlayer(player)->GetInt(name, value);
        return value;
    }
    // A widget's variable as the Flash player gives it (texts in double quotes); empty for none.
    static std::string Variable(const UiBase& widget, const char* name)
    {
        const SwfVariables values = SwfStandIn::GetVariables(widget.GetMovie()->GetPlayer());
        const auto found = values.find(name);
        return found != values.end() ? found->second : std::string();
    }

    TranscriptWriter m_transcript;
};
