#pragma once

#include "foundation/text/String.h"

#include <cstdint>

// One minigame as its folder's "Info.xml" describes it. The name is the minigame's class name, equal to
// its folder's name; the data path is the folder with slashes only, a leading "Data/" written as "[PP]/".
struct MiniGameDescription
{
    // Ids count from 0 (-1 stands for an unknown minigame). The Ids 0 to 24 also index the
    // per-minigame play counters and the minigame unlock table; a minigame of any other Id has neither.
    String name;
    std::int32_t id = 0;
    String editorName;
    bool isAction = false;
    String stage;
    String sideStage;
    String skyDome;
    String dataPath;
    String specialEffects;
};
