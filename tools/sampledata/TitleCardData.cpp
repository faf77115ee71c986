#include "tools/sampledata/TitleCardData.h"

#include "foundation/math/Color32.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/wavwriter/WavWriter.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
constexpr const char* kTitleCardTextFolder = "DvdPc/Common/Gui/Titlecard/Textures/Text/";
constexpr const char* kTitleCardVoiceFolder = "DvdPc/Common/MiniGames/Common/VoiceOvers/";
constexpr std::int32_t kTitleCardTextWidth = 64;
constexpr std::int32_t kTitleCardTextHeight = 16;
constexpr WavWriter::Format kTitleCardVoiceFormat{22050, 1};
constexpr std::int32_t kTitleCardVoiceMilliseconds = 100;

std::string TitleCardNumbered(const char* format, std::int32_t number)
{
    char name[64];
    std::snprintf(name, sizeof(name), format, number);
    return name;
}

bool WriteWording(const SampleFolder& folder, const std::string& name)
{
    return WriteTgaPicture(folder, kTitleCardTextFolder + name, kTitleCardTextWidth, kTitleCardTextHeight,
                           [](float u, float v) {
                               const std::uint8_t light = PictureByte(0.5f + 0.5f * u);
                               return Color32(light, light, PictureByte(v), 255);
                           });
}

// "<prefix>_01.wav" to "<prefix>_<count>.wav".
bool WriteVoices(const SampleFolder& folder, const char* prefix, std::int32_t count)
{
    const std::string silence = WavWriter::Silence(kTitleCardVoiceFormat, kTitleCardVoiceMilliseconds);
    for (std::int32_t k = 1; k <= count; ++k)
    {
        if (!folder.WriteText(kTitleCardVoiceFolder + std::string(prefix) + TitleCardNumbered("_%02d.wav", k), silence))
            return false;
    }
    return true;
}
} // namespace

bool WriteTitleCardData(const SampleFolder& folder)
{
    for (std::int32_t game = 1; game <= 15; ++game)
    {
        if (!WriteWording(folder, TitleCardNumbered("Game%02d.tga", game)))
            return false;
    }
    for (const char* name : {"NextGame.tga", "Matchball.tga", "GameTie.tga", "GameIntro.tga", "GameLogo.tga"})
    {
        if (!WriteWording(folder, name))
            return false;
    }
    return WriteVoices(folder, "GAMENR", 15) && WriteVoices(folder, "GEN_1STGAME", 15) &&
           WriteVoices(folder, "GEN_GAMINTRO", 21) && WriteVoices(folder, "MATCHGAME", 6) &&
           WriteVoices(folder, "FINALDEC", 6) && WriteVoices(folder, "GEN_GAMENAME", 25);
}
