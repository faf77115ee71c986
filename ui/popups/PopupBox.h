#pragma once

#include "app/gamestates/MessagePopup.h"
#include "ui/base/UiBase.h"

#include <cstdint>

// The game's one modal message window over "[PP]/Common/Gui/Misc/MessageBox.swf": a headline, a text
// and none, one or two buttons whose clicks ("firstClicked", "secondClicked") run the owner's
// delegates. It draws above every other movie but the cursor. The application makes one at start-up
// and gives it to the game-state stack, which fills, shows and closes it. The fields and buttons are
// members below the movie's root object "messageBox" and its "messageWindow"; they are set straight in
// the player, without marking the element dirty.
//
// With the move-icon mode on (the stack's missing-controller message) a box without headline shows its
// text in the full-width field instead of the headline and message fields.
//
//   PopupBox box;
//   box.onFirstButton = PopupButtonCallback(this, &Owner::Confirm);
//   box.Setup(Text("Quit?"), Text("Really quit?"), 2, Text("Yes"), Text("No"));
//   box.SetVisible(true);
class PopupBox final : public UiBase, public MessagePopup
{
public:
    static constexpr const char* MOVIE_PATH = "[PP]/Common/Gui/Misc/MessageBox.swf";
    static constexpr std::int32_t DRAW_ORDER = 10000;

    // Loads the movie (calling its "Init") at draw order 10000, hidden.
    PopupBox();
    // Stops being the hotspot manager's active element.
    ~PopupBox() override;

    void SetMoveIconMode(bool on);
    bool IsMoveIconMode() const { return m_moveIconMode; }
    // Fills the window and leaves it hidden.
    void Setup(const Text& headline, const Text& message, std::int32_t buttonCount, const Text& firstLabel,
               const Text& secondLabel) override;
    void SetHeadline(const Text& headline);
    void SetMessageText(const Text& message);
    void SetFullText(const Text& text);
    // On: only the full-width field shows; off: the headline and message fields.
    void SetFullTextLayout(bool on);
    // 0, 1 or 2 buttons shown.
    void SetButtonCount(std::int32_t count);
    void SetFirstButtonText(const Text& label);
    void SetSecondButtonText(const Text& label);

    // The game-state stack's view of the box.
    void SetMissingController(bool missing) override { SetMoveIconMode(missing); }
    void SetButtonCallbacks(const PopupButtonCallback& first, const PopupButtonCallback& second) override;
    void SetHotspotEnabled(std::int32_t button, bool enabled) override { UiBase::SetHotspotEnabled(button, enabled); }
    // Empties the hotspot manager's own hotspots and makes the box its active element.
    void MakeHotspotsCurrent() override;
    void SetVisible(bool visible) override { UiBase::SetVisible(visible); }
    bool IsVisible() const override { return UiBase::IsVisible(); }

    PopupButtonCallback onFirstButton;
    PopupButtonCallback onSecondButton;

protected:
    bool HandleCallback(const String& message) override;

private:
    bool m_moveIconMode = false;
};
