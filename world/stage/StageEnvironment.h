#pragma once

#include "data/serialization/Object.h"
#include "foundation/math/Vector2.h"
#include "foundation/text/String.h"

class ShaderMaterial;
class TextureCube;

// The image-based lighting of the current set: a reflection and an illumination cube texture with one
// intensity each. The stage reads exactly one from its environment data set; the environment constructed
// last is the current one, and the lit scene shaders bind its two textures. The intensities reach the
// shaders through the shader material "environment" ("environmentIntensities"), registered with the
// material registry while the environment lives.
//
//   Cast* cast = manager.GetOrCreateCast("Stage/Environment", 0);   // member class "StageEnvironment"
//   manager.LoadCast("Stage/Environment");
//   TextureCube* reflection = StageEnvironment::GetCurrent()->GetReflectionTexture();
//
// Main thread only (the stage loads on the thread that switches it, while nothing renders).
class StageEnvironment : public Object
{
public:
    OBJECT_CLASS_NAME(StageEnvironment)

    static constexpr const char* MATERIAL_NAME = "environment";
    static constexpr const char* INTENSITIES_PARAMETER = "environmentIntensities";

    // Both textures the placeholder cube texture, intensities (1, 1); becomes the current environment.
    StageEnvironment();
    // Unregisters the material, releases the textures and the material; no environment is current after.
    ~StageEnvironment() override;
    StageEnvironment(const StageEnvironment&) = delete;
    StageEnvironment& operator=(const StageEnvironment&) = delete;

    static StageEnvironment* GetCurrent();

    // No count for the caller.
    TextureCube* GetReflectionTexture() const { return m_reflectionTexture; }
    TextureCube* GetIlluminationTexture() const { return m_illuminationTexture; }
    const String& GetReflectionMapName() const { return m_reflectionMap; }
    const String& GetIlluminationMapName() const { return m_illuminationMap; }
    // Reflection intensity, then illumination intensity.
    const Vector2& GetIntensities() const { return m_intensities; }
    ShaderMaterial* GetMaterial() const { return m_material; }

    // The two maps with their reload buttons and the two intensities; a changed map name loads that
    // cube texture; the material's intensities are set every time.
    void Serialize(Serializer& serializer) override;

    // Editor buttons: the texture's image is read again from its file, in place.
    void ReloadReflectionMap(const String& parameter);
    void ReloadIlluminationMap(const String& parameter);

private:
    static void ReplaceTexture(TextureCube*& texture, const String& name);
    static void ReloadTexture(TextureCube* texture);

    String m_reflectionMap;
    String m_illuminationMap;
    TextureCube* m_reflectionTexture = nullptr;
    TextureCube* m_illuminationTexture = nullptr;
    Vector2 m_intensities{1.0f, 1.0f};
    ShaderMaterial* m_material = nullptr;
};
