/*
 * Checks how the game progress, quiz and unlockables records reset, change and pass through a
 * Serializer. On the writing side a recording serializer turns sections and values into lines of
 * text, so a record's layout can be compared name by name and in order. On the reading side a
 * second object takes over a round trip, or a hand-made body leaves parts out to show which values
 * survive. Values are found by the names checked here, so renaming one would lose it in bodies
 * written earlier.
 */
#include "gameflow/save/GameProgressData.h"
#include "gameflow/save/QuizData.h"
#include "gameflow/save/UnlockablesData.h"
#include "tests/gameflow/SaveBodyFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The names of the sections and values a writer passes, in order.
class NameRecorder final : public Serializer
{
public:
    // The direction makes a record hand its values out, so recording it leaves the record's own
    // values as they are.
    NameRecorder() : Serializer(DIRECTION_FROM_OBJECT, 0) {}
    // An opened section appears as "[name", a closed one as a bare "]", and a value as
    // "name=value".
    std::vector<std::string> names;

    void BeginSection(const char* name) override { names.push_back(std::string("[") + name); }
    bool EndSection() override
    {
        names.push_back("]");
        return false;
    }
    bool Serialize(const char* name, String& value) override { return Note(name, value.GetCString()); }
    bool Serialize(const char* name, std::int32_t& value) override { return Note(name, std::to_string(value)); }
    bool Serialize(const char* name, std::uint32_t& value) override { return Note(name, std::to_string(value)); }
    bool Serialize(const char* name, bool& value) override { return Note(name, value ? "true" : "false"); }
    // Values of the types from here on leave no entry in the list, so expected counts cover
    // strings, 32-bit integers and bools.
    bool Serialize(const char*, ObjectLinkBase&) override { return false; }
    bool Serialize(const char*, Guid&) override { return false; }
    bool Serialize(const char*, Recti&) override { return false; }
    bool Serialize(const char*, Rectf&) override { return false; }
    bool Serialize(const char*, Color&) override { return false; }
    bool Serialize(const char*, Quaternion&) override { return false; }
    bool Serialize(const char*, Vector4i&) override { return false; }
    bool Serialize(const char*, Vector3i&) override { return false; }
    bool Serialize(const char*, Vector2i&) override { return false; }
    bool Serialize(const char*, Vector4&) override { return false; }
    bool Serialize(const char*, Vector3&) override { return false; }
    bool Serialize(const char*, Vector2&) override { return false; }
    bool Serialize(const char*, double&) override { return false; }
    bool Serialize(const char*, std::int64_t&) override { return false; }
    bool Serialize(const char*, std::uint64_t&) override { return false; }
    bool Serialize(const char*, float&) override { return false; }
    bool Serialize(const char*, std::int16_t&) override { return false; }
    bool Serialize(const char*, std::uint16_t&) override { return false; }
    bool Serialize(const char*, std::int8_t&) override { return false; }
    bool Serialize(const char*, std::uint8_t&) override { return false; }
    bool SerializeBlob(const char*, std::uint8_t*&, std::uint32_t&) override { return false; }
    std::uint32_t BeginContainer(const char*, std::uint32_t, std::int32_t) override { return 0; }
    bool EndContainer() override { return false; }

private:
    // Shared end of the recording overloads, which first turn their value into text; an empty
    // string therefore leaves "name=" with nothing after it.
    bool Note(const char* name, const std::string& value)
    {
        names.push_back(std::string(name) + "=" + value);
        return false;
    }
};

// Covers the fixed layout of a reset record, the bounds of its entries and the reset that comes
// with leaving use.
TEST(GameProgressDataTest, ResetRecordWritesSixteenOpenEntriesAndInUseFalseResets)
{
    GameProgressData progress;
    NameRecorder recorder;
    progress.Serialize(recorder);
    // The outer section gives 2 lines (open and close), inUse gives 1, and each of the 16 entries
    // gives 4: open, name, decision, close. That makes 67.
    ASSERT_EQ(recorder.names.size(), 2u + 1u + 16u * 4u);
    EXPECT_EQ(recorder.names[0], "[GameProgress");
    EXPECT_EQ(recorder.names[1], "inUse=false");
    EXPECT_EQ(recorder.names[2], "[MiniGame_00");
    EXPECT_EQ(recorder.names[3], "MiniGameName=");
    EXPECT_EQ(recorder.names[4], "Decision=-1");
    // An entry without a decision holds -1, so 0 stays free as a real decision.
    EXPECT_EQ(recorder.names[recorder.names.size() - 5], "[MiniGame_15");

    progress.SetInUse(true);
    progress.SetMiniGameName(15, "ArmbrustMiniGame");
    progress.SetDecision(15, 1);
    // Entries run from 0 to 15, so 16 is the first index outside; the write is dropped and the
    // read below gives the neutral -1.
    progress.SetDecision(16, 1);
    EXPECT_EQ(progress.GetDecision(16), -1) << "outside the entries";
    GameProgressData read;
    RoundTrip(progress, read);
    EXPECT_TRUE(read.IsInUse());
    EXPECT_STREQ(read.GetEntry(15).miniGameName.GetCString(), "ArmbrustMiniGame");
    EXPECT_EQ(read.GetDecision(15), 1);
    // Taking the record out of use also clears its entries, so the name and decision read back
    // above are gone.
    read.SetInUse(false);
    EXPECT_EQ(read.GetDecision(15), -1);
    EXPECT_STREQ(read.GetEntry(15).miniGameName.GetCString(), "");
}

// Lookups of an unknown name must not add an entry, because every entry is written to the save.
TEST(QuizDataTest, GettersCreateNothingAndSettersCreateTheEntry)
{
    QuizData quiz;
    EXPECT_EQ(quiz.GetValueSeed("Never"), 0);
    EXPECT_EQ(quiz.GetValueIdx("Never"), 0);
    EXPECT_FALSE(quiz.IsAborted("Never"));
    EXPECT_EQ(quiz.GetEntryCount(), 0u);
    // One setter creates the whole entry; the fields it does not set start at 0 and false.
    quiz.SetValueIdx("Never", 4);
    EXPECT_EQ(quiz.GetEntryCount(), 1u);
    EXPECT_EQ(quiz.GetValueSeed("Never"), 0);
    EXPECT_EQ(quiz.GetValueIdx("Never"), 4);
    EXPECT_FALSE(quiz.IsAborted("Never"));
}

TEST(QuizDataTest, WritesInNameOrderAndReadingReplacesTheEntries)
{
    QuizData quiz;
    // B is set before A on purpose: the expected lines start with A, which shows that the order
    // comes from the names and not from the calls.
    quiz.SetValueSeed("B", 2);
    quiz.SetAborted("A", true);
    NameRecorder recorder;
    quiz.Serialize(recorder);
    EXPECT_EQ(recorder.names,
              (std::vector<std::string>{"Number of QuizGames=2", "[Quiz0", "Name=A", "ValueIdx=0", "ValueSeed=0",
                                        "Aborted=true", "]", "[Quiz1", "Name=B", "ValueIdx=0", "ValueSeed=2",
                                        "Aborted=false", "]"}));
    QuizData read;
    // An entry that the written data lacks; it has to disappear, since reading replaces the
    // entries instead of merging them.
    read.SetValueIdx("Gone", 3);
    RoundTrip(quiz, read);
    EXPECT_EQ(read.GetEntryCount(), 2u);
    EXPECT_TRUE(read.IsAborted("A"));
    EXPECT_EQ(read.GetValueSeed("B"), 2);
    EXPECT_EQ(read.GetValueIdx("Gone"), 0);
}

// Pins the table that links each character's outfit variation to an unlock item.
TEST(UnlockablesDataTest, ResetBuildsTheTextureVariationsOfTheCharacterList)
{
    const UnlockablesData unlocks;
    struct Row
    {
        const char* id;
        std::int32_t variation;
        std::int32_t item;
        bool unlocked;
    };
    // An item of -1 means that no unlock item belongs to the variation, and such rows start
    // unlocked. The other rows number their items 0 to 9 in table order, so inserting a row shifts
    // the items after it.
    const Row expected[] = {
        {"Tamo", 0, 0, false},          {"Tamo", 1, 1, false},      {"Tamo", 2, 2, false},
        {"SchoolTeacher", 1, -1, true}, {"SchoolTeacher", 2, 3, false}, {"StrongGuy", 1, -1, true},
        {"StrongGuy", 2, 4, false},     {"HippyGirl", 1, -1, true}, {"HippyGirl", 2, 5, false},
        {"Beau", 1, 6, false},          {"Beau", 2, 7, false},      {"HipGuy", 1, 8, false},
        {"HipGuy", 2, 9, false},
    };
    const auto& records = unlocks.GetTextureVariations();
    ASSERT_EQ(records.size(), std::size(expected));
    for (std::size_t index = 0; index < records.size(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_STREQ(records[index].characterId.GetCString(), expected[index].id);
        EXPECT_EQ(records[index].variation, expected[index].variation);
        EXPECT_EQ(records[index].unlockItem, expected[index].item);
        EXPECT_EQ(records[index].unlocked, expected[index].unlocked);
    }
}

// Follows unlocks from single items to the complete set, including indices outside the lists.
TEST(UnlockablesDataTest, UnlockTests)
{
    UnlockablesData unlocks;
    EXPECT_TRUE(unlocks.IsTextureVariationUnlocked("SchoolTeacher", 1));
    EXPECT_FALSE(unlocks.IsTextureVariationUnlocked("Beau", 1));
    EXPECT_TRUE(unlocks.IsTextureVariationUnlocked("Marvik", 1)) << "an id without record";
    // Category 1 holds the variation items, and item 6 is the one the table gives to Beau
    // variation 1.
    unlocks.Unlock(1, 6);
    EXPECT_TRUE(unlocks.IsTextureVariationUnlocked("Beau", 1));

    // Minigame 3 is open from the start, while minigame 2 waits for item 0 of category 0, which is
    // unlocked below.
    EXPECT_TRUE(unlocks.IsMiniGameUnlocked(3));
    EXPECT_FALSE(unlocks.IsMiniGameUnlocked(2));
    unlocks.Unlock(0, 0);
    EXPECT_TRUE(unlocks.IsMiniGameUnlocked(2));
    EXPECT_FALSE(unlocks.IsMiniGameUnlocked(25));
    EXPECT_FALSE(unlocks.IsMiniGameUnlocked(-1));

    // Indices outside the lists neither read nor write outside them.
    unlocks.Unlock(6, 0);
    // Category 0 has 10 items, so 10 is one past its last.
    unlocks.Unlock(0, 10);
    unlocks.Unlock(-1, -1);
    EXPECT_FALSE(unlocks.IsUnlocked(0, 10));
    EXPECT_FALSE(unlocks.IsUnlocked(5, 5));

    EXPECT_FALSE(unlocks.AreAllUnlocked());
    // Some items are already unlocked here; unlocking them again changes nothing.
    for (std::int32_t category = 0; category < UnlockablesInfo::CATEGORY_COUNT; ++category)
        for (std::int32_t item = 0; item < UnlockablesInfo::GetItemCount(category); ++item)
            unlocks.Unlock(category, item);
    EXPECT_TRUE(unlocks.AreAllUnlocked());
}

// A body may hold just part of the record, and the stored variation flag must not grant what
// category 1 withholds.
TEST(UnlockablesDataTest, ReadingKeepsMissingBitsAndTheVariationFlagUnlocksNothing)
{
    UnlockablesData unlocks;
    // Set before reading and left out of the body, so it shows whether reading clears bits it does
    // not find.
    unlocks.Unlock(2, 12);
    const std::vector<std::uint8_t> body = WriteBody([](Serializer& out) {
        bool set = true;
        out.BeginSection("UnlockablesCategory4");
        out.Serialize("Unlockable_25", set);
        out.EndSection();
        out.BeginSection("TextureVariations");
        out.Serialize("Beau Variation1", set);
        out.EndSection();
        out.BeginSection("Characters");
        out.Serialize("isTamoUnlocked", set);
        out.EndSection();
    });
    ReadBody<UnlockablesData>(body, unlocks, [](Serializer& in, UnlockablesData& target) { target.Serialize(in); });
    EXPECT_TRUE(unlocks.IsUnlocked(4, 25));
    EXPECT_TRUE(unlocks.IsUnlocked(2, 12)) << "a bit missing in the file keeps its value";
    // Record 9 is Beau variation 1, whose flag is taken from the body. The unlock test ignores
    // that flag and asks for item 6 of category 1, which is still locked.
    EXPECT_TRUE(unlocks.GetTextureVariations()[9].unlocked);
    EXPECT_FALSE(unlocks.IsUnlocked(1, 6));
    EXPECT_FALSE(unlocks.IsTextureVariationUnlocked("Beau", 1)) << "category 1 decides";
    EXPECT_TRUE(unlocks.IsTamoUnlocked());

    NameRecorder recorder;
    unlocks.Serialize(recorder);
    const std::vector<std::string>& names = recorder.names;
    EXPECT_EQ(names.front(), "[UnlockablesCategory0");
    EXPECT_NE(std::find(names.begin(), names.end(), "SchoolTeacher Variation1=true"), names.end());
    // The last three lines are "[Characters", the Tamo flag and "]", which puts the section's
    // opening third from the end.
    EXPECT_EQ(names[names.size() - 3], "[Characters");
    // The sum lists the items per category, 75 in all. The search from position 0 accepts the
    // prefix just at the start of a line, so section lines, which begin with "[", are not counted.
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("Unlockable_", 0) == 0; }),
              10 + 10 + 13 + 11 + 26 + 5);
}
} // namespace
