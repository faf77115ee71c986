#pragma once

class SampleFolder;

// The end-of-show screen's data: the credits table, the placements and the confetti's scrap and noise
// pictures in "DvdPc/Common/Credits", the credits movie in "DvdPc/Common/Gui/menu" and the confetti's
// flare star in "DvdPc/Common/Effects/Textures". The movie's declaration is also what the credits' fuzz
// target loads.
bool WriteCreditsData(const SampleFolder& folder);

namespace CreditsData
{
// The credits movie: the next page's four headlines and bodies, the scroll offset on the root and on
// the slider, and "swapTexts" asking for the page after.
constexpr const char* MOVIE = R"(swfdecl 1
mode strict
array secondHeadlineTexts string 4
array secondBodyTexts string 4
var xPosition s32 0
var credits.slider.x s32 0
function Init
function UpdateHudElement
method updateSecondSlots
method swapTexts emits "UpdateSecondTexts"
method printTexts
)";
} // namespace CreditsData
