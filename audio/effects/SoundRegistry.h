#pragma once

#include "audio/effects/SoundEntry.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"

#include <cstddef>
#include <map>

// The named sounds of a sound manager. A name registered from a folder stands for its numbered files
// "<folder><name>_01.wav", "_02.wav", ... as far as they exist, else for the one file "<folder><name>.wav"
// (also when that is missing: its controls are then silent). The registry holds one reference on each
// file's data and loads it on the calling thread.
//
//   SoundRegistry sounds;
//   sounds.Register("[PP]/Common/Audio/Sfx/Gui", "sfx_click");
//   SoundSampleData* data = sounds.Find("sfx_click")->TakeAtRandom();
class SoundRegistry : public NonCopyable
{
public:
    SoundRegistry() = default;
    ~SoundRegistry() override;

    // A "/" is added to a folder that does not end with one. Registering a name again adds further
    // variants to its entry.
    void Register(const String& folder, const String& name);
    // Null for a name never registered.
    SoundEntry* Find(const String& name);
    // Drops every reference and forgets every name.
    void ReleaseAll();
    std::size_t GetCount() const { return m_sounds.size(); }

private:
    std::map<String, SoundEntry> m_sounds;
};
