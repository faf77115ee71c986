/*
 * Registers KartenduellMiniGameInfo with the object factory as a kind of MiniGameInfo.
 */
#include "minigames/action/kartenduell/KartenduellMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "minigames/framework/MiniGameRegistries.h"

FACTORY_REGISTER(MiniGameInfo, KartenduellMiniGameInfo);
