#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

// One row of a voice-over table: a line that may be spoken for its description (or a player's name),
// with the conditions that select it and the rules for who speaks it.
struct VoiceOverVariant
{
    // Who speaks the line.
    enum SpeakerKind : std::int32_t
    {
        SPEAKER_DEFAULT = 0,
        // The table names the host's voice-over character.
        SPEAKER_HOST_VOICE = 1,
        // The table says "Male/Female": the addressed player's character speaks.
        SPEAKER_PLAYER = 2,
    };
    enum Gender : std::int32_t
    {
        GENDER_ANY = 0,
        GENDER_MALE = 1,
        GENDER_FEMALE = 2,
    };
    // Whether the addressed player is the host.
    enum Mode : std::int32_t
    {
        MODE_HOST = 1,
        MODE_NOT_HOST = 2,
        MODE_ANY = 3,
    };
    // Whether the player's name (or short name) is spoken first: optionally by chance, or always.
    enum NameKind : std::int32_t
    {
        NAME_NONE = 0,
        NAME_OPTIONAL = 1,
        NAME_OPTIONAL_SHORT = 2,
        NAME_ALWAYS = 3,
        NAME_ALWAYS_SHORT = 4,
    };

    // Where the line's further parts start in the parts list; NO_LINK when it has none. In a part, any
    // other value than NO_LINK says that more parts of the same line follow.
    static constexpr std::int32_t NO_LINK = -1;

    std::int32_t link = NO_LINK;
    String file;
    String text;
    std::int32_t speakerKind = SPEAKER_DEFAULT;
    std::int32_t gender = GENDER_ANY;
    std::int32_t mode = MODE_ANY;
    std::int32_t nameKind = NAME_NONE;
};

// The variants of one description, in table order.
using VoiceOverDescription = std::vector<VoiceOverVariant>;
