#include "scene/shaders/MarqueeShader.h"

#include "foundation/core/ServiceSlot.h"
#include "foundation/math/Vector3.h"
#include "render/services/MenuBackgroundServices.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/shaders/TimeInfo.h"

namespace
{
// The material slot stage 2 shows while the material does not ask for the menu background.
constexpr std::int32_t kScreenSlot = 1;
constexpr const char* kScrolledParameters[] = {"marqueeParams", "backgroundParams", "matrixParams"};

using B = TextureBinding;
constexpr ShaderParameters::Type Float = ShaderParameters::TypeFloat;
constexpr ShaderParameters::Type Float2 = ShaderParameters::TypeVector2;
constexpr ShaderParameters::Type Float3 = ShaderParameters::TypeVector3;
constexpr ShaderParameters::Type Float4 = ShaderParameters::TypeVector4;

bool ShowsMenuBackground(const ShaderMaterial* material)
{
    float mode = 0.0f;
    return material != nullptr && material->GetFloat("backgroundMode", mode) && mode != 0.0f;
}

// Without a menu background running (a marquee drawn outside the menus) there is nothing to show, and a
// stage that this shader leaves unbound keeps the texture of whatever was drawn before it. The missing
// texture shows the gap plainly, as an empty material slot does.
TextureBase<TextureImpl>* MenuBackgroundOrMissing()
{
    if (TextureBase<TextureImpl>* background = ServiceSlot<MenuBackgroundServices>::Get().GetTexture())
        return background;
    const ShaderManager* manager = ShaderManager::GetInstance();
    return manager != nullptr ? manager->GetMissingTexture() : nullptr;
}
} // namespace

MarqueeShader::MarqueeShader()
    : DescribedShader({"[SP]/vertex/MarqueeShader.vsh", "[SP]/pixel/MarqueeShader.psh", {0, 1, 2, 4}, {0}, false,
                       {{"eyePosition", Float3}, {"selfIlluminationColor", Float4}, {"lightingParams", Float4},
                        {"reflectionParams", Float2}, {"marqueeParams", Float3}, {"backgroundParams", Float3},
                        {"matrixParams", Float3}, {"marqueeMode", Float}, {"environmentIntensities", Float2}},
                       {B::Texture(0, 0), B::Own(2), B::Texture(2, 3), B::Texture(4, 1), B::Sampler(0, 4)}})
{
}

void MarqueeShader::BindOwnTexture(ShaderMaterial* material, std::uint32_t stage, bool bind)
{
    if (!ShowsMenuBackground(material))
    {
        bind ? BindMaterialTexture(material, kScreenSlot, stage) : UnbindMaterialTexture(material, kScreenSlot, stage);
        return;
    }
    if (TextureBase<TextureImpl>* background = MenuBackgroundOrMissing())
        bind ? background->Bind(stage) : background->Unbind(stage);
}

void MarqueeShader::BindTextures(ShaderMaterial* material)
{
    DescribedShader::BindTextures(material);
    const float time = TimeInfo::GetInstance()->GetTotal();
    for (const char* name : kScrolledParameters)
    {
        Vector3 value(0.0f, 0.0f, 0.0f);
        if (material != nullptr)
            material->GetVector3(name, value);
        const float scrolled[3] = {value.x, value.y, value.z + time};
        WriteConstant3(name, scrolled);
    }
}
