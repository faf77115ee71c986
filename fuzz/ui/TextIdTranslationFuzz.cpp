// Hands arbitrary UTF-16 content (the input's bytes, two to a unit, little-endian) to the Flash text-id
// translation callback, as a movie's text field would, over a text sheet with a few ids. A translation
// must be the text manager's text of an id the content reads as, and content of 64 units or more is
// never translated.
#include "data/xml/TextManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashPlayerCallbacks.h"
#include "ui/flash/FlashTextIds.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
constexpr std::size_t kMaximumUnits = 1024;

bool LoadTexts()
{
    char texts[] = "20310;Ein Controller zu viel\r\n16;Sechzehn\r\n0;Null\r\n-3;Minus drei\r\n2147483647;Ganz oben\r\n";
    TextManager::GetInstance()->ParseTextFile(texts, "TextIdTranslationFuzz");
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = LoadTexts();
    static_cast<void>(loaded);
    const std::size_t units = size / 2;
    if (units > kMaximumUnits)
        return 0;
    std::u16string content(units, u'\0');
    for (std::size_t index = 0; index < units; ++index)
        content[index] = static_cast<char16_t>(data[2 * index] | (data[2 * index + 1] << 8));

    const char16_t* translated = nullptr;
    std::uint32_t translatedLength = 0;
    const bool answered = TranslateFlashTextId(content.data(), static_cast<std::uint32_t>(units), &translated,
                                               &translatedLength);
    if (!answered)
        return 0;
    std::int32_t id = 0;
    if (units >= FlashFile::TEXT_ID_CAPACITY || !ParseTextId(content, id) ||
        !TextManager::GetInstance()->HasText(id, FlashFile::TEXT_ID_SET))
        __builtin_trap();
    const Text& text = TextManager::GetInstance()->GetText(id, FlashFile::TEXT_ID_SET);
    if (translated != text.GetWideCString() || translatedLength != static_cast<std::uint32_t>(text.GetLength()))
        __builtin_trap();
    ReleaseFlashTranslation(translated);
    return 0;
}
