/*
 * Gives the match shader its layout and, at each bind, lets the base class bind the textures
 * before two of the three declared constants are written by hand.
 */
#include "scene/shaders/BurnedMatchShader.h"

#include "foundation/math/Vector3.h"
#include "render/shaders/ShaderMaterial.h"

BurnedMatchShader::BurnedMatchShader()
    : DescribedShader({"[SP]/vertex/BurnedMatchShader.vsh", "[SP]/pixel/BurnedMatchShader.psh", {0, 1}, {}, false,
                       {{"diffMatchToFlame", ShaderParameters::TypeFloat}, {"posMatchRoot", ShaderParameters::TypeVector3},
                        {"smoothHeight", ShaderParameters::TypeFloat}},
                       {TextureBinding::Texture(0, 0), TextureBinding::Texture(1, 1)}})
{
}

void BurnedMatchShader::BindTextures(ShaderMaterial* material)
{
    DescribedShader::BindTextures(material);
    // These defaults are what gets written for a null material, so the constants do not keep the
    // values of the previous draw.
    float toFlame = 0.0f;
    Vector3 root(0.0f, 0.0f, 0.0f);
    if (material != nullptr)
    {
        material->GetFloat("diffMatchToFlame", toFlame);
        material->GetVector3("posMatchRoot", root);
    }
    const float rootValues[3] = {root.x, root.y, root.z};
    WriteConstant("diffMatchToFlame", toFlame);
    WriteConstant3("posMatchRoot", rootValues);
}
