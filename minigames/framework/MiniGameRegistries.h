#pragma once

#include "data/serialization/Factory.h"

class MiniGame;
class MiniGameInfo;

// The two factory families of the minigames, filled by the minigames' source files with FACTORY_REGISTER:
// the minigame classes by class name (for example "ShuffleboardMiniGame") and their settings classes by
// the class name with the suffix "Info" ("ShuffleboardMiniGameInfo").
using MiniGameRegistry = FactoryRegistry<MiniGame>;
using MiniGameInfoRegistry = FactoryRegistry<MiniGameInfo>;

// A new settings object of the minigame class, owned by the caller: its registered "<class>Info" class,
// else a plain MiniGameInfo, so that every minigame has the base settings.
MiniGameInfo* CreateMiniGameInfo(const String& miniGameClass);
