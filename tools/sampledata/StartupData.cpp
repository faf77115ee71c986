#include "tools/sampledata/StartupData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"

namespace
{
constexpr std::int32_t kStartupPictureWidth = 64;
constexpr std::int32_t kStartupPictureHeight = 32;

// A studio sign: a light band across a dark blue field.
Color32 StudioSign(float /*u*/, float v)
{
    const float band = v > 0.4f && v < 0.6f ? 1.0f : 0.2f;
    return Color32(PictureByte(band), PictureByte(band), PictureByte(0.5f + band * 0.5f), 255);
}

// White text-like stripes on a clear background, for the subtitle and the prompt.
Color32 Lettering(float u, float v)
{
    const bool stroke = v > 0.3f && v < 0.7f && static_cast<std::int32_t>(u * 16.0f) % 2 == 0;
    return Color32(255, 255, 255, stroke ? 255 : 0);
}
} // namespace

bool WriteStartupData(const SampleFolder& folder)
{
    const std::int32_t w = kStartupPictureWidth;
    const std::int32_t h = kStartupPictureHeight;
    return folder.WriteText("DvdPc/Common/Startup/StartupSettings.xml", StartupData::SETTINGS) &&
           WriteTgaPicture(folder, "DvdPc/Common/Startup/Studio_diff.tga", w, h, StudioSign) &&
           WriteTgaPicture(folder, "DvdPc/Common/Startup/Subtitle_diffa.tga", w, h / 4, Lettering) &&
           WriteTgaPicture(folder, "DvdPc/Pc/Startup/Startup_diffa.tga", w, h / 4, Lettering);
}
