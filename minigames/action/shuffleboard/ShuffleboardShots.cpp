// The shuffleboard game's shot: aiming, the push, the discs' layout, the characters' places, the board
// points and what the host says about them.
#include "minigames/action/shuffleboard/ShuffleboardMiniGame.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/math/Transform.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "ui/hud/HudPercent.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudStatistics.h"
#include "ui/hud/HudToolCount.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <algorithm>
#include <cstdlib>

// Carries a shuffleboard shot from the discs' starting layout to its scoring. LayOutDiscs sets
// both players' discs out, StartAiming prepares the scene for m_currentPlayer, PushDisc turns aim
// and power into a velocity and switches the physics on, and ScoreShot reads the board and updates
// totals, panels and voice lines. The methods share m_inning, m_currentPlayer and m_discIndex,
// which have to be set before they run. Innings 0 and 1 use one arrangement of the sides and later
// innings the swapped one.
ShuffleboardShot::Discs ShuffleboardMiniGame::GetDiscs() const
{
    ShuffleboardShot::Discs discs{};
    for (std::size_t index = 0; index < discs.size(); ++index)
        discs[index] = m_props.GetDisc(static_cast<std::int32_t>(index));
    return discs;
}

// m_discIndex counts through both players' discs in one row, player 0's first. Before player 0's
// first shot of an inning the index is -1, and the range check then gives null.
Disc* ShuffleboardMiniGame::GetCurrentDisc() const
{
    const std::int32_t index = m_discIndex[m_currentPlayer & 1];
    if (index < 0 || index >= ShuffleboardPhysics::DISCS)
        return nullptr;
    return m_props.GetDisc(index);
}

std::int32_t ShuffleboardMiniGame::GetBoardPoints(std::int32_t player) const
{
    return ShuffleboardShot::BoardPoints(m_board, GetDiscs(), player & 1, Disc::GetRadius());
}

// Player 0 gets the left scene in innings 0 and 1, player 1 from inning 2 on, tie-break innings
// included.
bool ShuffleboardMiniGame::UsesLeftScene() const
{
    return (m_currentPlayer == 0 && m_inning < 2) || (m_currentPlayer == 1 && m_inning >= 2);
}

bool ShuffleboardMiniGame::IsComputer(std::int32_t player) const
{
    const Player* side = GetPlayer(player);
    return side != nullptr && side->IsComputer();
}

// Only player 1 is asked, so a computer in place 0 would not count as an opponent here.
bool ShuffleboardMiniGame::IsAgainstComputer() const
{
    return IsComputer(1);
}

bool ShuffleboardMiniGame::IsHost(std::int32_t player) const
{
    const Player* side = GetPlayer(player);
    return side != nullptr && side->IsTamo();
}

Character* ShuffleboardMiniGame::CharacterOf(std::int32_t player) const
{
    const Player* side = GetPlayer(player);
    return side != nullptr ? side->GetCharacter() : nullptr;
}

void ShuffleboardMiniGame::SetCharacterVisible(std::int32_t player, bool visible)
{
    if (Character* model = CharacterOf(player))
        model->SetVisible(visible);
}

void ShuffleboardMiniGame::ShowPanels(bool visible)
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetVisible(visible);
    }
}

// The first clip at once, the others queued behind it.
void ShuffleboardMiniGame::PlayOn(Character* model, const char* first, const char* second, const char* third)
{
    if (model == nullptr)
        return;
    model->PlayAnimation(first, true, true);
    for (const char* next : {second, third})
    {
        if (next != nullptr)
            model->PlayAnimationAtOffset(next, 0.0f);
    }
}

void ShuffleboardMiniGame::LayOutDiscs()
{
    const float radius = Disc::GetRadius();
    const float side = m_inning < 2 ? -1.0f : 1.0f;
    const Vector3& centre = m_settings->boardCenter;
    // Waiting discs stand just past the shooting zone, measured from the board's low x end. Half
    // the line width and a quarter radius lie between the zone's edge and the disc's rim.
    const float x = centre.x - m_settings->totalBoardLength / 2.0f + m_settings->shootingZoneLength + radius + radius / 4.0f +
                    m_settings->lineWidth / 2.0f;
    for (std::int32_t index = 0; index < ShuffleboardShot::DISCS_PER_PLAYER; ++index)
    {
        // The row starts a quarter radius in from the board's long edge and keeps the same gap
        // between discs. With a width of 20 and a radius of 1, discs 0 and 1 lie 8.75 and 6.5 from
        // the centre line.
        const float offset = (m_settings->totalBoardWidth / 2.0f - radius - radius / 4.0f -
                              static_cast<float>(index) * (2.0f * radius + radius / 4.0f)) *
                             side;
        for (std::int32_t player = 0; player < 2; ++player)
        {
            Disc* disc = m_props.GetDisc(player * ShuffleboardShot::DISCS_PER_PLAYER + index);
            if (disc == nullptr)
                continue;
            // Disc positions are flat, with world z in the Vector2's y. While side is -1 player
            // 0's discs lie at higher z, from inning 2 on at lower z.
            disc->position = Vector2(x, player == 0 ? centre.z - offset : centre.z + offset);
            disc->velocity = Vector2(0.0f, 0.0f);
            disc->active = true;
            disc->shot = false;
        }
    }
}

void ShuffleboardMiniGame::AttachPaddles()
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        Character* paddle = m_props.GetPaddle(index);
        const Character* model = CharacterOf(index);
        if (paddle != nullptr && model != nullptr)
            paddle->GetTransform() = model->GetTransform();
    }
    // Copying the character's transform replaces the paddle's own turn, so the aim has to be put
    // back.
    if (m_aiming)
        TurnPaddle(m_aimAngle);
}

// Call this once after a scene has been shown. The swap works on whatever transforms the
// characters hold, so a second call on the same placement would exchange them back. The paddles
// follow after the swap because they copy the final transforms.
void ShuffleboardMiniGame::PlaceCharacters()
{
    Character* first = CharacterOf(0);
    Character* second = CharacterOf(1);
    if (m_inning < 2 && first != nullptr && second != nullptr)
    {
        const Transform place = first->GetTransform();
        first->GetTransform() = second->GetTransform();
        second->GetTransform() = place;
    }
    AttachPaddles();
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (Player* player = GetPlayer(index))
            player->Update(0.0f);
        if (Character* paddle = m_props.GetPaddle(index))
            paddle->Update(0.0f);
    }
    m_placement = true;
}

// Runs with the power bar for a human and without it for the computer. Power goes back to zero on
// each call, also after a zoom.
void ShuffleboardMiniGame::StartAiming(bool withPowerBar)
{
    PlaceCharacters();
    m_power = 0.0f;
    if (m_hud.GetDiscCounter() != nullptr)
        m_hud.GetDiscCounter()->SetVisible(true);
    ShowPanels(true);
    // During the computer's turn the human's paddle is hidden; with two humans both paddles are
    // shown.
    if (Character* paddle = m_props.GetPaddle(0))
        paddle->SetVisible(!IsAgainstComputer() || withPowerBar);
    if (Character* paddle = m_props.GetPaddle(1))
        paddle->SetVisible(true);
    // A return from the zoom skips this block, so the ready clips do not start again and the disc
    // keeps its place.
    if (!m_zoomed)
    {
        // Discs left, with the one about to be shot included. Player 1's indices start at
        // DISCS_PER_PLAYER, hence the factor: with 4 discs each, index 5 gives 8 - 5 = 3.
        if (m_hud.GetDiscCounter() != nullptr)
            m_hud.GetDiscCounter()->SetToolCount(ShuffleboardShot::DISCS_PER_PLAYER * (m_currentPlayer + 1) - m_discIndex[m_currentPlayer]);
        if (Player* current = GetPlayer(m_currentPlayer))
            GetMiniGameHost().SetActivePlayer(current);
        PlayOn(CurrentPaddle(), "standToReady", "ready", nullptr);
        PlayOn(CharacterOf(m_currentPlayer), "standToReady", "ready", nullptr);
        PlayOn(m_props.GetPaddle(1 - m_currentPlayer), "stand", nullptr, nullptr);
        PlayOn(CharacterOf(1 - m_currentPlayer), "stand", nullptr, nullptr);
        // The start spots belong to sides of the board, not to players: player 0 takes spot 1 in
        // innings 0 and 1 and spot 0 afterwards.
        if (Disc* disc = GetCurrentDisc())
            disc->position = m_startPositions[m_inning >= 2 ? m_currentPlayer : 1 - m_currentPlayer];
    }
    m_zoomed = false;
    if (!withPowerBar)
        return;
    if (m_hud.GetPowerBar() != nullptr)
    {
        m_hud.GetPowerBar()->SetPercent(0.0f);
        m_hud.GetPowerBar()->SetVisible(true);
    }
    GetMiniGameHost().ShowTutorialTexts(0, 2, false);
    SetCharacterVisible(m_currentPlayer, m_settings->isAimingCharacterVisible);
    m_arrowShown = true;
    m_aiming = true;
    m_aimUpdate = true;
    TurnPaddle(m_aimAngle);
}

// A human's shot uses the aim point and power already in the members, while the computer's are
// chosen here, at the moment of release, from the discs as they lie.
void ShuffleboardMiniGame::PushDisc()
{
    Disc* disc = GetCurrentDisc();
    if (disc == nullptr)
        return;
    if (IsAgainstComputer())
    {
        m_followByHead = true;
        SetCharacterVisible(0, m_settings->isAimingCharacterVisible);
    }
    ShowPanels(false);
    const bool computer = IsComputer(m_currentPlayer);
    if (computer)
    {
        const ShuffleboardShot::AiShot shot =
            ShuffleboardShot::ChooseAiShot(*m_settings, m_board, GetDiscs(), m_discIndex[m_currentPlayer], m_currentPlayer,
                                           m_shotCounter, Disc::GetRadius(), Disc::GetMass(), *g_randomGenerator);
        m_aimPoint = shot.aimPoint;
        m_power = shot.power;
    }
    float turn = 0.0f;
    if (computer)
    {
        // The difficulty decides how far the computer may miss, in direction and in power. The
        // clamp keeps power in range, so 0.95 with a fault of 0.1 becomes 1.
        turn = g_randomGenerator->GetFloatSigned() * ShuffleboardShot::GetAngleFault(*m_settings, GetDifficulty());
        m_power = std::clamp(
            m_power + g_randomGenerator->GetFloatSigned() * ShuffleboardShot::GetStrengthFault(*m_settings, GetDifficulty()), 0.0f,
            1.0f);
    }
    const float speed = m_settings->GetPushSpeed(m_power);
    disc->velocity = ShuffleboardShot::PushVelocity(disc->position, m_aimPoint, turn, speed);
    disc->shot = true;
    m_physicsOn = true;
    // The shot the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("shuffleboard shot %d disc %d power %.3f speed %.3f towards %.3f %.3f", m_currentPlayer,
                       m_discIndex[m_currentPlayer], static_cast<double>(m_power), static_cast<double>(speed),
                       static_cast<double>(m_aimPoint.x), static_cast<double>(m_aimPoint.z));
}

// Runs with final false after a shot, for a running total, and with final true at the inning's
// end, when the total is stored in the players. In a regular inning the total is stored points
// plus board points, so a second final call would add the board again.
void ShuffleboardMiniGame::ScoreShot(bool final)
{
    const std::int32_t a = GetBoardPoints(0);
    const std::int32_t b = GetBoardPoints(1);
    // One finished inning in which player 0's board is worth less clears the flag, whatever the
    // totals say.
    if (final)
        m_clearLead = m_clearLead && a >= b;
    const std::int32_t old[2] = {m_totals[0], m_totals[1]};
    Player* first = GetPlayer(0);
    Player* second = GetPlayer(1);
    m_totals[0] = a;
    m_totals[1] = b;
    if (m_inning < INNINGS)
    {
        if (m_hud.GetStatisticsPanel() != nullptr)
        {
            m_hud.GetStatisticsPanel()->SetFirstValues(static_cast<std::uint32_t>(m_inning), Text(a));
            m_hud.GetStatisticsPanel()->SetSecondValues(static_cast<std::uint32_t>(m_inning), Text(b));
        }
        m_totals[0] += first != nullptr ? first->GetPoints() : 0;
        m_totals[1] += second != nullptr ? second->GetPoints() : 0;
    }
    else if (m_hud.GetStatisticsPanel() != nullptr)
    {
        // From inning INNINGS on a tie is being broken: the board alone counts, shown in the first
        // column, and the other columns are emptied.
        m_hud.GetStatisticsPanel()->SetFirstValues(0, Text(a));
        m_hud.GetStatisticsPanel()->SetSecondValues(0, Text(b));
        for (std::uint32_t slot = 1; slot < INNINGS; ++slot)
        {
            m_hud.GetStatisticsPanel()->SetFirstValues(slot, Text(""));
            m_hud.GetStatisticsPanel()->SetSecondValues(slot, Text(""));
        }
    }
    if (final)
    {
        if (first != nullptr)
            first->SetPoints(m_totals[0]);
        if (second != nullptr)
            second->SetPoints(m_totals[1]);
    }
    if (m_hud.GetStatisticsPanel() != nullptr)
    {
        m_hud.GetStatisticsPanel()->SetFirstResult(Text(m_totals[0]));
        m_hud.GetStatisticsPanel()->SetSecondResult(Text(m_totals[1]));
    }
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetSideText(Text(m_totals[index]));
    }
    // This is the change of player 0's lead, so it is negative when player 1 gains. From 10:7 to
    // 10:10 the lead falls from 3 to 0 and the change is -3, an improvement if player 1 shot.
    m_lastChange = (m_totals[0] - m_totals[1]) - (old[0] - old[1]);
    m_improved = m_currentPlayer == 0 ? m_lastChange > 0 : m_lastChange < 0;
    if (final)
    {
        PlayInningVoiceOver(a, b);
        return;
    }
    const std::int32_t change = m_currentPlayer == 0 ? m_lastChange : -m_lastChange;
    PlayShotVoiceOver(change, m_totals[m_currentPlayer] - old[m_currentPlayer]);
}

// change is the shooter's gain against the opponent and ownGain the shooter's own; they agree when
// the opponent's score did not move. A plain 7 has its own line, but 7 gained while the opponent
// loses 3 makes change 10 and ownGain 7 and gets ID_TACTIC.
void ShuffleboardMiniGame::PlayShotVoiceOver(std::int32_t change, std::int32_t ownGain)
{
    const bool host = IsHost(m_currentPlayer);
    VoiceOverId line = VoiceOverId::ID_TACTIC;
    if (change == 0 && ownGain == 0)
        line = host ? VoiceOverId::ID_NOPOINTST : VoiceOverId::ID_NOPOINTS;
    else if (change == ownGain && change == 7)
        line = VoiceOverId::ID_7POINTS;
    else if (change == ownGain && change == 8)
        line = VoiceOverId::ID_8POINTS;
    else if (change == ownGain && change == 10)
        line = VoiceOverId::ID_10POINTS;
    else if (change == ownGain && change == -10)
        line = host ? VoiceOverId::ID_10NEGT : VoiceOverId::ID_10NEG;
    else if (change <= 0)
        return;
    PlayVoiceOver(line, m_currentPlayer);
}

// Judges this inning's boards, not the totals, and a drawn inning stays silent. A lead equal to
// the threshold is still a narrow win: at a threshold of 5, a lead of 5 is barely and 6 is easily.
void ShuffleboardMiniGame::PlayInningVoiceOver(std::int32_t a, std::int32_t b)
{
    const std::int32_t difference = a - b;
    if (difference == 0)
        return;
    const std::int32_t winner = difference > 0 ? 0 : 1;
    const bool easily = static_cast<std::uint32_t>(std::abs(difference)) > m_settings->barelyToEasilyThreshold;
    VoiceOverId line = easily ? VoiceOverId::ID_WONEASILY : VoiceOverId::ID_WONBARELY;
    if (IsHost(winner))
        line = easily ? VoiceOverId::ID_WONEASILYT : VoiceOverId::ID_WONBARELYT;
    PlayVoiceOver(line, winner);
}
