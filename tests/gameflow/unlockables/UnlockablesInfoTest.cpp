/*
 * Checks the shop's price table from three sides: the defaults of a fresh UnlockablesInfo, the
 * values a cast file puts over them, and the tooltips it declares to a serializer. The fixture
 * sets up the "[CP]" shortcut and its own CastManager first, because reading a table goes through
 * both.
 */
#include "data/files/FileSystem.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "gameflow/unlockables/UnlockablesInfo.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tools/sampledata/ShopData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
struct PriceCase
{
    std::int32_t category;
    std::int32_t item;
    std::uint32_t price;
};

// A table in a scratch "[CP]" read as the shop reads it.
class UnlockablesInfoFile : public ::testing::Test
{
protected:
    UnlockablesInfoFile()
    {
        CastManager::SetInstance(m_casts.get());
        FileSystem::GetInstance()->AddShortcut("[CP]", m_folder.Path().c_str());
    }
    ~UnlockablesInfoFile() override
    {
        // The manager is destroyed while it is still the current instance, and the pointer is
        // cleared right after, so later tests find no dangling manager.
        FileSystem::GetInstance()->RemoveShortcut("[CP]");
        m_casts.reset();
        CastManager::SetInstance(nullptr);
    }

    // The cast holds the address of the caller's info, so it is removed again before returning;
    // otherwise the manager would keep a pointer to an object on the test's stack.
    void Read(UnlockablesInfo& info, const std::string& xml)
    {
        m_folder.WriteFile("MetaData/UnlockablesInfo.xml", xml);
        Cast* cast = m_casts->GetOrCreateCast(UnlockablesInfo::CAST_NAME, 1);
        cast->SetFileName(UnlockablesInfo::FILE_PATH);
        cast->CreateMember(&info, 1);
        m_casts->LoadCast(UnlockablesInfo::CAST_NAME);
        m_casts->RemoveCast(String(UnlockablesInfo::CAST_NAME));
    }

    TemporaryFolder m_folder;
    std::unique_ptr<CastManager> m_casts = std::make_unique<CastManager>();
};
} // namespace

TEST(UnlockablesInfo, DefaultPricesFollowTheTable)
{
    const UnlockablesInfo info;
    // The rows sit on both sides of each price step: in category 2, items 0 and 1 cost 15000, item
    // 2 starts the 20000 range, item 11 ends it and item 12 is back at 15000.
    const PriceCase cases[] = {
        {0, 0, 50000},  {0, 9, 50000},  {1, 0, 100000}, {1, 9, 100000}, {2, 0, 15000}, {2, 1, 15000},
        {2, 2, 20000},  {2, 5, 20000},  {2, 8, 20000},  {2, 11, 20000}, {2, 12, 15000}, {3, 10, 10000},
        {4, 25, 10000}, {5, 4, 50000},
        // Outside the table.
        {2, 13, 0},     {-1, 0, 0},     {6, 0, 0},      {0, -1, 0},
    };
    for (const PriceCase& entry : cases)
        EXPECT_EQ(info.GetPrice(entry.category, entry.item), entry.price) << entry.category << "/" << entry.item;
    std::int32_t items = 0;
    for (std::int32_t category = 0; category < UnlockablesInfo::CATEGORY_COUNT; ++category)
        items += UnlockablesInfo::GetItemCount(category);
    // 10 + 10 + 13 + 11 + 26 + 5 items.
    EXPECT_EQ(items, 75);
    EXPECT_EQ(info.GetName(), String("Unlockables Info"));
}

TEST_F(UnlockablesInfoFile, FileValuesOverrideAndMissingOnesKeepTheirDefault)
{
    UnlockablesInfo info;
    Read(info, ShopData::PRICE_TABLE);
    EXPECT_EQ(info.GetPrice(0, 0), 25000u);
    EXPECT_EQ(info.GetPrice(2, 3), 12500u);
    EXPECT_EQ(info.GetPrice(5, 4), 75000u);
    // A zero in the file counts as a value and replaces the default of 50000.
    EXPECT_EQ(info.GetPrice(0, 1), 0u) << "a free item";
    EXPECT_EQ(info.GetPrice(0, 4), 50000u) << "not in the file: the default";
    EXPECT_TRUE(info.IsChanged());
    EXPECT_EQ(info.GetPrice(1, 0), 100000u);
}

TEST(UnlockablesInfoTest, TheEditorDescribesEachPriceByItsCategory)
{
    UnlockablesInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    const std::vector<std::string> lines = recording.Declarations();
    const struct
    {
        const char* key;
        const char* hint;
    } cases[] = {
        {"Minigame 1 cost", "hint Tooltip=Cost to unlock Minigame"},
        {"CharacterTexture 10 cost", "hint Tooltip=Cost to unlock CharacterTexture"},
        {"Artwork 3 cost", "hint Tooltip=Cost to unlock Artwork"},
        {"Fact 11 cost", "hint Tooltip=Cost to unlock Fact"},
        {"AudioClip 26 cost", "hint Tooltip=Cost to unlock Audio Clip"},
        {"Foto 5 cost", "hint Tooltip=Cost to unlock Foto"},
    };
    for (const auto& c : cases)
    {
        const auto field = std::find_if(lines.begin(), lines.end(), [&c](const std::string& line) {
            // The leading space and the "=" match the key as a whole, not as the tail of a longer
            // name.
            return line.find(std::string(" ") + c.key + "=") != std::string::npos;
        });
        ASSERT_NE(field, lines.end()) << c.key;
        // The hint is the line before the field, so a field on the first line would make field - 1
        // invalid.
        ASSERT_NE(field, lines.begin()) << c.key;
        EXPECT_EQ(*(field - 1), c.hint) << c.key;
    }
}
