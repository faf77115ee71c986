#pragma once

#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/bases/ActionMiniGame.h"

#include <cstdint>

// The settings of the sample action minigame: how long its own state lasts and the points each side
// gets, per difficulty (0 easy, 1 normal, 2 hard). The play time differs per platform ("MiniGameInfo_pc"
// holds the pc's).
class SampleActionMiniGameInfo : public MiniGameInfo
{
public:
    static constexpr std::int32_t DIFFICULTIES = 3;

    void Serialize(Serializer& serializer) override;
    void SerializePlatform(Serializer& serializer, const char* sectionName) override;

    float playTime = 2.0f;
    std::int32_t points[2][DIFFICULTIES] = {{3, 3, 3}, {1, 1, 1}};
};

// A sample action minigame, test scaffolding: between READY UP and FINAL WIDESHOT its state "PLAY" lasts
// the settings' play time (showing the in-game tutorial's first text of the game) and then gives each
// side the settings' points for the game's difficulty. It
// answers the name it was created under, which is also its data folder.
//
//   MiniGame* game = MiniGameRegistry::Create("SampleAction01MiniGame");
class SampleActionMiniGame : public ActionMiniGame
{
public:
    static constexpr const char* PLAY_STATE = "PLAY";
    // Posted once the play time has passed.
    static const String PLAY_FINISHED;

    explicit SampleActionMiniGame(const char* name);

    const char* GetName() const override { return m_name; }

private:
    void PlayEnter();
    void PlayUpdate(float dt);
    void GivePoints();

    const char* m_name;
    float m_playedTime = 0.0f;
    bool m_finishPosted = false;
};
