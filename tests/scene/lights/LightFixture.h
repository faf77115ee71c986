#pragma once

#include "foundation/math/Color.h"
#include "foundation/math/Vector3.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/lights/Emitter.h"
#include "scene/lights/LightKind.h"
#include "scene/lights/LightManager.h"
#include "scene/materials/MaterialRegistry.h"
#include "tests/data/serialization/ReadFromXml.h"

#include "tests/scene/StartedSceneFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// A light kind that records the manager's calls into a shared log.
class RecordingLight final : public LightKind<Emitter>
{
public:
    explicit RecordingLight(std::vector<const RecordingLight*>& calls)
        : LightBase("recordingLight", "recordingLight", true), LightKind("Recording Light", true), m_calls(calls)
    {
    }

    bool Update(float) override
    {
        m_calls.push_back(this);
        return false;
    }
    void Collect() override { m_calls.push_back(this); }

private:
    std::vector<const RecordingLight*>& m_calls;
};

// Counts the registry's notifications while it lives.
class NotificationCounter
{
public:
    NotificationCounter() { MaterialRegistry::GetInstance()->AddListener(Listener()); }
    ~NotificationCounter() { MaterialRegistry::GetInstance()->RemoveListener(Listener()); }
    NotificationCounter(const NotificationCounter&) = delete;
    NotificationCounter& operator=(const NotificationCounter&) = delete;

    int count = 0;

private:
    void Count() { ++count; }
    MaterialRegistry::Listener Listener() { return MaterialRegistry::Listener(this, &NotificationCounter::Count); }
};

// Lights with a published cast manager, on the real clock (members of one name get GUIDs that differ
// by the time). Every test leaves no light manager behind: its lights and setups are gone when it ends.
class LightFixture : public StartedSceneFixture
{
protected:
    ~LightFixture() override
    {
        EXPECT_EQ(LightManager::FindInstance(), nullptr) << "a light or lighting setup outlived its test";
    }

    // Reads the object from data in the XML serializer's format: "<Root>...</Root>".
    static void Read(Object& object, const std::string& xml) { ReadFromXml(object, xml); }

    static Vector3 Vector3Of(const ShaderMaterial& material, const char* name)
    {
        Vector3 value(-1.0f, -1.0f, -1.0f);
        EXPECT_TRUE(material.GetVector3(name, value)) << name;
        return value;
    }

    static Color ColorOf(const ShaderMaterial& material, const char* name)
    {
        Color value(-1.0f, -1.0f, -1.0f, -1.0f);
        EXPECT_TRUE(material.GetColor(name, value)) << name;
        return value;
    }

    static std::int32_t ManagedLights()
    {
        const LightManager* manager = LightManager::FindInstance();
        return manager != nullptr ? manager->GetLightCount() : 0;
    }

    // The recorded calls with each hint folded into one line: "Hint <kind>: <its fields>".
    static std::vector<std::string> Fold(const std::vector<std::string>& calls)
    {
        std::vector<std::string> folded;
        for (std::size_t i = 0; i < calls.size(); ++i)
        {
            if (calls[i].rfind("Hint ", 0) != 0)
            {
                folded.push_back(calls[i]);
                continue;
            }
            std::string hint = "Hint " + calls[i + 1].substr(std::string("U32 Type=").size()) + ":";
            int depth = 1; // inside "AdditionalData"
            for (i += 3; depth > 0; ++i)
            {
                depth += calls[i].rfind("Begin ", 0) == 0 ? 1 : calls[i] == "End" ? -1 : 0;
                if (depth > 0)
                    hint += " " + calls[i];
            }
            --i;
            folded.push_back(hint);
        }
        return folded;
    }
};

inline std::ostream& operator<<(std::ostream& stream, const Color& c)
{
    return stream << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
