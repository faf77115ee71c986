#pragma once

#include "audio/voice/VoiceOverWorld.h"

// The voice-overs' view of the game as the minigames answer it; the program installs it (or game
// flow's subclass, which also keeps the rotation counters in the save data) in place of the base.
// Sound streams are requested of the AssetLoader when one exists, else loaded at once as the base does.
class MiniGameVoiceOverWorld : public VoiceOverWorld
{
public:
    SoundStreamData* RequestSoundStream(const String& path) override;
    // The running minigame's fast-forward; false between minigames.
    bool IsFastForwarding() const override;
};
