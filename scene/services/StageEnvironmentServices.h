#pragma once

class TextureCube;

// The game world's current stage environment as the lit scene shaders sample it: its reflection and
// its illumination cube texture. The game world installs its implementation; until then no stage
// environment exists.
//
//   StageEnvironmentTextures environment;
//   if (ServiceSlot<StageEnvironmentServices>::Get().GetCurrent(environment))
//       environment.reflection->Bind(3);
struct StageEnvironmentTextures
{
    TextureCube* reflection = nullptr;
    TextureCube* illumination = nullptr;
};

class StageEnvironmentServices
{
public:
    virtual ~StageEnvironmentServices() = default;

    // Fills in the current environment's textures (no count for the caller) and answers true; false,
    // with the textures untouched, when no stage environment exists.
    virtual bool GetCurrent(StageEnvironmentTextures& /*textures*/) { return false; }
};
