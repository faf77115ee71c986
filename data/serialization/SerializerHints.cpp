/*
 * Registers the value-carrying hints with the object factory and names the entries their fields
 * are stored under.
 */
#include "data/serialization/SerializerHints.h"

#include "data/files/FileSystem.h"
#include "data/serialization/Factory.h"
#include "data/serialization/Serializer.h"

FACTORY_REGISTER(Object, SerializerHintRange);
FACTORY_REGISTER(Object, SerializerHintFilename);
FACTORY_REGISTER(Object, SerializerHintToolTip);
FACTORY_REGISTER(Object, SerializerHintFlags);
FACTORY_REGISTER(Object, SerializerHintObjectLink);

void SerializerHintRange::SerializeAdditionalData(Serializer& serializer)
{
    // The names are part of the stored format: after a rename, an XML reader no longer finds the
    // entry in older files, and the field keeps its default.
    serializer.Serialize("Min", m_minimum);
    serializer.Serialize("Max", m_maximum);
}

void SerializerHintFilename::SerializeAdditionalData(Serializer& serializer)
{
    serializer.Serialize("Shortcut", m_shortcut);
    serializer.Serialize("ShortcutPath", m_shortcutPath);
    serializer.Serialize("Filter", m_filter);
    serializer.Serialize("StartupPath", m_startupPath);
}

SerializerHintFilename ContentFileHint(const String& filter)
{
    // Without a file system the hint is still built, with "[CP]/" as its shortcut and an empty
    // folder, so callers need no check of their own.
    FileSystem* fileSystem = FileSystem::GetInstance();
    return SerializerHintFilename("[CP]/", fileSystem != nullptr ? fileSystem->ResolvePath("[CP]") : String(), filter,
                                  String());
}

void SerializerHintToolTip::SerializeAdditionalData(Serializer& serializer)
{
    serializer.Serialize("Tooltip", m_tooltip);
}

void SerializerHintFlags::SerializeAdditionalData(Serializer& serializer)
{
    serializer.Serialize("flags", m_flags);
}

void SerializerHintObjectLink::SerializeAdditionalData(Serializer& serializer)
{
    serializer.Serialize("types", m_types);
}
