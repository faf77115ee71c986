#pragma once

class Shader;

// Forces one shader on every draw of the ImmediateRenderer while it is on top. The stack holds no
// counts; used on the rendering thread only.
void PushShaderOverride(Shader* shader);
// Removes the top entry; nothing when the stack is empty.
void PopShaderOverride();
// The top entry; null when the stack is empty.
Shader* GetShaderOverride();
