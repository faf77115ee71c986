/*
 * Implements the built-in shaders that draw with a single texture and registers all the built-in
 * shaders with the factory. Each textured shader claims slot 0 in its constructor, and its bind
 * and unbind methods pass the same pair of zeros, so the stage that one fills is the stage the
 * other clears. Only the multisampling shader adds a parameter of its own.
 */
#include "render/shaders/BuiltinShaders.h"

#include "data/serialization/Factory.h"
#include "render/shaders/MissingShader.h"

TextureColorShader::TextureColorShader()
{
    UseTextureSlot(0);
}

void TextureColorShader::BindTextures(ShaderMaterial* material)
{
    BindMaterialTexture(material, 0, 0);
}

void TextureColorShader::UnbindTextures(ShaderMaterial* material)
{
    UnbindMaterialTexture(material, 0, 0);
}

TextureShader::TextureShader()
{
    UseTextureSlot(0);
}

void TextureShader::BindTextures(ShaderMaterial* material)
{
    BindMaterialTexture(material, 0, 0);
}

void TextureShader::UnbindTextures(ShaderMaterial* material)
{
    UnbindMaterialTexture(material, 0, 0);
}

TextureAlphaOnlyShader::TextureAlphaOnlyShader()
{
    UseTextureSlot(0);
}

void TextureAlphaOnlyShader::BindTextures(ShaderMaterial* material)
{
    BindMaterialTexture(material, 0, 0);
}

void TextureAlphaOnlyShader::UnbindTextures(ShaderMaterial* material)
{
    UnbindMaterialTexture(material, 0, 0);
}

MultisampleAntiAliasingShader::MultisampleAntiAliasingShader()
{
    UseTextureSlot(0);
}

void MultisampleAntiAliasingShader::BindTextures(ShaderMaterial* material)
{
    BindMaterialTexture(material, 0, 0);
}

void MultisampleAntiAliasingShader::UnbindTextures(ShaderMaterial* material)
{
    UnbindMaterialTexture(material, 0, 0);
}

void MultisampleAntiAliasingShader::DeclareExtraParameters()
{
    // The name has to equal the constant's name in the pixel program, because program constants
    // are looked up by name.
    GetParameters().DeclareParameter(String("offset"), ShaderParameters::TypeVector4, ShaderParameters::UPDATE_FROM_MATERIAL);
}

// ColorShader and PositionOnlyShader override nothing, so this registration is all they need here.
FACTORY_REGISTER(Shader, ColorShader);
FACTORY_REGISTER(Shader, MissingShader);
FACTORY_REGISTER(Shader, PositionOnlyShader);
FACTORY_REGISTER(Shader, TextureColorShader);
FACTORY_REGISTER(Shader, TextureShader);
FACTORY_REGISTER(Shader, MultisampleAntiAliasingShader);
FACTORY_REGISTER(Shader, TextureAlphaOnlyShader);
