#pragma once

#include "data/serialization/CastManager.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"
#include "tools/characterrun/CharacterScript.h"
#include "tools/characterrun/StandInDisplay.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Character;

// A game-world Character of the sample data playing clips headless, frame by frame: loaded by id and
// outfit variation ("[CHARP]/<id>/<id>.gr2"), then steered by the script's clip commands (register,
// play, queue, mark, mood, moodplay, talk, silent; CharacterScript.h) and updated by 1/60 s per frame.
// Each frame writes one line per scripted command of the frame with whether the character took it,
// then the frame's line: the animation clock, the sampler's controls (clip name and weight, newest
// first), the events that fired and a checksum of the world pose. The same data and script give the
// same transcript on every run.
//
//   ClipRun run;
//   if (!run.Load("StrongGuy", "Default", error)) ...
//   for (std::int32_t frame = 0; frame < frames; ++frame) run.RunFrame(frame, script, std::cout);
class ClipRun : public NonCopyable
{
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    ClipRun();
    ~ClipRun();

    // False with a message when the character does not load.
    bool Load(const std::string& id, const std::string& variation, std::string& error);
    void RunFrame(std::int32_t frame, const std::vector<CharacterCommand>& script, std::ostream& transcript);

    Character& GetCharacter() const { return *m_character; }
    // The character's named-event handler.
    void OnEvent(const String& name);

private:
    bool Apply(const CharacterCommand& command);
    std::string DescribeControls() const;

    // First made, last gone: the shaders outlive the character's shadow, the casts its data.
    StandInDisplay m_display;
    CastManager m_casts;
    std::unique_ptr<Character> m_character;
    std::vector<std::string> m_events;
};
