#pragma once

#include "ui/base/UiBase.h"

#include <cstdint>

// The panel of one side (player or team) of a minigame: name, icon, points, a counter, a side text and
// the ready-up icon. The right panel also carries the skip hints: while an intro or the computer's turn
// may be skipped it shows the matching hint, even while the panel itself is hidden (its movie then
// stays on screen although the game sees the panel as hidden). At most one hint is on; the computer's
// hint blinks only on a visible panel. The skip-hint operations do nothing on the left panel.
//
//   HudPlayer right(false);
//   right.SetIntroSkippable(true);
class HudPlayer : public UiBase
{
public:
    explicit HudPlayer(bool left);

    void SetActive(bool active) { SetBool("active", active); }
    void SetPlayerName(const Text& name) { SetWideString("playerName", name); }
    void SetPlayerIcon(std::int32_t icon) { SetInt("playerIcon", icon); }
    void SetPointsVisible(bool visible) { SetBool("pointsVisible", visible); }
    void SetMaxPoints(std::int32_t points) { SetInt("maxPoints", points); }
    void SetPoints(std::int32_t points) { SetInt("points", points); }
    void SetPointStyle(std::int32_t style) { SetInt("pointStyle", style); }
    void SetCounterVisible(bool visible) { SetBool("counterVisible", visible); }
    void SetMaxCounter(std::int32_t counter) { SetInt("maxCounter", counter); }
    void SetCounter(std::int32_t counter) { SetInt("counter", counter); }
    void SetSideTextVisible(bool visible) { SetBool("sideTextVisible", visible); }
    void SetSideText(const Text& text) { SetWideString("sideText", text); }
    void SetWoLiegtWasMode(bool on) { SetBool("isWoLiegtWas", on); }
    void SetReadyUpIcon(std::int32_t icon) { SetInt("readyUpIcon", icon); }
    void SetMoveDisconnected(bool disconnected) { SetBool("moveDisconnected", disconnected); }
    // The minigame's skip hint (MiniGame::ShowSkipHint) blinks player 2's panel while it offers
    // fast-forward and stops it when the offer is taken or withdrawn; the skip hints below do not
    // follow that offer, so the minigame sets the blinking itself.
    void SetBlinking(bool blinking) { SetBool("isBlinking", blinking); }
    void HighlightSideText() { CallMethod("highlightSideText"); }
    void FadeOutBlip() { CallFunction("FadeOutBlip"); }

    void SetIntroSkippable(bool on);
    void SetAiSkippable(bool on);
    bool IsIntroSkippable() const { return m_introSkippable; }
    bool IsAiSkippable() const { return m_aiSkippable; }

protected:
    void OnShow() override;

private:
    void WriteHints(bool intro, bool ai, bool blinking);
    void ShowMovie();
    // Hides the movie of a hidden panel.
    void HideMovieWhenHidden();

    bool m_introSkippable = false;
    bool m_aiSkippable = false;
    const bool m_left;
};
