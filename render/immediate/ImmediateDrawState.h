#pragma once

class Shader;
class ShaderMaterial;
class VertexDeclaration;

// The declarations, materials and shaders the ImmediateDraw operations draw with: "ColorShader" with
// "ColorShaderMaterial" for coloured vertices, "TextureColorShader" with "TextureColorShaderMaterial"
// for textured ones. Made after the ShaderManager at the engine's start-up, released at its shutdown.
struct ImmediateDrawState
{
    VertexDeclaration* colorDeclaration = nullptr;
    VertexDeclaration* texturedDeclaration = nullptr;
    ShaderMaterial* colorMaterial = nullptr;
    Shader* colorShader = nullptr;
    ShaderMaterial* texturedMaterial = nullptr;
    Shader* texturedShader = nullptr;

    static void Startup();
    static void Shutdown();
    // Null outside start-up and shutdown.
    static ImmediateDrawState* Get();
};
