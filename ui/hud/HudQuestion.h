#pragma once

#include "ui/base/UiBase.h"

#include <cstdint>

// The question of a quiz game in one of four layouts: at the top (0), at the top with a language flag
// (1), small at the top (2) or in the centre (3). The text types itself out up to "characterCount"
// characters; -1 shows it whole at once. Only the flag layout has the flag and language.
class HudQuestion : public UiBase
{
public:
    static constexpr std::int32_t TOP = 0;
    static constexpr std::int32_t TOP_FLAG = 1;
    static constexpr std::int32_t TOP_SMALL = 2;
    static constexpr std::int32_t CENTER = 3;
    static constexpr std::int32_t WHOLE_TEXT = -1;

    // A layout other than 0 to 3 loads no movie.
    explicit HudQuestion(std::int32_t layout);

    std::int32_t GetLayout() const { return m_layout; }
    void SetQuestionText(const Text& text) { SetWideString("questionText", text); }
    void SetCharacterCount(std::int32_t count) { SetInt("characterCount", count); }
    void SetFlagEnabled(bool enabled);
    // language is the language's index (the movie counts from 1).
    void SetLanguage(std::int32_t language);

private:
    std::int32_t m_layout;
};
