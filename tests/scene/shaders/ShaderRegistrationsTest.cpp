/*
 * Checks the shared registry that maps shader class names to creator functions. One test looks up
 * each listed name; the other replaces an entry and puts it back. Both use the same registry
 * object, so an entry left replaced would still be there for later tests.
 */
#include "data/serialization/Factory.h"
#include "render/shaders/Shader.h"

#include <gtest/gtest.h>

namespace
{
// The game's shader classes in the order they register.
const char* const kShaderNames[] = {
    "BlurHShader", "BlurVShader", "DofDLShader", "DofDRShader", "DofShader", "DofUShader", "DofXShader",
    "DownsamplingShader", "PostmixAAShader", "PostmixDofAAShader", "PostmixDofShader", "PostmixShader", "PremixShader",
    "AudienceShader", "BurnedMatchShader", "CarPaintShader", "ClothShader", "PropShader", "SkinShader", "MarqueeShader",
    "MirrorShader", "ParallaxShader", "PhongLiteShader", "PhongShader", "SelfIlluminationShader", "SkyShader",
    "TerrainShader", "DefaultTextureShader", "DepthPassShader", "DirectionalLightColorShader", "DirectionalLightShader",
    "GooShader", "LightTestShader", "SimpleShader1", "SpecialMissingShader", "LightshaftShader", "ParticleShader",
    "PixelationShader", "ShadowShader",
};

// Serves only as a creator whose address differs from the registered one; the tests compare the
// pointer and don't call it.
Shader* CreateNothing()
{
    return nullptr;
}
} // namespace

TEST(ShaderRegistrationsTest, EveryShaderClassIsRegisteredByItsName)
{
    const FactoryRegistry<Shader>* registry = FactoryRegistry<Shader>::Get();
    ASSERT_NE(registry, nullptr);
    // EXPECT rather than ASSERT, so one run reports all missing names.
    for (const char* name : kShaderNames)
        EXPECT_NE(registry->Find(name), nullptr) << name;
}

TEST(ShaderRegistrationsTest, ANameRegisteredTwiceKeepsTheLastCreator)
{
    FactoryRegistry<Shader>* registry = FactoryRegistry<Shader>::Get();
    ASSERT_NE(registry, nullptr);
    // Saved before the overwrite, since the registry keeps only the last creator for a name.
    const FactoryRegistry<Shader>::Creator original = registry->Find("PostmixDofShader");
    FactoryRegistry<Shader>::Register("PostmixDofShader", &CreateNothing);
    EXPECT_EQ(registry->Find("PostmixDofShader"), &CreateNothing);
    FactoryRegistry<Shader>::Register("PostmixDofShader", original);
    EXPECT_EQ(registry->Find("PostmixDofShader"), original);
}
