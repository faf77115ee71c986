#pragma once

#include "foundation/text/String.h"

// What the voice-overs need of a character on the stage that speaks them: its character id (which
// names its own voice folder and tells the host apart), its jaw-talking animation (the chin-wag) on and
// off, and the speech label shown with what it says. The game world's characters implement it; the
// operations of this base do nothing, so a speaker without a character stays silent and still.
//
//   speaker.SetSpeechLabel("VoiceOver - Tamo: (...) Hello", 3.0f);
//   speaker.StartChinWag();
class SpeakingCharacter
{
public:
    virtual ~SpeakingCharacter() = default;

    virtual String GetCharacterId() const { return String(); }
    virtual void StartChinWag() {}
    virtual void StopChinWag() {}
    // Shows the label for the given seconds; the character counts the time down and clears the label.
    virtual void SetSpeechLabel(const String& /*label*/, float /*seconds*/) {}
};
