/*
 * Shows a quiz question in the chosen layout and lets flag and language calls pass only for the
 * flag layout.
 */
#include "ui/hud/HudQuestion.h"

#include "ui/hud/HudMovies.h"

HudQuestion::HudQuestion(std::int32_t layout) : m_layout(layout)
{
    // The paths must stay in the order of TOP, TOP_FLAG, TOP_SMALL and CENTER, since layout
    // indexes this list.
    HudMovies::InitChoice(*this,
                          {HUD_MOVIE("HudQuestionTop.swf"), HUD_MOVIE("HudQuestionTopFlag.swf"),
                           HUD_MOVIE("HudQuestionTopSmall.swf"), HUD_MOVIE("HudQuestionCenter.swf")},
                          layout, true, true);
}

void HudQuestion::SetFlagEnabled(bool enabled)
{
    if (m_layout == TOP_FLAG)
        SetBool("isFlagEnabled", enabled);
}

void HudQuestion::SetLanguage(std::int32_t language)
{
    if (m_layout == TOP_FLAG)
        SetInt("currentLanguage", language + 1);
}
