#pragma once

#include "data/serialization/SerializerHint.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <map>

// A choice list: entries from a key to the text an editor shows, serialised in key order.
class SerializerHintCombobox final : public SerializerHint
{
public:
    OBJECT_CLASS_NAME(SerializerHintCombobox)

    SerializerHintCombobox() : SerializerHint(SerializerHintKind::Combobox) {}

    // An existing key gets the new text.
    void AddEntry(const String& key, const String& text) { m_entries[key] = text; }
    // The text is the value in decimal.
    void AddEntry(const String& key, int value);

    std::uint32_t GetEntryCount() const { return static_cast<std::uint32_t>(m_entries.size()); }
    // A copy of the key's text; empty when the key is absent.
    String GetEntry(const String& key) const;
    void Clear() { m_entries.clear(); }

    // The decimal integer at the start of a text; 0 when it holds none.
    static std::int32_t ToInt(const String& text);

protected:
    void SerializeAdditionalData(Serializer& serializer) override;

private:
    std::map<String, String> m_entries;
};
