/*
 * Builds the rendering settings as one XML text and draws the pictures of the fast-forward effect
 * from formulas instead of stored images. RenderingDataSet joins the two priority tables and the
 * fixed post-processor block. WriteRenderingData saves that text, then has the stripe functions
 * sampled into two TGA files and the icon's pixels stored as a PNG. The helpers keep no state, so
 * the output is the same on every run.
 */
#include "tools/sampledata/RenderingData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
struct Priority
{
    const char* name;
    int priority;
};

// These numbers are written as they stand, so the order of the entries sets only their order in
// the XML; in kGroupNames below the position itself is the priority.
const Priority kKeyPriorities[] = {
    {"Render Buffers", 4}, {"Viewport", 3}, {"Renderstates Groups", 2}, {"Shader", 1}, {"Material", 0},
};

// The render-states groups in byte order of their names, which is their default order.
const char* const kGroupNames[] = {
    "Alpha blending",        "Alpha blending (Backsides)", "Alpha blending (Double sided)", "Alpha testing",
    "Alpha testing (Double sided)", "Audience Mirror Group", "Decal Topmost", "Decal blending",
    "Decal blending (additive)", "Decal blending (multiply)", "Default", "Downsampling Group",
    "Light shaft blending", "Mirror group", "Shadow Group",
};

constexpr const char* kEffectTextures = "DvdPc/Common/Effects/Textures/";
constexpr std::int32_t kEdge = 64;
constexpr float kTwoPi = 6.2831855f;
// Scan lines down the stripes texture.
constexpr float kStripeCount = 16.0f;

// The post-processor's settings with their defaults.
constexpr const char* kPostProcessing =
    "<Section id=\"Member_1\"><T id=\"Name\" val=\"Post Processing\"/>"
    "<T id=\"Type\" val=\"PostProcessor\"/><I id=\"MemberType\" val=\"0\"/>\n"
    "  <Section id=\"Object\">\n"
    "    <F id=\"Blur Target Width\" val=\"128\"/><F id=\"Blur Target Height\" val=\"64\"/>\n"
    "    <F id=\"Bias\" val=\"5\"/><F id=\"Base Amount\" val=\"0.8\"/><F id=\"Blur Amount\" val=\"0.6\"/>\n"
    "    <B id=\"Enable DOF\" val=\"0\"/><F id=\"DOF downsampling factor\" val=\"0.25\"/>"
    "<B id=\"Enable FXAA\" val=\"1\"/>\n"
    "    <F id=\"FFWD Scale X\" val=\"3\"/><F id=\"FFWD Scale Y\" val=\"4\"/>"
    "<F id=\"FFWD Speed X\" val=\"11.11\"/><F id=\"FFWD Speed Y\" val=\"-2\"/>\n"
    "    <F id=\"FFWD Distortion\" val=\"0.3\"/><F id=\"FFWD Overall Strength\" val=\"0\"/>\n"
    "    <S id=\"FFWD Texture Path\" val=\"[CP]/Effects/Textures/VideoStripes_diffa.tga\"/>\n"
    "    <S id=\"FFWD Distortion Path\" val=\"[CP]/Effects/Textures/VideoStripes_norm.tga\"/>\n"
    "  </Section>\n</Section>\n";

// The brightness of the scan lines at v.
float Stripe(float v)
{
    // The sine is moved from -1..1 to 0..1 and runs through 16 periods from v = 0 to 1. At v =
    // 1/64 the angle is a quarter turn, so the result is 1; at v = 3/64 it is 0.
    return 0.5f + 0.5f * std::sin(kStripeCount * kTwoPi * v);
}

// Grey scan lines whose alpha follows their brightness.
Color32 Stripes(float, float v)
{
    // The grey stays within 0.6..1 while the alpha uses the full 0..1, so the dark lines fade out
    // rather than turn black.
    const std::uint8_t grey = PictureByte(0.6f + 0.4f * Stripe(v));
    return Color32(grey, grey, grey, PictureByte(Stripe(v)));
}

// The normals of the scan lines' ridges (x, y and z from -1..1 to 0..255), which the distortion reads.
Color32 StripeNormals(float, float v)
{
    // The cosine is the slope of the sine in Stripe, scaled to at most 0.5 instead of the true
    // derivative. It must keep the same stripe count, or the normals drift away from the visible
    // lines.
    const float slope = 0.5f * std::cos(kStripeCount * kTwoPi * v);
    const float length = std::sqrt(slope * slope + 1.0f);
    // The stripes do not change along u, so x stays at the middle value 0.5. On a crest the slope
    // is 0, giving y = 0.5 and z = 1; at v = 0 the slope is 0.5 and the length about 1.118, giving
    // y of about 0.28 and z of about 0.95.
    return Color32(PictureByte(0.5f), PictureByte(0.5f - 0.5f * slope / length), PictureByte(0.5f + 0.5f / length));
}

// Two white arrows pointing right on a clear ground.
std::vector<std::uint8_t> FastForwardIcon()
{
    // Four bytes a pixel, row after row from y = 0: 64 * 64 * 4 = 16384 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kEdge * kEdge * 4), 0);
    for (std::int32_t y = 0; y < kEdge; ++y)
    {
        for (std::int32_t x = 0; x < kEdge; ++x)
        {
            // The half steps to the pixel's centre, so u runs from 0.5/64 to 63.5/64 and the
            // picture stays symmetric about its middle.
            const float u = (static_cast<float>(x) + 0.5f) / kEdge;
            const float v = (static_cast<float>(y) + 0.5f) / kEdge;
            // Each arrow spans half the width; its tip narrows the rows it covers.
            const float along = std::fmod(u * 2.0f, 1.0f);
            // At an arrow's left edge along is 0 and the rows within 0.3 of the middle are
            // covered; halfway it is 0.5 and they shrink to v = 0.35..0.65; at the tip nothing is
            // left.
            const bool arrow = std::abs(v - 0.5f) < 0.3f * (1.0f - along);
            std::uint8_t* pixel = &pixels[static_cast<std::size_t>((y * kEdge + x) * 4)];
            // Clear pixels are white too, so that blending between neighbours at the arrows' edges
            // brings in no dark fringe.
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = arrow ? 255 : 0;
        }
    }
    return pixels;
}

// One priority line of the XML. The name goes in unescaped, so it must not contain quotes or other
// markup characters.
std::string Value(const char* name, int value)
{
    return "        <U id=\"" + std::string(name) + "\" val=\"" + std::to_string(value) + "\"/>\n";
}
} // namespace

std::string RenderingDataSet()
{
    // The sections opened here stay open across the loops and are closed in the final return; a
    // section added here needs its closing tag there.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
                      "<Section id=\"Cast_0\"><T id=\"Name\" val=\"Rendering\"/><I id=\"CastType\" val=\"0\"/>\n"
                      "<Section id=\"Cast\"><Section id=\"Rendering\">\n"
                      "<Section id=\"Member_0\"><T id=\"Name\" val=\"Render Queue Parameters\"/>"
                      "<T id=\"Type\" val=\"RenderQueueParameters\"/><I id=\"MemberType\" val=\"0\"/>\n"
                      "  <Section id=\"Object\">\n"
                      "    <Section id=\"RenderQueue Priorities\">\n";
    for (const Priority& entry : kKeyPriorities)
        xml += Value(entry.name, entry.priority);
    xml += "    </Section>\n    <Section id=\"RenderStates Priorities\">\n";
    // Counts up from 0, so "Alpha blending" gets 0 and "Shadow Group" 14. A name inserted in the
    // table shifts the priority of each one after it.
    int priority = 0;
    for (const char* name : kGroupNames)
        xml += Value(name, priority++);
    return xml + "    </Section>\n  </Section>\n</Section>\n" + kPostProcessing +
           "</Section></Section></Section>\n</Section></Section></Root>\n";
}

bool WriteRenderingData(const SampleFolder& folder)
{
    const std::string textures = kEffectTextures;
    // The two stripe file names must match the paths inside kPostProcessing, which refers to these
    // textures.
    return folder.WriteText("DvdPc/Common/Utils/Rendering.xml", RenderingDataSet()) &&
           WriteTgaPicture(folder, textures + "VideoStripes_diffa.tga", kEdge, kEdge, Stripes) &&
           WriteTgaPicture(folder, textures + "VideoStripes_norm.tga", kEdge, kEdge, StripeNormals) &&
           WritePngPicture(folder, textures + "FastForward_icon.png", kEdge, kEdge, FastForwardIcon());
}
