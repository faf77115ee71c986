/*
 * Turns serialization into plain lines of text, so that a test can compare what an object writes
 * with a list of strings. The object's Serialize runs on the recorder, whose typed overloads go
 * through Record: it adds one line to the call list and reports no change. Hints come in through
 * Hint and write their own fields into the same list. Declarations then reads that list and
 * returns a shorter one, for tests that care about fields and hint values rather than about how
 * hints are nested.
 */
#pragma once

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHint.h"

#include <string>
#include <vector>

// A writing serializer that records each call as a line, for example "S32 x=7" or "Begin A". While it
// lives, hint passing is on, so that the hints an object describes reach it.
class RecordingSerializer final : public Serializer
{
public:
    // SetHintPassing(true) hands back the setting it replaces, which is kept for the destructor.
    // Recorders whose lives overlap have to end in the reverse order of their start, or an older
    // setting comes back too early.
    explicit RecordingSerializer(std::int32_t flags = 0)
        : Serializer(DIRECTION_FROM_OBJECT, flags), m_hintPassing(SetHintPassing(true))
    {
    }
    ~RecordingSerializer() override { SetHintPassing(m_hintPassing); }

    // Lines in the order of the calls. Nothing here clears them, so a recorder used for two
    // objects holds the lines of both.
    std::vector<std::string> calls;

    // The calls with each hint folded into lines "hint <value>" (its kind and section left out), in the
    // way a settings class's declarations read: "hint Tooltip=Speed", "F32 Speed=1.000000".
    std::vector<std::string> Declarations() const
    {
        // For "Hint 0", "U32 Type=3", "Begin AdditionalData", "String Tooltip=Speed", "End" the
        // result is the single line "hint Tooltip=Speed".
        std::vector<std::string> lines;
        bool inHint = false;
        for (const std::string& call : calls)
        {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a prefix test.
            if (call.rfind("Hint ", 0) == 0 || call.rfind("U32 Type=", 0) == 0)
                continue;
            // The flag goes on at "Begin AdditionalData" and off at the next "End", and neither
            // line is kept. An "End" met while the flag is off belongs to an ordinary section and
            // is copied as it is.
            if (call == "Begin AdditionalData" || (inHint && call == "End"))
                inHint = !inHint;
            else if (inHint)
                lines.push_back("hint " + call.substr(call.find(' ') + 1));
            else
                lines.push_back(call);
        }
        return lines;
    }

    void BeginSection(const char* name) override { calls.push_back(std::string("Begin ") + name); }
    bool EndSection() override
    {
        calls.push_back("End");
        return false;
    }
    bool Serialize(const char* name, ObjectLinkBase& value) override { return Record("Link", name, value.guid.ToString().GetCString()); }
    bool Serialize(const char* name, Guid& value) override { return Record("Guid", name, value.ToString().GetCString()); }
    // The math types are recorded without their value: a line such as "Recti box=" shows that the
    // field was visited, not what it held.
    bool Serialize(const char* name, Recti&) override { return Record("Recti", name, ""); }
    bool Serialize(const char* name, Rectf&) override { return Record("Rectf", name, ""); }
    bool Serialize(const char* name, Color&) override { return Record("Color", name, ""); }
    bool Serialize(const char* name, Quaternion&) override { return Record("Quaternion", name, ""); }
    bool Serialize(const char* name, Vector4i&) override { return Record("Vector4i", name, ""); }
    bool Serialize(const char* name, Vector3i&) override { return Record("Vector3i", name, ""); }
    bool Serialize(const char* name, Vector2i&) override { return Record("Vector2i", name, ""); }
    bool Serialize(const char* name, Vector4&) override { return Record("Vector4", name, ""); }
    bool Serialize(const char* name, Vector3&) override { return Record("Vector3", name, ""); }
    bool Serialize(const char* name, Vector2&) override { return Record("Vector2", name, ""); }
    bool Serialize(const char* name, String& value) override { return Record("String", name, value.GetCString()); }
    bool Serialize(const char* name, double& value) override { return Record("F64", name, std::to_string(value)); }
    bool Serialize(const char* name, std::int64_t& value) override { return Record("S64", name, std::to_string(value)); }
    bool Serialize(const char* name, std::uint64_t& value) override { return Record("U64", name, std::to_string(value)); }
    bool Serialize(const char* name, float& value) override { return Record("F32", name, String(value).GetCString()); }
    bool Serialize(const char* name, std::int32_t& value) override { return Record("S32", name, std::to_string(value)); }
    bool Serialize(const char* name, std::uint32_t& value) override { return Record("U32", name, std::to_string(value)); }
    bool Serialize(const char* name, std::int16_t& value) override { return Record("S16", name, std::to_string(value)); }
    bool Serialize(const char* name, std::uint16_t& value) override { return Record("U16", name, std::to_string(value)); }
    // std::to_string takes the 8-bit types as int, so 250 is recorded as "250" and not as a
    // character.
    bool Serialize(const char* name, std::int8_t& value) override { return Record("S8", name, std::to_string(value)); }
    bool Serialize(const char* name, std::uint8_t& value) override { return Record("U8", name, std::to_string(value)); }
    bool Serialize(const char* name, bool& value) override { return Record("Bool", name, value ? "1" : "0"); }
    bool SerializeBlob(const char* name, std::uint8_t*&, std::uint32_t& size) override { return Record("Blob", name, std::to_string(size)); }
    // The count comes back unchanged, so a caller that loops over the result visits as many
    // entries as it announced.
    std::uint32_t BeginContainer(const char* name, std::uint32_t count, std::int32_t kind) override
    {
        calls.push_back(std::string("Container ") + name + " " + std::to_string(count) + " " + std::to_string(kind));
        return count;
    }
    bool EndContainer() override
    {
        calls.push_back("EndContainer");
        return false;
    }
    // A hint is recorded with its index, then its own fields.
    void Hint(SerializerHint& hint, std::uint8_t index) override
    {
        calls.push_back("Hint " + std::to_string(index));
        // The hint writes into this same recorder, so its type and fields follow the "Hint" line
        // directly.
        hint.Serialize(*this);
    }

private:
    // The setting of hint passing before this serializer.
    bool m_hintPassing;

    // The result is false because writing leaves the field as it was. The name is appended to a
    // std::string and so must not be null.
    bool Record(const char* type, const char* name, const std::string& value)
    {
        calls.push_back(std::string(type) + " " + name + "=" + value);
        return false;
    }
};
