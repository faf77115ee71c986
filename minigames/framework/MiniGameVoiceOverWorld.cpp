/*
 * Answers the voice-over system's two questions by forwarding them to the minigame singletons, and
 * keeps no state, so each answer holds for the moment of the call.
 */
#include "minigames/framework/MiniGameVoiceOverWorld.h"

#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/minigame/MiniGame.h"

SoundStreamData* MiniGameVoiceOverWorld::RequestSoundStream(const String& path)
{
    return AssetLoader::GetInstance()->RequestSoundStream(path);
}

bool MiniGameVoiceOverWorld::IsFastForwarding() const
{
    const MiniGame* running = MiniGameManager::GetInstance()->GetRunningMiniGame();
    return running != nullptr && running->IsFastForward();
}
