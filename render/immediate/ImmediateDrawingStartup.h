#pragma once

// The immediate drawing's share of the engine's manager start-up and shutdown: the debug font and the
// immediate-draw state, made after the ShaderManager and the TextureManager (on an open device) and
// released before them. Whatever draws frames of the game (the engine, the headless tools, test
// fixtures) starts and stops them through these two, so that text and primitives always have their
// textures, buffers, shaders and materials.
//
//   StartImmediateDrawing();   // after the ShaderManager
//   ...
//   StopImmediateDrawing();    // before the ShaderManager goes
void StartImmediateDrawing();
// Releases the font first, then the primitives' state.
void StopImmediateDrawing();
