/*
 * Checks a player's defaults, its input, its link to one or two characters and the switch of the
 * active player. A human's button and confirm come from a fake input mapper, which the fixture
 * registers with the shared input controller and fills by hand. A computer player needs no confirm
 * and can take its buzz from a quiz object. Callbacks and the recording switch store player
 * pointers, so the tests see which player was reported.
 */
#include "input/InputController.h"
#include "tests/world/characters/CharacterFixture.h"
#include "world/players/ActivePlayerSwitch.h"
#include "world/players/Player.h"
#include "world/players/QuizBuzzer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// Answers the actions the test holds pressed, per controller.
class PressedActions final : public InputMapper
{
public:
    // An action is either fully pressed or not at all, and both the action and the controller must
    // match. The flags play no part.
    float GetValue(std::uint32_t id, std::int32_t player, std::int32_t /*flags*/) override
    {
        return pressed.count({id, player}) > 0 ? 1.0f : 0.0f;
    }
    std::set<std::pair<std::uint32_t, std::int32_t>> pressed;
};

// Buzzes on every check, in contrast to the plain base class, which the button test uses as a
// silent one.
class FixedBuzzer final : public QuizBuzzer
{
public:
    bool CheckBuzz() override { return true; }
};

class RecordingSwitch final : public ActivePlayerSwitch
{
public:
    void SetActivePlayer(Player& player) override { active = &player; }
    Player* active = nullptr;
};

// The sample characters, with the actions of controller 1 held by the test.
class PlayerTest : public CharacterFixture
{
protected:
    PlayerTest()
    {
        // The test keeps this pointer to change the presses while the mapper is registered. The
        // name "pressed" must be the same in the destructor, which unregisters by it.
        m_input = new PressedActions;
        InputController::GetInstance()->RegisterInputMapper("pressed", m_input);
    }
    ~PlayerTest() override { InputController::GetInstance()->UnregisterInputMapper("pressed"); }

public:
    // The callbacks are public because the tests are derived classes, and those may not form a
    // pointer to a protected member through the base class name. Two separate lists show which
    // callback ran.
    void OnAction(Player& player) { m_actions.push_back(&player); }
    void OnOtherAction(Player& player) { m_otherActions.push_back(&player); }

protected:

    PressedActions* m_input;
    std::vector<Player*> m_actions;
    std::vector<Player*> m_otherActions;
};
} // namespace

TEST_F(PlayerTest, StartsWithTheDefaultsAndReplacesTheLastTwoActionIdsTogether)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    Player player(teacher.get(), nullptr, 1);
    EXPECT_TRUE(player.GetName().IsEmpty());
    EXPECT_EQ(player.GetNameIndex(), 0);
    EXPECT_FALSE(player.IsFemale());
    EXPECT_EQ(player.GetPoints(), 0);
    EXPECT_TRUE(player.IsHuman());
    EXPECT_FALSE(player.IsComputer());
    EXPECT_EQ(player.GetHudPanel(), nullptr);
    EXPECT_EQ(player.GetActionIds(), (std::array<std::uint32_t, 3>{0x40554002u, 0x40574000u, 0x40574001u}));
    player.SetActionIds(7, 8);
    // The first id stays as it was; only the second and third are replaced.
    EXPECT_EQ(player.GetActionIds(), (std::array<std::uint32_t, 3>{0x40554002u, 7, 8}));
    player.SetComputer(true);
    EXPECT_FALSE(player.IsHuman());
}

TEST_F(PlayerTest, ActionWaitFiresOnceAtOnceForTheComputerAndOnConfirmForAHuman)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    Player human(teacher.get(), nullptr, 1);
    Player computer(teacher.get(), nullptr, 0);
    computer.SetComputer(true);

    computer.SetActionCallback(Player::ActionCallback(this, &PlayerTest::OnAction));
    // A single update with nothing pressed is enough for the computer.
    computer.Update(1.0f / 60.0f);
    EXPECT_EQ(m_actions, std::vector<Player*>{&computer});

    human.SetActionCallback(Player::ActionCallback(this, &PlayerTest::OnOtherAction));
    // Set before any update, this callback replaces the first one, which therefore must never run.
    human.SetActionCallback(Player::ActionCallback(this, &PlayerTest::OnAction));
    human.Update(1.0f / 60.0f);
    // This is confirm on controller 0, while the human listens to controller 1, so the wait must
    // go on.
    m_input->pressed.insert({Player::ACTION_CONFIRM, 0});
    human.Update(1.0f / 60.0f);
    EXPECT_TRUE(human.IsActionPending()) << "another controller's confirm";
    m_input->pressed.insert({Player::ACTION_CONFIRM, 1});
    human.Update(1.0f / 60.0f);
    // Confirm is still held here. A wait that did not end after firing would report the player a
    // second time.
    human.Update(1.0f / 60.0f);
    EXPECT_EQ(m_actions, (std::vector<Player*>{&computer, &human})) << "once, and only the second callback";
    EXPECT_TRUE(m_otherActions.empty());
    EXPECT_FALSE(human.IsActionPending());
}

TEST_F(PlayerTest, ButtonIsTheQuizLogicsBuzzForAComputerWithOneAndTheControllerOtherwise)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    Player player(teacher.get(), nullptr, 1);
    FixedBuzzer buzzer;
    QuizBuzzer silent;
    struct Case
    {
        bool computer;
        QuizBuzzer* quiz;
        bool held;
        bool pressed;
    };
    // A computer with a quiz object follows that object even against the held button, as the
    // second case shows: held, but not pressed. A computer without one falls back to the
    // controller. A human reads the controller whether or not a quiz object is set.
    for (const Case& c : {Case{true, &buzzer, false, true}, Case{true, &silent, true, false},
                          Case{true, nullptr, true, true}, Case{true, nullptr, false, false},
                          Case{false, &buzzer, false, false}, Case{false, nullptr, true, true}})
    {
        player.SetComputer(c.computer);
        player.SetQuizAi(c.quiz);
        // Presses from the case before would otherwise carry over into this one.
        m_input->pressed.clear();
        if (c.held)
            m_input->pressed.insert({Player::ACTION_BUTTON, 1});
        EXPECT_EQ(player.IsButtonPressed(), c.pressed) << c.computer << " " << (c.quiz != nullptr) << " " << c.held;
    }
}

TEST_F(PlayerTest, CharacterNumberComesFromIdAndOutfit)
{
    struct Case
    {
        const char* id;
        const char* variation;
        std::int32_t number;
    };
    // The number is not unique to a character: SchoolTeacher and Marvik both give 5 in Variation2.
    // An id such as "Nobody" still gets a number, here 3.
    for (const Case& c : {Case{"HippyGirl", "Dark", 6}, Case{"SchoolTeacher", "Variation2", 5}, Case{"Tamo", "Default", 0},
                          Case{"HipGuy", "Variation1", 10}, Case{"Beau", "Default", 12}, Case{"StrongGuy", "12", 16},
                          Case{"Marvik", "Variation2", 5}, Case{"Nobody", "Default", 3}})
    {
        // The model path is the same in each case, so only the id and the outfit can make the
        // numbers differ.
        Character character(c.id, "[CHARP]/Nowhere/Nobody.gr2", c.variation);
        Player player(&character, nullptr, 0);
        EXPECT_EQ(player.GetCharacterNumber(), c.number) << c.id << " " << c.variation;
    }
}

TEST_F(PlayerTest, ActiveCharacterMoodAndActivePlayer)
{
    const std::unique_ptr<Character> host = Make("Tamo");
    Character arms("Tamo", "[CHARP]/ArmsMale/ArmsMale.gr2", "Default");
    Player player(host.get(), &arms, 0);
    EXPECT_TRUE(player.IsTamo());
    EXPECT_EQ(VoiceOverPlayer::GetActiveCharacter(player), host.get());
    player.SetArmsActive(true);
    EXPECT_EQ(player.GetActiveCharacter(), &arms);
    EXPECT_EQ(VoiceOverPlayer::GetActiveCharacter(player), &arms);

    // The mood reaches both characters, although only the arms are active at this point.
    player.SetMood(3);
    EXPECT_EQ(host->GetMood(), 3);
    EXPECT_EQ(arms.GetMood(), 3);
    const std::unique_ptr<Character> guy = Make("StrongGuy");
    Player alone(guy.get(), nullptr, 1);
    // Asking for arms that do not exist leaves the main character active.
    alone.SetArmsActive(true);
    EXPECT_EQ(alone.GetActiveCharacter(), guy.get()) << "no arms";
    EXPECT_FALSE(alone.IsTamo());
    alone.SetMood(1);
    EXPECT_EQ(guy->GetMood(), 1);

    // With no switch installed yet, this call must simply pass.
    alone.SetActive();
    RecordingSwitch activeSwitch;
    ActivePlayerSwitch::Install(&activeSwitch);
    alone.SetActive();
    // The switch is a local object, so it is withdrawn before the test ends. The call after this
    // must no longer reach it, and the recorded player stays the earlier one.
    ActivePlayerSwitch::Install(nullptr);
    player.SetActive();
    EXPECT_EQ(activeSwitch.active, &alone);
}
