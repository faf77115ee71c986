#pragma once

#include "ui/game/UiGameWorld.h"

// The game world as the menus and screens see it, where the minigame framework answers it: characters
// are game-world characters (MiniGameUiCharacter), built on any thread under the animation runtime's
// lock. The stage and the audience still answer as the base does.
//
//   MiniGameUiWorld world;
//   UiGameWorld::SetInstance(&world);
class MiniGameUiWorld : public UiGameWorld
{
public:
    // Null when the model does not load.
    std::unique_ptr<UiCharacter> CreateCharacter(const String& id, const String& modelFile,
                                                 const String& variation) override;
    std::recursive_mutex* GetCharacterBuildLock() override;
};
