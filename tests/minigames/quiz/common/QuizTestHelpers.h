#pragma once

#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameInfo.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <cstddef>
#include <string>
#include <vector>

// The fields a settings object declares to the serializer, as "<type> <name>=<value>" without its hints.
inline std::vector<std::string> DeclaredQuizFields(MiniGameInfo& info)
{
    RecordingSerializer recording;
    info.Serialize(recording);
    std::vector<std::string> names;
    for (const std::string& line : recording.Declarations())
        if (line.rfind("hint ", 0) != 0)
            names.push_back(line);
    return names;
}

// The transcript while the object lives: the lines since a mark that hold a text, without their frame.
class QuizTranscriptLines
{
public:
    QuizTranscriptLines() : m_transcript("") {}

    std::vector<std::string> Lines(const std::string& text, std::size_t from = 0) const
    {
        std::vector<std::string> found;
        const std::vector<std::string> lines = m_transcript.GetLines();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                found.push_back(lines[i].substr(lines[i].find(' ') + 1));
        return found;
    }
    std::size_t Mark() const { return m_transcript.GetLines().size(); }

private:
    TranscriptWriter m_transcript;
};
