#include "render/shaders/BuiltinShaders.h"

#include "data/serialization/Factory.h"
#include "render/shaders/MissingShader.h"

TextureSlotShader::TextureSlotShader()
{
    UseTextureSlot(0);
}

void TextureSlotShader::BindTextures(ShaderMaterial* material)
{
    BindMaterialTexture(material, 0, 0);
}

void TextureSlotShader::UnbindTextures(ShaderMaterial* material)
{
    UnbindMaterialTexture(material, 0, 0);
}

void MultisampleAntiAliasingShader::DeclareExtraParameters()
{
    GetParameters().DeclareParameter(String("offset"), ShaderParameters::TypeVector4, ShaderParameters::UPDATE_FROM_MATERIAL);
}

FACTORY_REGISTER(Shader, ColorShader);
FACTORY_REGISTER(Shader, MissingShader);
FACTORY_REGISTER(Shader, PositionOnlyShader);
FACTORY_REGISTER(Shader, TextureColorShader);
FACTORY_REGISTER(Shader, TextureShader);
FACTORY_REGISTER(Shader, MultisampleAntiAliasingShader);
FACTORY_REGISTER(Shader, TextureAlphaOnlyShader);
