/*
 * Loads one movie of a list into a widget by its index.
 */
#include "ui/hud/HudMovies.h"

#include "foundation/diagnostics/Log.h"
#include "ui/base/UiBase.h"

void HudMovies::InitChoice(UiBase& widget, std::initializer_list<const char*> paths, std::int32_t choice,
                           bool visible, bool callInit)
{
    // The sign is tested first because a negative choice cast to size_t would turn into a huge
    // number.
    if (choice < 0 || static_cast<std::size_t>(choice) >= paths.size())
    {
        Log("HudMovies: no movie for choice %d (%s, ...); the widget stays without one", choice, *paths.begin());
        return;
    }
    widget.Init(paths.begin()[choice], visible, callInit);
}
