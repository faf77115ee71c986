/*
 * Drives one side's panel and, on the right, keeps the skip hints in step with the panel's
 * visibility. Two flags hold which hint is wanted; the setters and OnShow write them to the movie
 * and then show or hide it directly through FlashFile.
 */
#include "ui/hud/HudPlayer.h"

#include "ui/flash/FlashFile.h"
#include "ui/hud/HudMovies.h"

HudPlayer::HudPlayer(bool left) : m_left(left)
{
    Init(left ? HUD_MOVIE("HudPlayerLeft.swf") : HUD_MOVIE("HudPlayerRight.swf"), true, true);
    SetWideChars("platform", u"pc");
    if (left)
        return;
    SetBool("isIntroSkippable", false);
    SetBool("isAiSkippable", false);
}

void HudPlayer::SetIntroSkippable(bool on)
{
    if (m_left)
        return;
    m_introSkippable = on;
    if (on)
    {
        // Switching one hint on drops the other, which keeps at most one flag set.
        m_aiSkippable = false;
        WriteHints(true, false, false);
        if (!IsVisible())
            ShowMovie();
    }
    else if (!m_aiSkippable)
    {
        // Reached only when the computer's hint is off too; otherwise switching the intro hint off
        // must leave that one standing.
        WriteHints(false, false, false);
        HideMovieWhenHidden();
    }
}

void HudPlayer::SetAiSkippable(bool on)
{
    if (m_left)
        return;
    m_aiSkippable = on;
    if (on)
    {
        m_introSkippable = false;
        // Blinking follows the panel's visibility at this moment; OnShow writes it again when that
        // changes.
        WriteHints(false, true, IsVisible());
        if (!IsVisible())
            ShowMovie();
    }
    else if (!m_introSkippable)
    {
        WriteHints(false, false, false);
        HideMovieWhenHidden();
    }
}

// After UiBase has shown or hidden the movie: a hint keeps it on screen, and the computer's hint
// blinks only while the panel is visible.
void HudPlayer::OnShow()
{
    if (m_left)
        return;
    if (m_introSkippable)
        WriteHints(true, false, false);
    else if (m_aiSkippable)
        WriteHints(false, true, IsVisible());
    else
        return;
    ShowMovie();
}

void HudPlayer::WriteHints(bool intro, bool ai, bool blinking)
{
    SetBool("isIntroSkippable", intro);
    SetBool("isAiSkippable", ai);
    SetBool("isBlinking", blinking);
}

void HudPlayer::ShowMovie()
{
    if (HasMovie())
        FlashFile::Show(GetMovie());
}

void HudPlayer::HideMovieWhenHidden()
{
    // A visible panel keeps its movie when a hint ends.
    if (HasMovie() && !IsVisible())
        FlashFile::Hide(GetMovie());
}
