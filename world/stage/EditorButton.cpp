/*
 * Writes a button as a text value preceded by two hints, the callback and the button flag, both
 * passed at the same index.
 */
#include "world/stage/EditorButton.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHints.h"

namespace
{
constexpr std::uint8_t kEditorButtonHintIndex = 0;
// The flag that shows a value as a button.
constexpr std::int32_t kEditorButtonFlags = 2;
constexpr const char* kEditorButtonText = "Button is there -->";
} // namespace

void SerializeEditorButton(Serializer& serializer, const char* name, const SerializerHintCallback::Callback& callback)
{
    // Leaving before the hints, not just before the value, keeps a reading serializer from getting
    // hints for a value that does not follow.
    if (serializer.IsReading())
        return;
    SerializerHintCallback button(callback);
    PassHint(serializer, button, kEditorButtonHintIndex);
    SerializerHintFlags flags(kEditorButtonFlags);
    PassHint(serializer, flags, kEditorButtonHintIndex);
    String text(kEditorButtonText);
    serializer.Serialize(name, text);
}
