/*
 * Binds one texture, then passes the material's light direction to the programs under another
 * name, which is why the copy is done by hand here.
 */
#include "scene/shaders/DirectionalLightShader.h"

#include "foundation/math/Vector3.h"
#include "render/shaders/ShaderMaterial.h"

DirectionalLightShader::DirectionalLightShader()
    : DescribedShader({"[SP]/vertex/DirectionalLight.vsh", "[SP]/pixel/DirectionalLight.psh", {0}, {}, false, {},
                       {TextureBinding::Texture(0, 0)}})
{
}

void DirectionalLightShader::BindTextures(ShaderMaterial* material)
{
    DescribedShader::BindTextures(material);
    // Kept when the material is null, so the constant still receives a unit vector rather than
    // zero length.
    Vector3 direction(0.0f, 1.0f, 0.0f);
    if (material != nullptr)
        material->GetVector3("directionalLightDirection", direction);
    const float values[3] = {direction.x, direction.y, direction.z};
    WriteConstant3("lightDirection", values);
}
