#pragma once

#include "foundation/core/AsyncCaller.h"
#include "foundation/core/Timer.h"
#include "foundation/text/CharacterIdTable.h"
#include "foundation/text/Text.h"
#include "ui/menu/MainMenuScreen.h"

#include <memory>

class UiCharacter;

// Screen 4 of the main menu: every member of the name screen's teams, one after the other, picks a
// character on the stage (with the pointer through the menu, or with the movie's buttons) and one of its
// three outfits; the same character and outfit may serve several members. A changed outfit is built on
// the screen's outfit loader while the character is hidden and input is off, and replaces it once
// complete. Playing as the host (slot 0) is asked for by a popup; the member then takes the host's first
// name (the team too, for a team's first member) and the host cannot be chosen again until that choice
// is undone by Back. After each confirmation the menu waits 3.2 s, then shows the next member, starts
// the show or team game (once the queued voice-overs have finished) or, in practice, opens the minigame
// screen. The moderator and the characters comment the choices. Outside practice the choices are kept
// in the profile, and the time until the first confirmation of a visit is added to its statistics.
//
// Everything runs on the main thread except the outfit loader's build of the new character.
class CharacterSelectionScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/CharacterSelection.swf";
    static constexpr const char* TIME_STATISTIC = "secondsPlayerSpentOutfitSelection";
    static constexpr const char* HOST_FIRST_NAME = CharacterIdTable::ORVAND;
    static constexpr float CONFIRM_DELAY = 3.2f;
    static constexpr float CHARACTER_VOICE_DELAY = 0.3f;
    static constexpr std::int32_t OUTFIT_COUNT = 3;
    // The steps of an outfit change, one per update.
    enum OutfitState : std::int32_t
    {
        OUTFIT_START = 0,
        OUTFIT_LOADING = 1,
        OUTFIT_LOADED = 2,
        OUTFIT_FINISHING = 3,
        OUTFIT_IDLE = 4,
    };

    CharacterSelectionScreen(MenuHost& owner, MenuScreenId id);
    // Waits for an outfit build that still runs.
    ~CharacterSelectionScreen() override;

    // The team names and teams of the name screen (not owned).
    void SetTeams(Text* firstName, Text* secondName, const Team* first, const Team* second)
    {
        m_firstName = firstName;
        m_secondName = secondName;
        m_first = first;
        m_second = second;
    }
    const Team* GetTeam(std::int32_t team) const { return team == 0 ? m_first : m_second; }
    Text* GetTeamName(std::int32_t team) const { return team == 0 ? m_firstName : m_secondName; }
    // The member whose character is chosen: a position over team 0, then team 1; the number of members
    // confirmed so far.
    void SetCurrentMember(std::int32_t member) { m_currentMember = member; }
    std::int32_t GetCurrentMember() const { return m_currentMember; }
    std::int32_t GetOutfitState() const { return m_outfitState; }
    // Undoes the choices of the members confirmed so far (a host choice with its names) and forgets the
    // teams, for the way back to the main screen.
    void Reset();
    // Pointer input in the 1280 x 720 space: the hover light follows the character under the pointer;
    // a click chooses it for the current member.
    void HoverCharacterAt(float x, float y);
    void ClickCharacter(float x, float y);

    using MainMenuScreen::Update;
    void Update(float dt) override;
    void OnBack() override;

protected:
    void Activate() override;
    bool HandleScreenCallback(const String& name) override;

private:
    std::int32_t TotalMembers() const;
    std::int32_t TeamOf(std::int32_t position) const;
    // The position's index within its team, and the member there (null outside the teams).
    std::int32_t IndexInTeam(std::int32_t position) const;
    TeamMember* MemberAt(std::int32_t position) const;
    bool IsTeamGame() const;
    // Two sides of people (a team game, or practice against a human): the movie shows both teams with
    // their names and pictures and whose turn it is.
    bool ShowsTeams() const;
    bool IsPractice() const;

    // "teamName1" and "teamName2": the names of both teams' first members.
    void WriteTeamNames();
    void ShowCurrentMember();
    void DisplayMember(std::int32_t position, bool outfitTrigger);
    void WriteAvailableOutfits(std::int32_t slot);
    void OnActiveOutfit();
    void OnCharacterVoice(const String& slot);
    void Confirm();
    void OnConfirmDelayEnd(const String& event);
    void ChooseHost();
    void UndoHostChoice(std::int32_t position);
    // The team's name and its "teamName%d" in the movie.
    void RenameTeam(std::int32_t team, const Text& name);
    // The slot for the member at the position, the later members of its team and, for team 0, every
    // member of team 1.
    void MoveFollowers(std::int32_t position, std::int32_t slot, bool includingMember);
    void StoreChoices() const;
    void StoreChoice(std::int32_t position) const;
    void SetTeamPicture(std::int32_t position);
    void SetAllTeamPictures();
    void ClearTeamPicture(std::int32_t position);
    void WritePicture(std::int32_t position, std::int32_t picture);
    void BookTimeSpent();

    void UpdateOutfit();
    void StartOutfitBuild();
    void FinishOutfitBuild();
    // On the outfit loader.
    void BuildOutfit(void*);

    Text* m_firstName = nullptr;
    Text* m_secondName = nullptr;
    const Team* m_first = nullptr;
    const Team* m_second = nullptr;
    std::int32_t m_currentMember = 0;
    Text m_savedPlayerName;
    bool m_suppressButtonSound = true;
    bool m_popupOpen = true;
    std::int32_t m_shownSlot = 0;
    AsyncCaller m_outfitLoader;
    std::int32_t m_outfitState = OUTFIT_IDLE;
    bool m_whoChoosesPlayed = false;
    bool m_suppressCharacterVoice = true;
    Timer m_confirmTimer;
    Timer m_characterVoiceTimer;
    bool m_countingTime = false;
    float m_secondsOnScreen = 0.0f;
    // The outfit being built: its slot, character id and outfit (set before the build starts), and the
    // character the loader built (read once the loader is idle).
    std::int32_t m_buildSlot = 0;
    String m_buildId;
    std::int32_t m_buildOutfit = 0;
    std::unique_ptr<UiCharacter> m_built;
};
