#pragma once

#include "data/serialization/Object.h"

// The tunables of the voice-overs, one global instance: how likely an optional name is spoken before a
// line. The application loads them once at start-up from the data set "MetaData/VoiceApparatus"
// ("[CP]/MetaData/VoiceApparatus.xml"), whose member the global object becomes, and unloads them at
// exit.
//
//   VoiceApparatusSettings::Load();
//   float chance = VoiceApparatusSettings::Get().namePropability / 100.0f;
class VoiceApparatusSettings : public Object
{
public:
    OBJECT_CLASS_NAME(VoiceApparatusSettings)

    static constexpr const char* DATA_SET = "MetaData/VoiceApparatus";
    static constexpr const char* DATA_SET_FILE = "[CP]/MetaData/VoiceApparatus.xml";

    static VoiceApparatusSettings& Get();
    // Makes the global object a member of the data set and reads the data set's file. False (logged)
    // when the file cannot be read.
    static bool Load();
    // Removes the data set; the values stay.
    static void Unload();

    void Serialize(Serializer& serializer) override;

    // Percent, 0 to 100.
    float namePropability = 0.0f;

private:
    VoiceApparatusSettings();
};
