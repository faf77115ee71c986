#include "ui/flash/FlashTextIds.h"

#include "data/xml/TextManager.h"
#include "render/device/LockScope.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"
#include "ui/flash/FlashPlayerCallbacks.h"

namespace
{
constexpr std::uint32_t DECIMAL = 10;
constexpr std::uint32_t HEXADECIMAL = 16;
constexpr std::uint32_t OCTAL = 8;
// The magnitudes a signed 32-bit id reaches.
constexpr std::uint64_t LARGEST_POSITIVE = 0x7FFFFFFF;
constexpr std::uint64_t LARGEST_NEGATIVE = 0x80000000;

// The digit's value, or a value no base takes.
std::uint32_t DigitValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return static_cast<std::uint32_t>(unit - u'0');
    if (unit >= u'a' && unit <= u'f')
        return static_cast<std::uint32_t>(unit - u'a' + 10);
    if (unit >= u'A' && unit <= u'F')
        return static_cast<std::uint32_t>(unit - u'A' + 10);
    return HEXADECIMAL;
}

bool IsWhiteSpace(char16_t unit)
{
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

std::u16string_view TrimWhiteSpace(std::u16string_view content)
{
    while (!content.empty() && IsWhiteSpace(content.front()))
        content.remove_prefix(1);
    while (!content.empty() && IsWhiteSpace(content.back()))
        content.remove_suffix(1);
    return content;
}
} // namespace

// White space around the number is passed over, as a scan would. Anything else after the number is not:
// a scan would stop there and read "2 players" as the id 2, showing some other text in place of the
// field's own; nor is a number past 32 bits, which a scan has no defined value for.
bool ParseTextId(std::u16string_view content, std::int32_t& id)
{
    content = TrimWhiteSpace(content);
    const bool negative = content.starts_with(u'-');
    if (negative || content.starts_with(u'+'))
        content.remove_prefix(1);
    std::uint32_t base = DECIMAL;
    if (content.starts_with(u"0x") || content.starts_with(u"0X"))
    {
        base = HEXADECIMAL;
        content.remove_prefix(2);
    }
    else if (content.starts_with(u'0'))
        base = OCTAL;
    if (content.empty())
        return false;
    const std::uint64_t limit = negative ? LARGEST_NEGATIVE : LARGEST_POSITIVE;
    std::uint64_t value = 0;
    for (const char16_t unit : content)
    {
        const std::uint32_t digit = DigitValue(unit);
        if (digit >= base)
            return false;
        value = value * base + digit;
        if (value > limit)
            return false;
    }
    id = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
    return true;
}

bool TranslateFlashTextId(const char16_t* text, std::uint32_t length, const char16_t** translated,
                          std::uint32_t* translatedLength)
{
    LockScope lock(GetFlashManager().lock);
    std::int32_t id = 0;
    if (length >= FlashFile::TEXT_ID_CAPACITY || !ParseTextId(std::u16string_view(text, length), id))
        return false;
    const TextManager* texts = TextManager::GetInstance();
    if (!texts->HasText(id, FlashFile::TEXT_ID_SET))
        return false;
    const Text& shown = texts->GetText(id, FlashFile::TEXT_ID_SET);
    *translated = shown.GetWideCString();
    *translatedLength = static_cast<std::uint32_t>(shown.GetLength());
    return true;
}

void ReleaseFlashTranslation(const char16_t*) {}
