#pragma once

#include "data/serialization/Object.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"
#include "foundation/text/String.h"

#include <array>
#include <cstdint>

// Where the end-of-show screen stands its characters (four of the shown side, the moderator, the host
// Tamo, two money bags), the camera animation it plays, the seconds one page of credits scrolls and its
// light set-up, read from the data set "GameEndInfo" ("[CP]/Credits/GameEndInfo.xml"). Every pass of
// the fields sets the changed flag, which the end screen clears once it has placed everyone, so that
// the editor can move them while the screen runs. A "Light Setup" the file supplies is activated at once.
//
//   GameEndInfo* info = GameEndInfo::Load();   // owned by the caller, a member of the data set
//   if (info->changed) { place(info->characterPosition[0]); info->changed = false; }
//   GameEndInfo::Unload(info);
class GameEndInfo : public Object
{
public:
    OBJECT_CLASS_NAME(GameEndInfo)

    static constexpr std::int32_t CHARACTER_COUNT = 4;
    static constexpr std::int32_t SUITCASE_COUNT = 2;
    static constexpr const char* DATA_SET = "GameEndInfo";
    static constexpr const char* DATA_SET_FILE = "[CP]/Credits/GameEndInfo.xml";
    // The page time that replaces one of 0, less or not a number, which would divide by zero.
    static constexpr float FALLBACK_SCROLL_TIME = 0.1f;

    GameEndInfo();

    // A new object made a member of the data set, whose file is then read (the cast manager logs a
    // missing file, which leaves the defaults).
    static GameEndInfo* Load();
    // Removes the data set and deletes the object.
    static void Unload(GameEndInfo*& info);

    void Serialize(Serializer& serializer) override;

    std::array<Vector3, CHARACTER_COUNT> characterPosition{};
    std::array<Quaternion, CHARACTER_COUNT> characterRotation{};
    Vector3 hostPosition;
    Quaternion hostRotation;
    Vector3 tamoPosition;
    Quaternion tamoRotation;
    std::array<Vector3, SUITCASE_COUNT> suitcasePosition{};
    std::array<Quaternion, SUITCASE_COUNT> suitcaseRotation{};
    float scrollTime = 9.0f;
    String cameraAnimation = String("[CP]/Cameras/Intro_Cam_Game_01.gr2");
    // Kept and written with the settings; the end screen does not use them.
    float scaleLogos = 1.0f;
    float frameLogoX = 5.0f;
    float frameLogoY = 5.0f;
    float feedTimeStep = 3.0f;
    String lightSetup;
    bool changed = false;
};
