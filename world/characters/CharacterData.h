#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <memory>

class BlobShadowData;
class Cast;
class ChinWagData;

// The settings shared by every character of one model file and outfit variation: the blob shadow's look
// ("CharacterShadow") and the talking settings ("ChinWagData"), read from the data file beside the model,
// the model path without its extension followed by the variation and ".xml" (for "[CHARP]/Beau/Beau.gr2"
// in "Default": "[CHARP]/Beau/BeauDefault.xml"). A process-wide registry keeps one instance per model
// path + "/" + variation; Acquire hands it out counted. The first LoadCast creates the cast
// "Characters/" + model file name + variation with both members and reads the file into them; the last
// ReleaseCast removes them and the cast again, so the file is read once while any character uses it.
//
// No lock: characters are created, loaded and released by one thread at a time.
//
//   CharacterData* data = CharacterData::Acquire("[CHARP]/Beau/Beau.gr2", "Default");
//   data->LoadCast();
//   const float speed = data->GetChinWagData()->GetSpeed();
//   data->ReleaseCast();
//   data->Release();
class CharacterData : public ReferenceCounted, public NonCopyable
{
public:
    // The registered instance with one reference more, or a new registered one with one reference.
    static CharacterData* Acquire(const String& modelPath, const String& variation);
    // The registered instance of the model and variation, without a reference; null when none.
    static CharacterData* Find(const String& modelPath, const String& variation);

    ~CharacterData() override;

    // Counts one cast user; the first creates and reads the cast. Returns the cast.
    Cast* LoadCast();
    // Counts one cast user fewer; the last removes the members and the cast.
    void ReleaseCast();

    const String& GetModelPath() const { return m_modelPath; }
    const String& GetVariation() const { return m_variation; }
    const String& GetCastName() const { return m_castName; }
    // The cast's data file: the model path without extension, the variation, ".xml".
    String GetDataFileName() const;
    std::int32_t GetCastUserCount() const { return m_castUsers; }
    // Null while no character uses the cast.
    BlobShadowData* GetShadowData() const { return m_shadowData.get(); }
    ChinWagData* GetChinWagData() const { return m_chinWagData.get(); }

    static constexpr const char* SHADOW_MEMBER = "CharacterShadow";

private:
    CharacterData(const String& modelPath, const String& variation);

    String m_modelPath;
    String m_variation;
    String m_castName;
    Cast* m_cast = nullptr;
    std::int32_t m_castUsers = 0;
    std::unique_ptr<BlobShadowData> m_shadowData;
    std::unique_ptr<ChinWagData> m_chinWagData;
};
