#pragma once

#include "data/serialization/SerializerHint.h"
#include "foundation/text/String.h"

#include <cstdint>

// The hints that only carry values: a numeric range, a file field, a tooltip, a flag word and the class a
// link must point to. Each serialises its fields in the order of its constructor's arguments.

class SerializerHintRange final : public SerializerHint
{
public:
    OBJECT_CLASS_NAME(SerializerHintRange)

    SerializerHintRange() : SerializerHint(SerializerHintKind::Range) {}
    SerializerHintRange(float minimum, float maximum)
        : SerializerHint(SerializerHintKind::Range), m_minimum(minimum), m_maximum(maximum)
    {
    }

    float GetMinimum() const { return m_minimum; }
    float GetMaximum() const { return m_maximum; }

protected:
    void SerializeAdditionalData(Serializer& serializer) override;

private:
    float m_minimum = 0.0f;
    float m_maximum = 0.0f;
};

class SerializerHintFilename final : public SerializerHint
{
public:
    OBJECT_CLASS_NAME(SerializerHintFilename)

    SerializerHintFilename() : SerializerHint(SerializerHintKind::Filename) {}
    // shortcut: a path shortcut such as "[CP]/"; shortcutPath: the folder it resolves to.
    SerializerHintFilename(const String& shortcut, const String& shortcutPath, const String& filter,
                           const String& startupPath)
        : SerializerHint(SerializerHintKind::Filename), m_shortcut(shortcut), m_shortcutPath(shortcutPath),
          m_filter(filter), m_startupPath(startupPath)
    {
    }

    const String& GetShortcut() const { return m_shortcut; }
    const String& GetShortcutPath() const { return m_shortcutPath; }
    const String& GetFilter() const { return m_filter; }
    const String& GetStartupPath() const { return m_startupPath; }

protected:
    void SerializeAdditionalData(Serializer& serializer) override;

private:
    String m_shortcut;
    String m_shortcutPath;
    String m_filter;
    String m_startupPath;
};

// The hint of a file field that browses the content folder: the shortcut "[CP]/", the folder it resolves
// to (empty while there is no file system) and the filter; no start-up path.
SerializerHintFilename ContentFileHint(const String& filter);

class SerializerHintToolTip final : public SerializerHint
{
public:
    OBJECT_CLASS_NAME(SerializerHintToolTip)

    SerializerHintToolTip() : SerializerHint(SerializerHintKind::ToolTip) {}
    explicit SerializerHintToolTip(const String& tooltip) : SerializerHint(SerializerHintKind::ToolTip), m_tooltip(tooltip) {}

    const String& GetTooltip() const { return m_tooltip; }

protected:
    void SerializeAdditionalData(Serializer& serializer) override;

private:
    String m_tooltip;
};

class SerializerHintFlags final : public SerializerHint
{
public:
    OBJECT_CLASS_NAME(SerializerHintFlags)

    SerializerHintFlags() : SerializerHint(SerializerHintKind::Flags) {}
    explicit SerializerHintFlags(std::int32_t flags) : SerializerHint(SerializerHintKind::Flags), m_flags(flags) {}

    std::int32_t GetFlags() const { return m_flags; }

protected:
    void SerializeAdditionalData(Serializer& serializer) override;

private:
    std::int32_t m_flags = 0;
};

class SerializerHintObjectLink final : public SerializerHint
{
public:
    OBJECT_CLASS_NAME(SerializerHintObjectLink)

    SerializerHintObjectLink() : SerializerHint(SerializerHintKind::ObjectLink) {}
    // types: the class name the link's target must have.
    explicit SerializerHintObjectLink(const String& types) : SerializerHint(SerializerHintKind::ObjectLink), m_types(types) {}

    const String& GetTypes() const { return m_types; }

protected:
    void SerializeAdditionalData(Serializer& serializer) override;

private:
    String m_types;
};
