#include "ui/menu/NameSelectionScreen.h"

#include "ui/menu/CharacterSelectionScreen.h"

void NameSelectionScreen::AddTeamMember(std::int32_t team, const Text& name, std::int32_t slot, std::int32_t outfit)
{
    m_members.push_back(std::make_unique<TeamMember>(TeamMember{name, slot, outfit}));
    m_teams[static_cast<std::size_t>(team)].push_back(m_members.back().get());
}

void NameSelectionScreen::Reset()
{
    for (Team& team : m_teams)
        team.clear();
    m_members.clear();
}

void NameSelectionScreen::HandTeamsTo(CharacterSelectionScreen& screen)
{
    for (std::size_t team = 0; team < m_teams.size(); ++team)
        if (!m_teams[team].empty())
            m_teamNames[team] = m_teams[team].front()->name;
    screen.SetTeams(&m_teamNames[0], &m_teamNames[1], &m_teams[0], &m_teams[1]);
    screen.SetCurrentMember(static_cast<std::int32_t>(m_teams[0].size() + m_teams[1].size()));
}
