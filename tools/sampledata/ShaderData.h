#pragma once

class SampleFolder;

// The programs of the game's shader classes and the textures those classes load themselves: the HLSL
// sources of tools/sampledata/shaders go to "[SP]/vertex/" and "[SP]/pixel/" (DvdPc/Common/Shaders),
// each program also compiled (shader model 3.0) into the precompiled library the shader manager
// prefers (DvdPc/Pc/Shaders/<vertex|pixel>/<name>.q7); the skin's falloff texture is drawn. False, with
// the compiler's messages on standard error, when a source does not compile or a file cannot be
// written.
bool WriteShaderData(const SampleFolder& folder);
