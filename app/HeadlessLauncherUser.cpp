#include "app/HeadlessLauncherUser.h"

#include "app/DisplayModeFile.h"
#include "app/Launcher.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kDisplayModeOption = "--display-mode=";

bool FindRequestedMode(const std::vector<String>& arguments, StoredDisplayMode& mode)
{
    const std::size_t prefixLength = std::strlen(kDisplayModeOption);
    for (const String& argument : arguments)
        if (std::strncmp(argument.GetCString(), kDisplayModeOption, prefixLength) == 0)
            return ParseDisplayModeText(argument.GetCString() + prefixLength, mode);
    return false;
}

// The first list item showing the mode ("%d x %d (%d Hz)"); -1 when none does.
std::int32_t FindListedMode(const DialogControl& list, const StoredDisplayMode& wanted)
{
    for (std::size_t index = 0; index < list.items.size(); ++index)
    {
        StoredDisplayMode listed;
        if (std::sscanf(list.items[index].text.c_str(), "%d x %d (%d Hz)", &listed.width, &listed.height,
                        &listed.refreshRate) == 3 &&
            listed.width == wanted.width && listed.height == wanted.height &&
            (wanted.refreshRate == 0 || listed.refreshRate == wanted.refreshRate))
            return static_cast<std::int32_t>(index);
    }
    return -1;
}
} // namespace

DialogUser MakeHeadlessLauncherUser(const std::vector<String>& arguments)
{
    StoredDisplayMode requested;
    const bool hasRequest = FindRequestedMode(arguments, requested);
    return [hasRequest, requested](Dialog& dialog) {
        const DialogControl* list = dialog.FindControl(LAUNCHER_MODE_LIST);
        if (list == nullptr)
            return;
        const std::int32_t item = hasRequest ? FindListedMode(*list, requested) : -1;
        if (item >= 0)
            SelectListItem(dialog, LAUNCHER_MODE_LIST, item);
        else if (list->selection < 0 && !list->items.empty())
            SelectListItem(dialog, LAUNCHER_MODE_LIST, 0);
        if (!ClickButton(dialog, LAUNCHER_OK_BUTTON))
            ClickButton(dialog, LAUNCHER_QUIT_BUTTON);
    };
}
