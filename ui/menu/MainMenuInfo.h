#pragma once

#include "data/serialization/Object.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"

#include <array>
#include <cstdint>

// Where the main menu's stage places its seven character models and the selection light, read from the
// data set "MainMenuState/Info" ("[CP]/Utils/MainMenuInfo.xml"). Values the file does not give keep
// their defaults: every character at the origin, unrotated, and the light at the origin.
//
//   MainMenuInfo info;
//   info.Load();
//   const Vector3& first = info.GetCharacterPosition(0);
class MainMenuInfo : public Object
{
public:
    OBJECT_CLASS_NAME(MainMenuInfo)

    static constexpr std::int32_t CHARACTER_COUNT = 7;
    static constexpr const char* OBJECT_NAME = "MainMenu Info";
    static constexpr const char* DATA_SET = "MainMenuState/Info";
    static constexpr const char* DATA_SET_FILE = "[CP]/Utils/MainMenuInfo.xml";

    MainMenuInfo();

    // Makes this object a member of the data set and reads the data set's file. False (logged) when the
    // file cannot be read; the values stay as they were then.
    bool Load();
    // Removes the data set; the values stay.
    static void Unload();

    void Serialize(Serializer& serializer) override;

    // Slots 0 to 6 only.
    const Vector3& GetCharacterPosition(std::int32_t slot) const;
    const Quaternion& GetCharacterRotation(std::int32_t slot) const;
    const Vector3& GetSelectionLightPosition() const { return m_selectionLight; }
    // Whether a Serialize has run.
    bool IsLoaded() const { return m_loaded; }

private:
    std::array<Vector3, CHARACTER_COUNT> m_positions{};
    std::array<Quaternion, CHARACTER_COUNT> m_rotations{};
    Vector3 m_selectionLight;
    bool m_loaded = false;
};
