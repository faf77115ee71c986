/*
 * Plays the launcher without a person: the command line is checked once, and the returned callback
 * then works the dialog through its controls. It finds the wanted mode by reading the text of the
 * list items, so it depends on the format the launcher writes there. Without a mode list in the
 * dialog it does nothing.
 */
#include "app/HeadlessLauncherUser.h"

#include "app/CommandLineCheck.h"
#include "app/Launcher.h"

#include <cstdio>

namespace
{
// The first list item showing the mode ("%d x %d (%d Hz)"); -1 when none does.
std::int32_t FindListedMode(const DialogControl& list, const StoredDisplayMode& wanted)
{
    for (std::size_t index = 0; index < list.items.size(); ++index)
    {
        StoredDisplayMode listed;
        // All three numbers must parse, so an item in another form is passed over. Wanting
        // 1280x720 at rate 0 takes "1280 x 720 (50 Hz)" if it stands before the 60 Hz item.
        if (std::sscanf(list.items[index].text.c_str(), "%d x %d (%d Hz)", &listed.width, &listed.height,
                        &listed.refreshRate) == 3 &&
            listed.width == wanted.width && listed.height == wanted.height &&
            (wanted.refreshRate == 0 || listed.refreshRate == wanted.refreshRate))
            return static_cast<std::int32_t>(index);
    }
    return -1;
}

std::string DescribeUnlistedMode(const std::string& option, const DialogControl& list)
{
    std::string listed;
    for (const ListBoxItem& item : list.items)
        listed += (listed.empty() ? "" : ", ") + item.text;
    return "option '" + option + "': the launcher does not list this mode (it lists " +
           (listed.empty() ? "none" : listed) + ")";
}
} // namespace

DialogUser MakeHeadlessLauncherUser(std::span<const String> arguments, std::string& refusal)
{
    const CommandLineCheck check = CheckCommandLine(arguments);
    refusal.clear();
    // The check is a local and is copied into the callback; refusal is a reference, written when
    // the callback runs.
    return [check, &refusal](Dialog& dialog) {
        const DialogControl* list = dialog.FindControl(LAUNCHER_MODE_LIST);
        if (list == nullptr)
            return;
        if (check.displayMode.has_value())
        {
            const std::int32_t item = FindListedMode(*list, *check.displayMode);
            if (item < 0)
            {
                refusal = DescribeUnlistedMode(check.displayModeOption, *list);
                // Returning here keeps the OK press below from confirming a mode the launcher had
                // preselected.
                ClickButton(dialog, LAUNCHER_QUIT_BUTTON);
                return;
            }
            SelectListItem(dialog, LAUNCHER_MODE_LIST, item);
        }
        else if (list->selection < 0 && !list->items.empty())
            SelectListItem(dialog, LAUNCHER_MODE_LIST, 0);
        if (!ClickButton(dialog, LAUNCHER_OK_BUTTON))
            ClickButton(dialog, LAUNCHER_QUIT_BUTTON);
    };
}
