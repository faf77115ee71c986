#pragma once

#include "foundation/math/Color32.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SampleFolder;

// Pictures of the sample data, written below the folder ("DvdPc/Common/Effects/Textures/Stripes.tga").
// Each writer reports a failure on standard error and returns false.

// The colour of a picture at (u, v), both in [0, 1] from the first pixel to the last.
using PictureShader = std::function<Color32(float u, float v)>;

// 255 times the value clamped to [0, 1].
std::uint8_t PictureByte(float value);

// A 32-bit TGA through the engine's image writers.
bool WriteTgaPicture(const SampleFolder& folder, const std::string& path, std::int32_t width, std::int32_t height,
                     const PictureShader& shader);
// An RGBA PNG through libpng; four bytes per pixel, row by row from the top.
bool WritePngPicture(const SampleFolder& folder, const std::string& path, std::int32_t width, std::int32_t height,
                     const std::vector<std::uint8_t>& rgba);

// The textures a model's materials fall back on in its texture folder ("DvdPc/Common/Characters/Beau/
// Textures/"): a white light map "default_litem.tga", a dark grey specular map "default_spec.tga", a flat
// normal map "default_norm.tga" and a grey cube map "default_cubemap.tga" (six square faces stacked).
bool WriteDefaultTextures(const SampleFolder& folder, const std::string& textureFolder);
