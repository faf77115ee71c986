#include "minigames/framework/MiniGameUiWorld.h"

#include "animation/runtime/AnimationRuntimeLock.h"
#include "minigames/framework/MiniGameUiCharacter.h"

std::unique_ptr<UiCharacter> MiniGameUiWorld::CreateCharacter(const String& id, const String& modelFile,
                                                              const String& variation)
{
    auto character = std::make_unique<MiniGameUiCharacter>(id, modelFile, variation);
    if (!character->GetCharacter().IsLoaded())
        return nullptr;
    return character;
}

std::recursive_mutex* MiniGameUiWorld::GetCharacterBuildLock()
{
    return &anim::AnimationRuntimeLock();
}
