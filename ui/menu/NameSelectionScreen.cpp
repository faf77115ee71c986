/*
 * Builds two teams and walks through their members one at a time, taking a name from the movie for
 * each. m_currentPlayer is the single position that drives this: it counts over team 0 and then
 * team 1, a confirm moves it forward, back moves it down, and reaching the total finishes the
 * screen. Callbacks and OnBack mostly set flags, and Update does the movie work for them on a
 * later frame. The teams hold plain pointers into m_members, which owns the members, and other
 * screens borrow both teams and their names.
 */
#include "ui/menu/NameSelectionScreen.h"

#include "foundation/diagnostics/Log.h"
#include "ui/base/HotspotManager.h"
#include "ui/game/UiSaveData.h"
#include "ui/menu/CharacterSelectionScreen.h"
#include "ui/menu/MenuHost.h"
#include "ui/menu/NamesTable.h"
#include "ui/menu/MenuStage.h"
#include "ui/menu/TeamSelectionScreen.h"

#include <vector>

namespace
{
// These strings are shared with the movie as callback, variable, array and method names, so a
// change here needs the same change there.
constexpr const char* CONFIRM_NAME = "TriggerConfirmName";
constexpr const char* LETTER_CHANGED = "LetterChanged";
constexpr const char* NAME_SELECTION_SCREEN_CONFIRM_SOUND = "sfx_confirm";
constexpr const char* NAME_SELECTION_SCREEN_PLAYER_NAME = "playerName";
constexpr const char* NAME_SELECTION_SCREEN_TEAM_NAME = "teamName";
constexpr const char* CURRENT_NAME = "currentName";
constexpr const char* CURRENT_LETTER = "currentCharacter";
constexpr const char* CURRENT_LETTER_INDEX = "currentCharactersIndex";
constexpr const char* CURRENT_NAME_INDEX = "currentNamesIndex";
constexpr const char* LETTERS = "characters";
constexpr const char* NAMES = "names";
constexpr const char* CLEAR_NAMES = "clearNames";
constexpr const char* RESET_NAME = "resetName";
constexpr const char* UPDATE_LETTERS = "updateCharacters";
constexpr const char* SECOND_PLAYER_SUFFIX = " 2";
// A default name is the base name followed by a blank and a digit.
constexpr std::uint32_t DEFAULT_NAME_SUFFIX_LENGTH = 2;
constexpr std::uint32_t LETTER_LENGTH = 1;
// These follow the slot numbering of MenuStage, where slot 0 is TAMO_SLOT.
constexpr std::int32_t HOST_SLOT = 0;
constexpr std::int32_t NAME_SELECTION_SCREEN_FIRST_PLAYER_SLOT = 1;
} // namespace

void NameSelectionScreen::AddTeamMember(std::int32_t team, const Text& name, std::int32_t slot, std::int32_t outfit)
{
    // Each member has its own allocation, so the pointers in the teams stay valid when m_members
    // grows and moves its elements.
    m_members.push_back(std::make_unique<TeamMember>(TeamMember{name, slot, outfit}));
    m_teams[static_cast<std::size_t>(team)].push_back(m_members.back().get());
    ++m_currentPlayer;
}

void NameSelectionScreen::Reset()
{
    m_showPlayerNextFrame = false;
    m_letterChanged = false;
    ClearTeams();
}

// The teams are emptied before the members they point to are deleted. The base name and the
// player-name list stay, as they do not depend on the team sizes.
void NameSelectionScreen::ClearTeams()
{
    for (Text& name : m_teamNames)
        name.Clear();
    for (Team& team : m_teams)
        team.clear();
    m_members.clear();
    m_currentPlayer = 0;
}

void NameSelectionScreen::HandTeamsTo(CharacterSelectionScreen& screen)
{
    // The team screen's movie may answer 0 players for either team (see ShowCurrentPlayer): an empty team
    // has no first member to name it, team 0 no more than team 1, so its name stays as it is.
    for (std::size_t team = 0; team < m_teams.size(); ++team)
        if (!m_teams[team].empty())
            m_teamNames[team] = m_teams[team].front()->name;
    // The position is left one past the last member, as if all had been named. With three members
    // it becomes 3, and coming back here Activate lowers it to 2, the last one.
    m_currentPlayer = TotalMembers();
    screen.SetTeams(&m_teamNames[0], &m_teamNames[1], &m_teams[0], &m_teams[1]);
    screen.SetCurrentMember(m_currentPlayer);
}

void NameSelectionScreen::Activate()
{
    const std::int32_t mode = GetGameMode();
    SetBool(SHOW_MODE_VARIABLE, mode != MODE_TEAM);
    CallMethod(INIT_METHOD);
    const bool first = UiSaveData::Current().IsInUseWithoutShowTeamMode();
    if (!m_teams[0].empty())
    {
        // Back from the character screen: the last member is named again.
        if (m_currentPlayer > 0)
            --m_currentPlayer;
    }
    else
        CreateTeams();
    // Runs after CreateTeams because it needs both the members and the player-name list. Practice
    // is left out since Finish stores no names for it; its members keep the names they already
    // have.
    if (mode != MODE_PRACTICE && !first)
        TakeStoredNames();
    ShowCurrentPlayer();
    ResetHotspot();
    SetReady(true);
}

void NameSelectionScreen::CreateTeams()
{
    const std::vector<Text> teamNames = GetOwner().GetNames().GetDefaultTeamNames();
    for (std::size_t team = 0; team < m_teamNames.size() && team < teamNames.size(); ++team)
        m_teamNames[team] = teamNames[team];
    // Every member of both teams starts on the same slot: the host's when players may pick him,
    // otherwise the first player's.
    const std::int32_t slot = GetOwner().GetStage().IsTamoSelectable() ? HOST_SLOT : NAME_SELECTION_SCREEN_FIRST_PLAYER_SLOT;
    const auto& sizes = *static_cast<const TeamSelectionScreen*>(GetParent());
    // Team 0 comes first because its first default name supplies the base name that the second
    // practice player's name is built from.
    CreateMembers(sizes.GetTeamSize(0), 0, slot);
    CreateMembers(sizes.GetTeamSize(1), 1, slot);
    if (m_playerNames.empty())
        m_playerNames = GetOwner().GetNames().GetPlayerNames();
    SetVisible(true);
}

void NameSelectionScreen::CreateMembers(std::uint32_t count, std::int32_t team, std::int32_t slot)
{
    const bool secondPlayer = team == 1 && GetGameMode() == MODE_PRACTICE;
    const std::vector<Text> defaults = GetOwner().GetNames().GetDefaultPlayerNames(static_cast<std::int32_t>(count));
    Team& members = m_teams[static_cast<std::size_t>(team)];
    for (std::uint32_t index = 0; index < count; ++index)
    {
        Text name = defaults[index];
        // In practice, team 1 is named after the base name instead of the defaults, which are
        // numbered per team and would repeat team 0's name. With the base "Player" the result is
        // "Player 2".
        if (secondPlayer)
        {
            name = m_baseName;
            name.Append(Text(SECOND_PLAYER_SUFFIX).GetWideCString());
        }
        m_members.push_back(std::make_unique<TeamMember>(TeamMember{name, slot, 0}));
        members.push_back(m_members.back().get());
        const std::int32_t length = name.GetLength();
        // Taken once, from the first name long enough to have a suffix: "Player 1" has 8
        // characters, so the left 6 give "Player". ShowCurrentPlayer uses it to tell default names
        // from chosen ones.
        if (m_baseName.IsEmpty() && length > static_cast<std::int32_t>(DEFAULT_NAME_SUFFIX_LENGTH))
            m_baseName = name.Left(static_cast<std::uint32_t>(length) - DEFAULT_NAME_SUFFIX_LENGTH);
    }
}

void NameSelectionScreen::TakeStoredNames()
{
    const UiSaveData& save = UiSaveData::Current();
    const std::int32_t mode = GetGameMode();
    const std::int32_t teams = mode == MODE_TEAM ? TEAM_COUNT : 1;
    for (std::int32_t team = 0; team < teams; ++team)
    {
        // Team 1 keeps its name under the team game's entries.
        const std::int32_t nameMode = team == 0 ? mode : MODE_TEAM;
        // A team has no stored name of its own: it takes the stored name of its first member,
        // entry 0.
        m_teamNames[static_cast<std::size_t>(team)] = StoredName(save.GetPlayerNameIndex(nameMode, team, 0));
        const Team& members = m_teams[static_cast<std::size_t>(team)];
        for (std::size_t member = 0; member < members.size(); ++member)
            members[member]->name = StoredName(save.GetPlayerNameIndex(mode, team, static_cast<std::int32_t>(member)));
    }
}

Text NameSelectionScreen::StoredName(std::int32_t index) const
{
    const auto count = static_cast<std::int64_t>(m_playerNames.size());
    // A names table without player names (a damaged sheet, reported when it was read) must not stop the
    // menu with a division by zero: the member keeps an empty name.
    if (count == 0)
    {
        Log("NameSelectionScreen: no player names to take the stored name %d from", index);
        return Text();
    }
    // The remainder of a negative index is negative in C++, so the count is added and the
    // remainder taken again. With 50 names, index 52 gives 2 and index -1 gives 49.
    const std::int64_t wrapped = ((static_cast<std::int64_t>(index) % count) + count) % count;
    return m_playerNames[static_cast<std::size_t>(wrapped)];
}

std::int32_t NameSelectionScreen::TotalMembers() const
{
    return static_cast<std::int32_t>(m_teams[0].size() + m_teams[1].size());
}

std::int32_t NameSelectionScreen::TeamOf(std::int32_t position) const
{
    // Any position past team 0 answers 1, even one beyond both teams, so MemberAt checks the range
    // before it asks.
    return position < static_cast<std::int32_t>(m_teams[0].size()) ? 0 : 1;
}

TeamMember* NameSelectionScreen::MemberAt(std::int32_t position) const
{
    if (position < 0 || position >= TotalMembers())
        return nullptr;
    const std::int32_t team = TeamOf(position);
    // With teams of 2 and 3, position 3 is in team 1 at 3 - 2 = 1, its second member.
    const std::int32_t member = team == 0 ? position : position - static_cast<std::int32_t>(m_teams[0].size());
    return m_teams[static_cast<std::size_t>(team)][static_cast<std::size_t>(member)];
}

std::int32_t NameSelectionScreen::NameIndex(const Text& name) const
{
    for (std::size_t index = 0; index < m_playerNames.size(); ++index)
        if (m_playerNames[index] == name)
            return static_cast<std::int32_t>(index);
    // The same answer as for the first name in the list, so callers cannot tell an absent name
    // from that one.
    return 0;
}

void NameSelectionScreen::ShowCurrentPlayer()
{
    const TeamMember* member = MemberAt(m_currentPlayer);
    // The team screen takes its sizes from its movie, which may answer 0 players (or hold no size, read as
    // 0), so this screen can open with both teams empty: there is no one to show then.
    if (member == nullptr)
        return;
    const std::int32_t team = TeamOf(m_currentPlayer);
    SetWideString(NAME_SELECTION_SCREEN_PLAYER_NAME, member->name);
    if (GetGameMode() == MODE_TEAM)
        SetWideString(NAME_SELECTION_SCREEN_TEAM_NAME, m_teamNames[static_cast<std::size_t>(team)]);
    SetActiveTeam(team);
    RequestHotspotReset();
    HotspotManager::GetInstance()->SetActiveElement(this);

    if (member->name.StartsWith(m_baseName))
        // Still a default name: the names of the letter the movie shows.
        FillNames(ReadText(CURRENT_LETTER, LETTER_LENGTH));
    else
    {
        const Text letter = member->name.Left(LETTER_LENGTH);
        SetWideString(CURRENT_NAME, member->name);
        SetWideString(CURRENT_LETTER, letter);
        SetInt(CURRENT_LETTER_INDEX, PositionIn(LETTERS, letter));
        FillNames(letter);
        CallMethod(UPDATE_LETTERS);
        CallMethod(UPDATE_MENU_METHOD);
        // The names array is searched only after FillNames has written the names of this letter
        // into it; earlier, the position would refer to the previous letter's list.
        SetInt(CURRENT_NAME_INDEX, PositionIn(NAMES, member->name));
    }
    CallMethod(UPDATE_MENU_METHOD);
    ResetHotspot();
}

void NameSelectionScreen::FillNames(const Text& letter)
{
    // Only as many elements are written as there are names, so without the clearing a short list
    // would keep the tail of a longer one before it.
    CallMethod(CLEAR_NAMES);
    const std::vector<Text> names = GetOwner().GetNames().GetNamesStartingWith(letter);
    for (std::size_t index = 0; index < names.size(); ++index)
        SetWideStringElement(NAMES, static_cast<std::uint32_t>(index), names[index]);
    CallMethod(RESET_NAME);
}

void NameSelectionScreen::RefreshLetter()
{
    FillNames(ReadText(CURRENT_LETTER, LETTER_LENGTH));
    CallMethod(UPDATE_MENU_METHOD);
}

bool NameSelectionScreen::HandleScreenCallback(const String& name)
{
    if (name == LETTER_CHANGED)
    {
        // Only noted here; Update reads the letter and refills the names, so several changes
        // before the next update cost one refill.
        m_letterChanged = true;
        return true;
    }
    if (name != CONFIRM_NAME)
        return false;
    PlayGuiSound(NAME_SELECTION_SCREEN_CONFIRM_SOUND);
    // The name must be stored before the position moves on, because StoreCurrentName writes to the
    // member at m_currentPlayer.
    StoreCurrentName();
    ++m_currentPlayer;
    if (m_currentPlayer < TotalMembers())
        m_showPlayerNextFrame = true;
    else
        Finish();
    return true;
}

void NameSelectionScreen::StoreCurrentName()
{
    TeamMember* member = MemberAt(m_currentPlayer);
    // Empty teams (see ShowCurrentPlayer) have no one to name; the confirm then finishes with them.
    if (member == nullptr)
        return;
    const Text name = ReadText(CURRENT_NAME, MAXIMUM_NAME_LENGTH);
    // Position 0 belongs to team 1 when team 0 is empty, hence the test of the team as well. With
    // teams of 2 and 3, position 0 names team 0 and position 2 names team 1.
    if (TeamOf(m_currentPlayer) == 0 && m_currentPlayer == 0)
        m_teamNames[0] = name;
    else if (m_currentPlayer == static_cast<std::int32_t>(m_teams[0].size()))
        m_teamNames[1] = name;
    member->name = name;
}

void NameSelectionScreen::Finish()
{
    UiSaveData& save = UiSaveData::Current();
    const std::int32_t mode = GetGameMode();
    for (std::int32_t team = 0; team < TEAM_COUNT; ++team)
    {
        // A show keeps the names of the human side, a team game both teams', practice none.
        const bool stores = (mode == MODE_SHOW && team == 0) || mode == MODE_TEAM;
        const Team& members = m_teams[static_cast<std::size_t>(team)];
        for (std::size_t member = 0; member < members.size(); ++member)
        {
            const std::int32_t index = NameIndex(members[member]->name);
            if (stores)
                save.SetPlayerNameIndex(index, mode, team, static_cast<std::int32_t>(member));
            // Practice counts the use of its names without storing them. In a show, the members of
            // team 1 are neither stored nor counted.
            if (stores || mode == MODE_PRACTICE)
                save.SetPlayerNameUsage(index, save.GetPlayerNameUsage(index) + 1);
        }
    }
    // One request after both loops covers all the changes, and it comes before the switch to the
    // next screen.
    save.RequestSave();
    GetChild(0)->SwitchTo(mode, GetShowMode(), this);
}

void NameSelectionScreen::OnBack()
{
    if (m_currentPlayer > 0)
    {
        --m_currentPlayer;
        m_showPlayerNextFrame = true;
        return;
    }
    // Leaving from the first member drops the teams, so the next activation builds them again with
    // whatever sizes the team screen then has.
    Reset();
    GoBack();
}

void NameSelectionScreen::Update(float dt)
{
    MainMenuScreen::Update(dt);
    // Until the movie is loaded the loader's thread is still building it: showing a player or a letter
    // then would touch the movie from two threads at once. The work waits for the load.
    if (!IsMovieLoaded())
        return;
    // At most one of the two jobs runs per update, the player first. A letter change noted in the
    // same frame keeps its flag and is handled by the next update.
    if (m_showPlayerNextFrame)
    {
        ShowCurrentPlayer();
        m_showPlayerNextFrame = false;
    }
    else if (m_letterChanged)
    {
        RefreshLetter();
        m_letterChanged = false;
    }
}

Text NameSelectionScreen::ReadText(const char* name, std::uint32_t maximumLength) const
{
    // The capacity holds the terminator too.
    std::vector<char16_t> buffer(maximumLength + 1, u'\0');
    std::uint32_t length = 0;
    // A text that cannot be read gives an empty one, which StoreCurrentName would take as the
    // member's name. For one letter the buffer holds two units, the letter and its terminator.
    if (!GetWideString(name, maximumLength + 1, length, buffer.data()))
        return Text();
    return Text(buffer.data());
}

std::int32_t NameSelectionScreen::PositionIn(const char* array, const Text& text) const
{
    std::vector<char16_t> buffer(MAXIMUM_ELEMENT_LENGTH + 1, u'\0');
    for (std::uint32_t index = 0; index < SEARCHED_ELEMENTS; ++index)
    {
        std::uint32_t length = 0;
        // An element that cannot be read is skipped and the search goes on, so gaps in the array
        // do not end it. The buffer is compared only after a successful read, as it may still hold
        // an earlier element.
        if (GetWideStringElement(array, index, MAXIMUM_ELEMENT_LENGTH + 1, length, buffer.data()) &&
            Text(buffer.data()) == text)
            return static_cast<std::int32_t>(index);
    }
    return 0;
}
