#pragma once

#include <cstdint>
#include <initializer_list>

class UiBase;

// The movies of the HUD widgets lie under "[CP]/Gui/hud/"; a few widgets choose theirs by a
// constructor argument (a layout, a size or a kind).
//
//   HudMovies::InitChoice(*this, {HUD_MOVIE("HudNumber.swf"), HUD_MOVIE("HudNumberSmall.swf")}, size, true, true);

// The path of a HUD movie from its file name (a literal).
#define HUD_MOVIE(name) "[CP]/Gui/hud/" name

namespace HudMovies
{
// Loads the movie choice names among the paths into the widget (UiBase::Init). A choice outside the
// list loads none, with a log line: the widget then does nothing, as one whose movie did not load.
void InitChoice(UiBase& widget, std::initializer_list<const char*> paths, std::int32_t choice, bool visible,
                bool callInit);
} // namespace HudMovies
