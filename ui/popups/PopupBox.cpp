/*
 * Fills and shows a message window by writing straight into the members of its movie, and passes
 * button clicks on to two delegates. Setup picks the layout, writes the texts and leaves the box
 * hidden, so the caller shows it afterwards. The setters that write to the movie do nothing
 * without one. Clicks come back as messages in HandleCallback, which runs the delegate set for
 * that button.
 */
#include "ui/popups/PopupBox.h"

#include "foundation/text/Text.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"

namespace
{
// The members the box sets, below the root object "messageBox" and its "messageWindow".
constexpr const char* BOX = "messageBox";
// Each constant is one step of a member path, so a renamed or moved object in the movie must be
// matched here.
constexpr const char* WINDOW = "messageWindow";
constexpr const char* HEADLINE = "headline";
constexpr const char* MESSAGE = "messageBoxText";
constexpr const char* FULL_TEXT = "fullText";
constexpr const char* FIRST_BUTTON = "messageButton1";
constexpr const char* SECOND_BUTTON = "messageButton2";
constexpr const char* BUTTON_BASE = "base";
constexpr const char* BUTTON_TEXT = "buttonText";
constexpr const char* MOVE_ICON = "moveIcon";
constexpr const char* TEXT_MEMBER = "text";
constexpr const char* VISIBLE_MEMBER = "visible";
constexpr const char* FIRST_CLICKED = "firstClicked";
constexpr const char* SECOND_CLICKED = "secondClicked";

// A button without a bound delegate is allowed: its click then does nothing.
void Run(const PopupButtonCallback& callback)
{
    if (callback.IsBound())
        callback();
}
} // namespace

PopupBox::PopupBox()
{
    Init(MOVIE_PATH, true, true);
    SetDrawOrder(DRAW_ORDER);
    UiBase::SetVisible(false);
}

// MakeHotspotsCurrent makes the box the hotspot manager's active element; a box destroyed while it still is
// would leave the manager a pointer to the deleted box, whose hotspots its next query would read.
PopupBox::~PopupBox()
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    if (hotspots.GetActiveElement() == this)
        hotspots.SetActiveElement(nullptr);
}

// The mode is remembered even without a movie. It switches only the icon here; the text layout
// follows at the next Setup, so set the mode before calling that.
void PopupBox::SetMoveIconMode(bool on)
{
    m_moveIconMode = on;
    if (HasMovie())
        FlashFile::SetMemberBool(GetMovie(), {BOX, WINDOW, MOVE_ICON}, VISIBLE_MEMBER, on);
}

void PopupBox::Setup(const Text& headline, const Text& message, std::int32_t buttonCount, const Text& firstLabel,
                     const Text& secondLabel)
{
    // Both conditions are needed: with the mode on, a box that has a headline still uses the
    // headline and message fields.
    const bool fullText = m_moveIconMode && headline.IsEmpty();
    SetFullTextLayout(fullText);
    if (fullText)
    {
        SetFullText(message);
    }
    else
    {
        SetHeadline(headline);
        SetMessageText(message);
    }
    // Both labels are written whatever the count, so a hidden button holds its label too. The
    // delegates are left alone: those of an earlier message stay until they are replaced.
    SetButtonCount(buttonCount);
    SetFirstButtonText(firstLabel);
    SetSecondButtonText(secondLabel);
    UiBase::SetVisible(false);
}

void PopupBox::SetHeadline(const Text& headline)
{
    if (HasMovie())
        FlashFile::SetMemberWideString(GetMovie(), {BOX, WINDOW, HEADLINE}, TEXT_MEMBER, headline);
}

void PopupBox::SetMessageText(const Text& message)
{
    if (HasMovie())
        FlashFile::SetMemberWideString(GetMovie(), {BOX, WINDOW, MESSAGE}, TEXT_MEMBER, message);
}

void PopupBox::SetFullText(const Text& text)
{
    if (HasMovie())
        FlashFile::SetMemberWideString(GetMovie(), {BOX, WINDOW, FULL_TEXT}, TEXT_MEMBER, text);
}

// The full-width field and the headline and message pair are switched in opposite directions, so
// the two layouts never show together. Only visibility changes; the hidden fields keep their old
// text.
void PopupBox::SetFullTextLayout(bool on)
{
    if (!HasMovie())
        return;
    FlashFile::SetMemberBool(GetMovie(), {BOX, WINDOW, FULL_TEXT}, VISIBLE_MEMBER, on);
    FlashFile::SetMemberBool(GetMovie(), {BOX, WINDOW, MESSAGE}, VISIBLE_MEMBER, !on);
    FlashFile::SetMemberBool(GetMovie(), {BOX, WINDOW, HEADLINE}, VISIBLE_MEMBER, !on);
}

// A count of 1 shows the first button alone and 2 shows both. Any other value, such as 0 or 3,
// hides both.
void PopupBox::SetButtonCount(std::int32_t count)
{
    if (!HasMovie())
        return;
    FlashFile::SetMemberBool(GetMovie(), {BOX, WINDOW, FIRST_BUTTON}, VISIBLE_MEMBER, count == 1 || count == 2);
    FlashFile::SetMemberBool(GetMovie(), {BOX, WINDOW, SECOND_BUTTON}, VISIBLE_MEMBER, count == 2);
}

// The label sits two levels below the button, in the text field of its base, hence the longer
// path.
void PopupBox::SetFirstButtonText(const Text& label)
{
    if (HasMovie())
        FlashFile::SetMemberWideString(GetMovie(), {BOX, WINDOW, FIRST_BUTTON, BUTTON_BASE, BUTTON_TEXT}, TEXT_MEMBER,
                                       label);
}

void PopupBox::SetSecondButtonText(const Text& label)
{
    if (HasMovie())
        FlashFile::SetMemberWideString(GetMovie(), {BOX, WINDOW, SECOND_BUTTON, BUTTON_BASE, BUTTON_TEXT},
                                       TEXT_MEMBER, label);
}

void PopupBox::SetButtonCallbacks(const PopupButtonCallback& first, const PopupButtonCallback& second)
{
    onFirstButton = first;
    onSecondButton = second;
}

void PopupBox::MakeHotspotsCurrent()
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.ClearHotspots();
    hotspots.SetActiveElement(this);
}

// A known click returns true even when no delegate is bound to it; false is kept for messages the
// box does not know. The delegate runs before this returns.
bool PopupBox::HandleCallback(const String& message)
{
    if (message.Compare(FIRST_CLICKED) == 0)
        Run(onFirstButton);
    else if (message.Compare(SECOND_CLICKED) == 0)
        Run(onSecondButton);
    else
        return false;
    return true;
}
