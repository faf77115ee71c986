/*
 * Creates the pictures of the loading screen, the background layers and the main menu's placement
 * file. Most pictures come from small functions that map u and v, fractions of the width and
 * height, to a colour, and WriteTgaPicture is given these. The ring and the full-screen background
 * are filled byte by byte as RGBA and written as PNG. Each step reports success, and the first
 * failure ends the whole run.
 */
#include "tools/sampledata/LoadingScreenData.h"

#include "foundation/math/Color32.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr const char* kLogoPath = "DvdPc/Common/Gui/LoadingScreen/ZMK3Logo.tga";
constexpr const char* kRingPath = "DvdPc/Common/Gui/LoadingScreen/LoadingRing.png";
constexpr const char* kBackgroundFolder = "DvdPc/Common/Gui/Background/";
constexpr const char* kMainMenuInfoPath = "DvdPc/Common/Utils/MainMenuInfo.xml";
// Side length in pixels of the square pictures; the logo is a multiple of it. The shapes are
// computed in fractions, so they scale with this value.
constexpr std::int32_t kLoadingScreenDataEdge = 64;

// 1 at the centre, 0 at the edge of the inscribed circle and beyond.
float Glow(float u, float v)
{
    // Moves the centre to 0 and the borders to -1 and 1. In a corner the distance is about 1.41,
    // so the result would be negative without the lower limit of 0.
    const float du = 2.0f * u - 1.0f;
    const float dv = 2.0f * v - 1.0f;
    return std::max(0.0f, 1.0f - std::sqrt(du * du + dv * dv));
}

// A light ring with a bright head that fades around it, so that its turning shows.
bool WriteRing(const SampleFolder& folder)
{
    // Four bytes per pixel, 64 x 64 x 4 = 16384 in all.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kLoadingScreenDataEdge * kLoadingScreenDataEdge * 4));
    for (std::int32_t y = 0; y < kLoadingScreenDataEdge; ++y)
    {
        for (std::int32_t x = 0; x < kLoadingScreenDataEdge; ++x)
        {
            // The added half samples the pixel's middle, which keeps the ring symmetric: column 0
            // gives about -0.984 and column 63 gives 0.984.
            const float du = (static_cast<float>(x) + 0.5f) / kLoadingScreenDataEdge * 2.0f - 1.0f;
            const float dv = (static_cast<float>(y) + 0.5f) / kLoadingScreenDataEdge * 2.0f - 1.0f;
            const float radius = std::sqrt(du * du + dv * dv);
            // Strongest at radius 0.75 and gone 1/8 to either side, so the ring spans 0.625 to
            // 0.875 and stays inside the picture.
            const float band = std::max(0.0f, 1.0f - std::abs(radius - 0.75f) * 8.0f);
            // Maps the angle from -pi..pi to 0..1. The jump from 1 back to 0 lies on the left,
            // where du is negative and dv changes sign; there the bright head meets the faint
            // tail.
            const float head = (std::atan2(dv, du) + 3.1415927f) / 6.2831855f;
            std::uint8_t* pixel = &pixels[static_cast<std::size_t>((y * kLoadingScreenDataEdge + x) * 4)];
            // White everywhere; only the opacity draws the ring.
            pixel[0] = pixel[1] = pixel[2] = 255;
            // Keeps a quarter of the opacity at the tail, so the ring stays closed. On the right,
            // where head is 0.5, the middle of the band has 0.25 + 0.375 = 0.625.
            pixel[3] = PictureByte(band * (0.25f + 0.75f * head));
        }
    }
    return WritePngPicture(folder, kRingPath, kLoadingScreenDataEdge, kLoadingScreenDataEdge, pixels);
}

bool WriteBackground(const SampleFolder& folder)
{
    struct Layer
    {
        const char* file;
        PictureShader shader;
    };
    // A std::string, so that the file names can be joined to it with "+".
    const std::string root = kBackgroundFolder;
    // The "_diff" pictures carry their shape in the colour and pass no alpha, whereas the "_diffa"
    // pictures keep a fixed colour and carry the shape in alpha.
    const Layer layers[] = {
        {"Gradient_diff.tga", [](float, float v) { return Color32(PictureByte(0.1f + 0.3f * v), PictureByte(0.05f), PictureByte(0.4f - 0.2f * v)); }},
        {"MulStar_diff.tga", [](float u, float v) {
             // The absolute cosine peaks twelve times per turn; brightness stays between 0.6 and
             // 1.
             const float star = 0.6f + 0.4f * std::abs(std::cos(6.0f * std::atan2(v - 0.5f, u - 0.5f)));
             return Color32(PictureByte(star), PictureByte(star), PictureByte(star));
         }},
        {"BlendStar_diffa.tga", [](float u, float v) {
             // Ten rays per turn, faded by Glow to nothing at the inscribed circle.
             return Color32(255, 220, 160, PictureByte(Glow(u, v) * std::abs(std::sin(5.0f * std::atan2(v - 0.5f, u - 0.5f)))));
         }},
        {"LightCone_diff.tga", [](float u, float v) {
             // The cone's half width is (0.2 + v) / 2: 0.1 at v = 0 and the full half picture at v
             // = 0.8. The 0.2 also keeps the divisor above zero, and the last factor dims the
             // light towards v = 1.
             const float cone = std::max(0.0f, 1.0f - std::abs(u - 0.5f) * 2.0f / (0.2f + v)) * (1.0f - v);
             return Color32(PictureByte(cone), PictureByte(cone), PictureByte(cone));
         }},
        {"FullFlare_diff.tga", [](float u, float v) { const float g = Glow(u, v); return Color32(PictureByte(g), PictureByte(g), PictureByte(g)); }},
        {"RainbowFlare_diff.tga", [](float u, float v) {
             // Red grows with u and blue with v, while green is strongest on the diagonal u = v;
             // the centre gives 0.5, 1, 0.5.
             const float g = Glow(u, v);
             return Color32(PictureByte(g * u), PictureByte(g * (1.0f - std::abs(u - v))), PictureByte(g * v));
         }},
        {"Streak_diffa.tga", [](float u, float v) { return Color32(255, 255, 255, PictureByte((1.0f - v) * (1.0f - std::abs(2.0f * u - 1.0f)))); }},
        {"Particle_diffa.tga", [](float u, float v) { return Color32(255, 255, 255, PictureByte(Glow(u, v))); }},
    };
    for (const Layer& layer : layers)
    {
        if (!WriteTgaPicture(folder, root + layer.file, kLoadingScreenDataEdge, kLoadingScreenDataEdge, layer.shader))
            return false;
    }
    // The minigames' full-screen background: a dark blue wash, opaque.
    std::vector<std::uint8_t> wash(static_cast<std::size_t>(kLoadingScreenDataEdge * kLoadingScreenDataEdge * 4));
    // Steps by whole pixels; the size is a multiple of four, so pixel + 3 stays in range.
    for (std::size_t pixel = 0; pixel < wash.size(); pixel += 4)
    {
        wash[pixel] = 20;
        wash[pixel + 1] = 30;
        wash[pixel + 2] = 90;
        wash[pixel + 3] = 255;
    }
    return WritePngPicture(folder, root + "Background_diff.png", kLoadingScreenDataEdge, kLoadingScreenDataEdge, wash);
}

// The seven characters stand in an arc facing the camera; the selection light waits in the middle.
constexpr const char* kMainMenuInfo = R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="MainMenuState/Info"/><I id="CastType" val="0"/>
<Section id="Cast"><Section id="Info">
<Section id="Member_0"><T id="Name" val="MainMenu Info"/><T id="Type" val="MainMenuInfo"/>
<I id="MemberType" val="0"/><Section id="Object">
<V3 id="Character 1 Position" x="-3" y="0" z="2"/><Q id="Character 1 Rotation" w="0.966" x="0" y="0.259" z="0"/>
<V3 id="Character 2 Position" x="-2" y="0" z="1"/><Q id="Character 2 Rotation" w="0.991" x="0" y="0.131" z="0"/>
<V3 id="Character 3 Position" x="-1" y="0" z="0.5"/><Q id="Character 3 Rotation" w="1" x="0" y="0.044" z="0"/>
<V3 id="Character 4 Position" x="0" y="0" z="0.25"/><Q id="Character 4 Rotation" w="1" x="0" y="0" z="0"/>
<V3 id="Character 5 Position" x="1" y="0" z="0.5"/><Q id="Character 5 Rotation" w="1" x="0" y="-0.044" z="0"/>
<V3 id="Character 6 Position" x="2" y="0" z="1"/><Q id="Character 6 Rotation" w="0.991" x="0" y="-0.131" z="0"/>
<V3 id="Character 7 Position" x="3" y="0" z="2"/><Q id="Character 7 Rotation" w="0.966" x="0" y="-0.259" z="0"/>
<V3 id="Selection Light" x="0" y="4" z="1"/>
</Section></Section>
</Section></Section></Section>
</Section></Section></Root>
)";
} // namespace

bool WriteLoadingScreenData(const SampleFolder& folder)
{
    const auto logo = [](float u, float v) {
        // Two bars, at v = 0.25 and 0.75, joined by the diagonal u + v = 1 and cut to u between
        // 0.1 and 0.9. The centre lies on the diagonal and is coloured; u = 0.3, v = 0.5 is 0.2
        // away from it and stays transparent.
        const bool letter = std::abs(u - 0.5f) < 0.4f && std::abs(v - 0.5f) < 0.3f &&
                            (std::abs(v - 0.25f) < 0.05f || std::abs(v - 0.75f) < 0.05f || std::abs(u + v - 1.0f) < 0.06f);
        return letter ? Color32(255, 200, 40, 255) : Color32(0, 0, 0, 0);
    };
    // The logo is twice as wide as high, 256 x 128 pixels.
    return WriteTgaPicture(folder, kLogoPath, 4 * kLoadingScreenDataEdge, 2 * kLoadingScreenDataEdge, logo) && WriteRing(folder) && WriteBackground(folder) &&
           folder.WriteText(kMainMenuInfoPath, kMainMenuInfo);
}
