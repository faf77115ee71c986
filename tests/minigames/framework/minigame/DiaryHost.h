/*
 * Answers a host's questions from fields that a test fills and writes the requests for players,
 * decisions and tutorial texts into one diary, in call order. The active player is both stored and
 * written down, so a test can check the present state as well as the steps that led to it. Lookups
 * by name and by id search the same vector of descriptions and return pointers into it, which
 * changing that vector can invalidate. The players and the moderator are borrowed and must outlive
 * the host.
 */
#pragma once

#include "foundation/text/String.h"
#include "minigames/framework/MiniGameDescription.h"
#include "minigames/framework/minigame/MiniGameHost.h"

#include <string>
#include <vector>

// A show of a test's own in place of the minigame manager, for a quiz system's host: the two players (as
// every host has) and the moderator it is given, the difficulty, current name and descriptions a test
// sets, and a diary of what is asked of the show.
class DiaryHost final : public MiniGameHost
{
public:
    DiaryHost(Player& first, Player& second, Character* moderator = nullptr) : m_first(&first), m_second(&second), m_moderator(moderator) {}

    // Indices other than 0 and 1 give null.
    Player* GetPlayer(std::int32_t index) const override { return index == 0 ? m_first : index == 1 ? m_second : nullptr; }
    // Whatever is not the first player, null included, gets the first player as its opponent.
    Player* GetOpponent(const Player* player) const override { return player == m_first ? m_second : m_first; }
    // Null stands both for "both active" and for "none active"; the diary tells the two apart.
    Player* GetActivePlayer() const override { return m_active; }
    void SetActivePlayer(Player* player) override
    {
        m_active = player;
        // Null leaves the same entry as ClearActivePlayer, and a player other than the first is
        // written as "active 2".
        diary.push_back(player == nullptr ? "clear active" : player == m_first ? "active 1" : "active 2");
    }
    void SetBothPlayersActive() override
    {
        m_active = nullptr;
        diary.push_back("both active");
    }
    void ClearActivePlayer() override
    {
        m_active = nullptr;
        diary.push_back("clear active");
    }
    Character* GetModerator() const override { return m_moderator; }
    // Replaces the moderator without a diary entry.
    void SetModerator(Character* moderator) override { m_moderator = moderator; }
    std::int32_t GetMode() const override { return MODE_SHOW; }
    std::int32_t GetPlatform() const override { return PLATFORM_PC; }
    std::int32_t GetDifficulty() const override { return difficulty; }
    bool IsFirstPersonView() const override { return false; }
    const String& GetCurrentName() const override { return name; }
    // With duplicate names the first description wins; null when none matches.
    const MiniGameDescription* FindDescription(const String& wanted) const override
    {
        for (const MiniGameDescription& description : descriptions)
            if (description.name == wanted)
                return &description;
        return nullptr;
    }
    // -1 means that no description has the name.
    std::int32_t GetMiniGameId(const String& wanted) const override
    {
        const MiniGameDescription* description = FindDescription(wanted);
        return description != nullptr ? description->id : -1;
    }
    std::int32_t GetDescriptionCount() const override { return static_cast<std::int32_t>(descriptions.size()); }
    const MiniGameDescription* FindDescriptionById(std::int32_t id) const override
    {
        for (const MiniGameDescription& description : descriptions)
            if (description.id == id)
                return &description;
        return nullptr;
    }
    Stage* SwitchStageFor(const String& /*name*/) override { return nullptr; }
    void RecordDecision(std::int32_t decision) override { diary.push_back("decision " + std::to_string(decision)); }
    // The inFront flag is dropped, so a diary check covers the offset alone.
    void ShowTutorialText(std::int32_t offset, bool /*inFront*/) override { diary.push_back("tutorial " + std::to_string(offset)); }
    void ShowTutorialTexts(std::int32_t firstOffset, std::int32_t secondOffset, bool /*inFront*/) override
    {
        // One entry for the pair: offsets 3 and 4 give "tutorials 3 4", distinct from two single
        // "tutorial" entries.
        diary.push_back("tutorials " + std::to_string(firstOffset) + " " + std::to_string(secondOffset));
    }
    void HideTutorial() override { diary.push_back("hide tutorial"); }
    // Hotspot requests leave no trace in the diary.
    void SetHotspotSetThisFrame(bool /*set*/) override {}
    void SetHotspotSuspended(bool /*suspended*/) override {}

    std::int32_t difficulty = 1;
    String name{"HostedMiniGame"};
    std::vector<MiniGameDescription> descriptions;
    std::vector<std::string> diary;

private:
    Player* m_first = nullptr;
    Player* m_second = nullptr;
    Character* m_moderator = nullptr;
    Player* m_active = nullptr;
};
