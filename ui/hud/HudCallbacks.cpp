/*
 * Parses movie callback strings and forwards the numbers in them to delegates. The Match and After
 * functions only parse, while the Notify functions build on them and report whether the message
 * was theirs, bound delegate or not. That lets a widget's HandleCallback return their answer
 * directly.
 */
#include "ui/hud/HudCallbacks.h"

bool HudCallbacks::MatchNumbered(const String& message, const char* prefix, std::int32_t first, std::int32_t last,
                                 std::int32_t& index)
{
    if (!message.StartsWith(prefix))
        return false;
    // With prefix "selectedCard:" and range 1 to 11, "selectedCard:11" leaves "11" and gives index
    // 10.
    const String digits = message.Mid(static_cast<std::uint32_t>(String(prefix).GetLength()));
    bool read = false;
    const std::int32_t number = digits.ToIntChecked(read);
    // Only the number's own spelling is a whole-string match ("selectedCard:05" is none).
    if (!read || number < first || number > last || !(String(number) == digits))
        return false;
    // Written only on a full match, so a failed call leaves the caller's index untouched.
    index = number - first;
    return true;
}

bool HudCallbacks::TextAfterSeparator(const String& message, String& text)
{
    const std::int32_t separator = message.FindChar(SEPARATOR);
    if (separator < 0)
        return false;
    // Only the first ':' splits, so "a:3:7" gives "3:7"; a message ending in its first ':' gives
    // an empty text and still succeeds.
    text = message.Mid(static_cast<std::uint32_t>(separator) + 1);
    return true;
}

bool HudCallbacks::NumberAfterSeparator(const String& message, std::int32_t& number)
{
    String text;
    if (!TextAfterSeparator(message, text))
        return false;
    number = text.ToInt();
    return true;
}

bool HudCallbacks::NotifyNumbered(const String& message, const char* prefix, std::int32_t first, std::int32_t last,
                                  const Delegate<void, std::int32_t>& delegate)
{
    std::int32_t index = 0;
    if (!MatchNumbered(message, prefix, first, last, index))
        return false;
    Notify(delegate, index);
    return true;
}

bool HudCallbacks::NotifyNumberAfter(const String& message, const char* prefix,
                                     const Delegate<void, std::int32_t>& delegate)
{
    if (!message.StartsWith(prefix))
        return false;
    std::int32_t number = 0;
    if (NumberAfterSeparator(message, number))
        Notify(delegate, number);
    return true;
}
