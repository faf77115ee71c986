// The minigame manager's players: the ones it makes and deletes, whose turn it is (HUD markers and the
// cursor types), and the menu cursor that the active human or, over the screens, any controller moves.
#include "minigames/framework/MiniGameScreenWorld.h"
#include "scene/cameras/ZMKCamera.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/hud/HudPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr std::uint32_t kPointerX = 0x40564000;
constexpr std::uint32_t kPointerY = 0x40564001;
constexpr std::uint32_t kMotionX = 0x40564002;
constexpr std::uint32_t kDirectionDown = 0x40554006;
constexpr std::uint32_t kDirectionLeft = 0x40554003;

class ManagerPlayersTest : public MiniGameFixture
{
protected:
    ManagerPlayersTest()
    {
        m_first.SetCursorType(FlashCursor::PLAYER1);
        m_second.SetCursorType(FlashCursor::PLAYER2);
        m_first.SetHudPanel(&m_left);
        m_second.SetHudPanel(&m_right);
    }
    ~ManagerPlayersTest() override
    {
        Manager().ClearActivePlayer();
        m_first.SetHudPanel(nullptr);
        m_second.SetHudPanel(nullptr);
        HotspotManager& hotspots = *HotspotManager::GetInstance();
        hotspots.ClearHotspots();
        hotspots.SetSelectedIndex(HotspotManager::NO_SELECTION);
        FlashCursor::ClearCursorTypes();
    }

    // "true true": the panels' "active" as their movies hold it.
    std::string Markers()
    {
        m_left.Update();
        m_right.Update();
        return Variable(m_left, "active") + " " + Variable(m_right, "active");
    }

    // The cursor type on top, popping it.
    static std::int32_t PopTop()
    {
        const std::int32_t top = FlashCursor::GetCursorTypeUnlocked();
        FlashCursor::PopCursorType();
        return top;
    }

    // One update of the manager with the action held by the controller.
    void UpdateWith(std::uint32_t action, std::int32_t controller, float value = 1.0f)
    {
        m_input->Set(action, controller, value);
        Manager().Update(FRAME);
        m_input->ReleaseAll();
    }

    HudPlayer m_left{true};
    HudPlayer m_right{false};
};
} // namespace

TEST_F(ManagerPlayersTest, AddedPlayersBelongToTheManagerUntilReset)
{
    MiniGameManager& manager = Manager();
    manager.ResetPlayers();
    PlayerListEntry host;
    host.voiceNumber = 580;
    host.name = Text(u"Tamo");
    PlayerListEntry human;
    human.voiceNumber = 5;
    human.name = Text(u"Anna");
    human.female = true;
    Player* first = manager.AddPlayer(human, &m_firstCharacter, &m_secondCharacter, false, 0);
    Player* second = manager.AddPlayer(host, &m_secondCharacter, nullptr, true, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(manager.GetPlayer(0), first);
    EXPECT_EQ(manager.GetPlayer(1), second);
    EXPECT_TRUE(first->IsHuman());
    EXPECT_FALSE(first->IsComputer());
    EXPECT_TRUE(first->IsFemale());
    EXPECT_EQ(first->GetNameIndex(), 5);
    EXPECT_EQ(first->GetArms(), &m_secondCharacter);
    EXPECT_EQ(first->GetController(), 0u);
    EXPECT_TRUE(second->IsComputer());
    EXPECT_EQ(second->GetNameIndex(), 580);
    EXPECT_EQ(second->GetName(), Text(u"Tamo"));
    EXPECT_EQ(second->GetController(), 1u);
    EXPECT_EQ(manager.GetOpponent(first), second);

    // A third is appended behind the two, who keep their places.
    Player* third = manager.AddPlayer(human, &m_firstCharacter, nullptr, false, 0);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(manager.GetPlayer(2), third);
    EXPECT_EQ(manager.GetPlayer(0), first);
    EXPECT_EQ(manager.GetPlayer(1), second);
    manager.SetActivePlayer(first);
    manager.ResetPlayers();
    EXPECT_EQ(manager.GetPlayer(0), nullptr);
    EXPECT_EQ(manager.GetPlayer(1), nullptr);
    EXPECT_EQ(manager.GetActivePlayer(), nullptr);
    EXPECT_TRUE(manager.HasNoPlayers());
    manager.SetPlayers(&m_first, &m_second);
}

TEST_F(ManagerPlayersTest, TheActivePlayerIsMarkedAndAHumanBringsItsOwnCursor)
{
    MiniGameManager& manager = Manager();
    m_input->Set(kPointerX, 0, 300.0f);
    m_input->Set(kPointerY, 0, 200.0f);
    manager.SetActivePlayer(&m_first);
    EXPECT_EQ(Markers(), "true false");
    EXPECT_EQ(manager.GetActivePlayer(), &m_first);
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::PLAYER1);
    EXPECT_EQ(manager.GetCursorX(), 300);
    EXPECT_EQ(manager.GetCursorY(), 200);
    m_input->ReleaseAll();

    // A human whose pointer flag is off brings its cursor type but leaves the pointer where it is.
    m_first.SetMovesPointer(false);
    manager.SetActivePlayer(&m_second);
    m_input->Set(kPointerX, 0, 500.0f);
    manager.SetActivePlayer(&m_first);
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::PLAYER1);
    EXPECT_EQ(manager.GetCursorX(), 300);
    m_first.SetMovesPointer(true);
    m_input->ReleaseAll();

    // The same player again only marks the panels.
    m_left.SetActive(false);
    manager.SetActivePlayer(&m_first);
    EXPECT_EQ(Markers(), "true false");
    EXPECT_EQ(manager.GetCursorX(), 300);

    // The computer after the human takes the human's cursor type away.
    manager.SetActivePlayer(&m_second);
    EXPECT_EQ(Markers(), "false true");
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::NONE);

    // Both players' turn: the human's type goes, both panels are marked, nobody is active.
    manager.SetActivePlayer(&m_first);
    manager.SetBothPlayersActive();
    EXPECT_EQ(Markers(), "true true");
    EXPECT_EQ(manager.GetActivePlayer(), nullptr);
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::NONE);

    // Clearing after a human empties the cursor types.
    FlashCursor::PushCursorType(FlashCursor::CROSS_HAIR);
    manager.SetActivePlayer(&m_first);
    manager.ClearActivePlayer();
    EXPECT_EQ(Markers(), "false false");
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::NONE);

    // Nobody's turn after a human's: the human's type goes, the types beneath it stay.
    FlashCursor::PushCursorType(FlashCursor::CROSS_HAIR);
    manager.SetActivePlayer(&m_first);
    manager.SetActivePlayer(nullptr);
    EXPECT_EQ(Markers(), "false false");
    EXPECT_EQ(manager.GetActivePlayer(), nullptr);
    EXPECT_EQ(PopTop(), FlashCursor::CROSS_HAIR);
    EXPECT_EQ(PopTop(), FlashCursor::NONE);

    // Two humans taking turns: each shows its own cursor, the first's type gone from beneath.
    m_second.SetComputer(false);
    FlashCursor::PushCursorType(FlashCursor::DEFAULT);
    manager.SetActivePlayer(&m_first);
    manager.SetActivePlayer(&m_second);
    EXPECT_EQ(PopTop(), FlashCursor::PLAYER2);
    EXPECT_EQ(PopTop(), FlashCursor::DEFAULT);
    EXPECT_EQ(PopTop(), FlashCursor::NONE);
    m_second.SetComputer(true);
}

TEST_F(ManagerPlayersTest, TheMenuCursorFollowsTheActiveHumansController)
{
    MiniGameManager& manager = Manager();
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    for (const Hotspot& hotspot : {Hotspot{100, 100, true}, Hotspot{500, 100, true}, Hotspot{100, 400, true}})
        hotspots.AddHotspot(hotspot);
    hotspots.SetSelectedIndex(0);

    // Nobody's turn and no screen up: the cursor stays.
    const std::int32_t startX = manager.GetCursorX();
    m_input->Set(kPointerX, 0, 480.0f);
    m_input->Set(kPointerY, 0, 120.0f);
    UpdateWith(kMotionX, 0, 3.0f);
    EXPECT_FALSE(manager.IsMenuInputActive());
    EXPECT_EQ(manager.GetCursorX(), startX);

    m_input->ReleaseAll();
    manager.SetActivePlayer(&m_first);
    const std::int32_t activeX = manager.GetCursorX();
    // The other controller moves nothing; the human's pointer sets the cursor and clears the selection.
    m_input->Set(kPointerX, 1, 900.0f);
    UpdateWith(kMotionX, 1, 3.0f);
    EXPECT_TRUE(manager.IsMenuInputActive());
    EXPECT_EQ(manager.GetCursorX(), activeX);
    EXPECT_EQ(hotspots.GetSelectedIndex(), 0);
    m_input->Set(kPointerX, 0, 480.0f);
    m_input->Set(kPointerY, 0, 120.0f);
    UpdateWith(kMotionX, 0, 3.0f);
    EXPECT_EQ(manager.GetCursorX(), 480);
    EXPECT_EQ(manager.GetCursorY(), 120);
    EXPECT_EQ(hotspots.GetSelectedIndex(), HotspotManager::NO_SELECTION);

    // A motion below one pixel is no motion.
    m_input->Set(kPointerX, 0, 10.0f);
    UpdateWith(kMotionX, 0, 0.5f);
    EXPECT_EQ(manager.GetCursorX(), 480);

    // The next direction selects the hotspot nearest to the cursor; the one after moves the selection.
    UpdateWith(kDirectionDown, 0);
    EXPECT_EQ(hotspots.GetSelectedIndex(), 1);
    EXPECT_EQ(manager.GetCursorX(), 500);
    EXPECT_EQ(manager.GetCursorY(), 100);
    UpdateWith(kDirectionLeft, 0);
    EXPECT_EQ(hotspots.GetSelectedIndex(), 0);
    EXPECT_EQ(manager.GetCursorX(), 100);

    // A game's request: the cursor jumps to the selection once.
    hotspots.SetSelectedIndex(2);
    manager.RequestCursorJump();
    Manager().Update(FRAME);
    EXPECT_EQ(manager.GetCursorY(), 400);
    EXPECT_FALSE(manager.IsCursorJumpRequested());

    // A game that chose the hotspot itself keeps it through one pointer move, not two.
    manager.SetHotspotSetThisFrame(true);
    m_input->Set(kPointerX, 0, 300.0f);
    UpdateWith(kMotionX, 0, 3.0f);
    EXPECT_EQ(hotspots.GetSelectedIndex(), 2);
    EXPECT_FALSE(manager.IsHotspotSetThisFrame());
    m_input->Set(kPointerX, 0, 310.0f);
    UpdateWith(kMotionX, 0, 3.0f);
    EXPECT_EQ(hotspots.GetSelectedIndex(), HotspotManager::NO_SELECTION);

    // Suspended: no selection, and the directions select none.
    hotspots.SetSelectedIndex(1);
    manager.SetHotspotSuspended(true);
    UpdateWith(kDirectionDown, 0);
    EXPECT_EQ(hotspots.GetSelectedIndex(), HotspotManager::NO_SELECTION);
    manager.SetHotspotSuspended(false);
    UpdateWith(kDirectionDown, 0);
    EXPECT_NE(hotspots.GetSelectedIndex(), HotspotManager::NO_SELECTION);
}

TEST_F(ManagerPlayersTest, TheScreensSeeTheShowsModeratorCameraAndSides)
{
    MiniGameManager& manager = Manager();
    MiniGameScreenWorld screens;
    manager.SetModerator(&m_moderator);
    UiCharacter* moderator = screens.GetModerator();
    ASSERT_NE(moderator, nullptr);
    EXPECT_STREQ(moderator->GetCharacterId().GetCString(), "Marvik");
    EXPECT_EQ(screens.GetModerator(), moderator);
    manager.SetModerator(&m_secondCharacter);
    EXPECT_STREQ(screens.GetModerator()->GetCharacterId().GetCString(), "Tamo");
    manager.SetModerator(nullptr);
    EXPECT_EQ(screens.GetModerator(), nullptr);

    EXPECT_STREQ(screens.GetSideCharacter(0)->GetCharacterId().GetCString(), "HipGuy");
    EXPECT_STREQ(screens.GetSideCharacter(1)->GetCharacterId().GetCString(), "Tamo");
    EXPECT_EQ(screens.GetSideCharacter(2), nullptr);
    EXPECT_EQ(screens.GetVoicePlayer(0), &m_first);
    EXPECT_EQ(screens.GetVoicePlayer(1), &m_second);

    EXPECT_EQ(screens.GetGameCamera(), nullptr);
    ZMKCamera camera("GameCamera");
    manager.SetCamera(&camera);
    UiCamera* adapted = screens.GetGameCamera();
    ASSERT_NE(adapted, nullptr);
    adapted->SetControllerMode(UiCamera::MODE_ANIMATED);
    EXPECT_EQ(camera.GetControllerMode(), static_cast<std::uint32_t>(UiCamera::MODE_ANIMATED));
    manager.SetCamera(nullptr);
    EXPECT_EQ(screens.GetGameCamera(), nullptr);
}
