#pragma once

#include "tools/modelimage/ModelImageWriter.h"

// How the sample image stores its data.
struct SampleModelImageOptions
{
    // Interleaved vertices, or one data block per element.
    bool interleaved = true;
    // 32-bit rather than 16-bit indices.
    bool wideIndices = false;
};

// A crate: the mesh group "Crate" with two meshes. "Box" is a unit cube (8 vertices of a float position
// and a four-byte colour) whose ten side triangles use the material "Wood" and whose two top triangles
// use "Metal"; "Label" is a quad of 4 vertices in front of it, drawn with "Wood". Both materials name the
// shader "ColorShader"; Wood has a diffuse map, Metal a diffuse and a normal map.
//
//   const std::vector<std::uint8_t> bytes = WriteModelImage(SampleModelImage({.wideIndices = true}));
ModelImage SampleModelImage(const SampleModelImageOptions& options);
