#include "data/serialization/SerializerHintCombobox.h"

#include "data/serialization/Factory.h"
#include "data/serialization/Serializer.h"

FACTORY_REGISTER(Object, SerializerHintCombobox);

void SerializerHintCombobox::AddEntry(const String& key, int value)
{
    m_entries[key] = String::Format("%d", value);
}

String SerializerHintCombobox::GetEntry(const String& key) const
{
    // Keys come from editors and stored files; copying the text of an absent key would read through the
    // map's end.
    const auto found = m_entries.find(key);
    return found != m_entries.end() ? found->second : String();
}

std::int32_t SerializerHintCombobox::ToInt(const String& text)
{
    bool ok = false;
    return text.ToIntChecked(ok);
}

void SerializerHintCombobox::SerializeAdditionalData(Serializer& serializer)
{
    serializer.SerializeStringMap("Entries", m_entries);
}
