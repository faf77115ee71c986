#include "minigames/framework/MiniGameVoiceOverWorld.h"

#include "minigames/framework/assets/AssetLoader.h"

SoundStreamData* MiniGameVoiceOverWorld::RequestSoundStream(const String& path)
{
    if (AssetLoader* loader = AssetLoader::GetInstance())
        return loader->RequestSoundStream(path);
    return VoiceOverWorld::RequestSoundStream(path);
}
