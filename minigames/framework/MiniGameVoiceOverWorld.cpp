#include "minigames/framework/MiniGameVoiceOverWorld.h"

#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/minigame/MiniGame.h"

SoundStreamData* MiniGameVoiceOverWorld::RequestSoundStream(const String& path)
{
    // Tools and tests run voice-overs without the minigame loader (it is made at start-up): the request
    // would go through a null pointer, so the stream loads on the calling thread instead.
    if (AssetLoader* loader = AssetLoader::GetInstance())
        return loader->RequestSoundStream(path);
    return VoiceOverWorld::RequestSoundStream(path);
}

bool MiniGameVoiceOverWorld::IsFastForwarding() const
{
    const MiniGame* running = MiniGameManager::GetInstance()->GetRunningMiniGame();
    return running != nullptr && running->IsFastForward();
}
