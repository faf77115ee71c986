#pragma once

#include "foundation/text/String.h"
#include "minigames/framework/minigame/MiniGameHost.h"

// A show of a test's own in place of the minigame manager, for a quiz system's host: the two players (as
// every host has) and the name of the minigame it plays; everything else answers as an empty show.
//
//   NamedHost host(first, second);
//   host.name = "HostedQuizMiniGame";
class NamedHost final : public MiniGameHost
{
public:
    NamedHost(Player& first, Player& second) : m_first(&first), m_second(&second) {}

    Player* GetPlayer(std::int32_t index) const override { return index == 0 ? m_first : index == 1 ? m_second : nullptr; }
    Player* GetOpponent(const Player* player) const override { return player == m_first ? m_second : m_first; }
    Player* GetActivePlayer() const override { return nullptr; }
    void SetActivePlayer(Player* /*player*/) override {}
    void SetBothPlayersActive() override {}
    void ClearActivePlayer() override {}
    Character* GetModerator() const override { return nullptr; }
    void SetModerator(Character* /*moderator*/) override {}
    std::int32_t GetMode() const override { return MODE_SHOW; }
    std::int32_t GetPlatform() const override { return PLATFORM_PC; }
    std::int32_t GetDifficulty() const override { return 1; }
    bool IsFirstPersonView() const override { return false; }
    const String& GetCurrentName() const override { return name; }
    const MiniGameDescription* FindDescription(const String& /*wanted*/) const override { return nullptr; }
    std::int32_t GetMiniGameId(const String& /*wanted*/) const override { return -1; }
    std::int32_t GetDescriptionCount() const override { return 0; }
    const MiniGameDescription* FindDescriptionById(std::int32_t /*id*/) const override { return nullptr; }
    Stage* SwitchStageFor(const String& /*name*/) override { return nullptr; }
    void RecordDecision(std::int32_t /*decision*/) override {}
    void ShowTutorialText(std::int32_t /*offset*/, bool /*inFront*/) override {}
    void ShowTutorialTexts(std::int32_t /*firstOffset*/, std::int32_t /*secondOffset*/, bool /*inFront*/) override {}
    void HideTutorial() override {}
    void SetHotspotSetThisFrame(bool /*set*/) override {}
    void SetHotspotSuspended(bool /*suspended*/) override {}

    String name{"HostedMiniGame"};

private:
    Player* m_first = nullptr;
    Player* m_second = nullptr;
};
