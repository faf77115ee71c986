#pragma once

class Vector3;

// The extents of off-screen targets sized from data, and the quad that covers such a target exactly
// when drawn through an orthographic camera of its size (a pass that shrinks or filters a texture).
//
//   const float width = TargetQuad::Extent(m_sizes.z);
//   TargetQuad::SetCorners(m_quad, width, height);
//   RenderQueue::AddQuad(m_quad, source, declaration);
namespace TargetQuad
{
// Keeps every target within what a device can create, whatever the data says.
inline constexpr float LARGEST_EXTENT = 8192.0f;

// A target extent of at least one pixel and at most LARGEST_EXTENT (NaN gives one pixel).
float Extent(float pixels);
// The four corners, half a texel to the top left (where Direct3D 9 samples texel centres), in
// triangle-strip order: top left, top right, bottom left, bottom right.
void SetCorners(Vector3 (&quad)[4], float width, float height);
} // namespace TargetQuad
