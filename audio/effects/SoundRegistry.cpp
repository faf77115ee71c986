/*
 * Loads the files behind each name and holds them until ReleaseAll. Register probes the numbered
 * files through the engine and falls back to the plain name.
 */
#include "audio/effects/SoundRegistry.h"

#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"

SoundRegistry::~SoundRegistry()
{
    ReleaseAll();
}

void SoundRegistry::Register(const String& folder, const String& name)
{
    String prefix = folder;
    if (!prefix.IsEmpty() && !prefix.EndsWith("/"))
        prefix.Append("/");
    SoundEngine& engine = *SoundEngine::GetInstance();
    // Makes an empty entry for a new name and reuses that of a known one.
    SoundEntry& entry = m_sounds[name];
    bool numbered = false;
    for (std::int32_t number = 1;; ++number)
    {
        const String path = String::Format("%s%s_%02d.wav", prefix.GetCString(), name.GetCString(), number);
        // The first gap ends the search: with _01, _02 and _04 present, only two variants load.
        if (!engine.SoundFileExists(path))
            break;
        entry.variants.push_back(engine.LoadSound(path));
        numbered = true;
    }
    if (!numbered)
        entry.variants.push_back(engine.LoadSound(String::Format("%s%s.wav", prefix.GetCString(), name.GetCString())));
}

SoundEntry* SoundRegistry::Find(const String& name)
{
    const auto found = m_sounds.find(name);
    return found != m_sounds.end() ? &found->second : nullptr;
}

void SoundRegistry::ReleaseAll()
{
    for (auto& [name, entry] : m_sounds)
    {
        // One release for each LoadSound made in Register.
        for (SoundSampleData* data : entry.variants)
            data->Release();
    }
    m_sounds.clear();
}
