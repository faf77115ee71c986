/*
 * Checks that a name table numbers names from 0 in the order they are added, finds them again by
 * exact text after it has grown, and starts over at 0 when cleared.
 */
#include "data/serialization/BinXmlNameTable.h"

#include <gtest/gtest.h>

#include <string>

TEST(BinXmlNameTableTest, NamesKeepTheirIndexesAcrossGrowth)
{
    // Thousands of names differing only in a trailing number, as a tree with a section per entry has;
    // the table grows several times meanwhile.
    BinXmlNameTable names;
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(names.Add(("Node" + std::to_string(i)).c_str()), i);
    ASSERT_EQ(names.GetCount(), 5000u);
    for (int i = 0; i < 5000; ++i)
    {
        const std::string text = "Node" + std::to_string(i);
        ASSERT_EQ(names.Find(text.c_str()), i) << text;
        ASSERT_STREQ(names.GetName(static_cast<std::uint16_t>(i)).GetCString(), text.c_str());
    }
    // Node5000 is the first name not added, and node1 differs from an added name only in case.
    EXPECT_EQ(names.Find("Node5000"), -1);
    EXPECT_EQ(names.Find("node1"), -1);
}

TEST(BinXmlNameTableTest, EmptyAndNullTextsAreOneName)
{
    BinXmlNameTable names;
    EXPECT_EQ(names.Find(""), -1);
    EXPECT_EQ(names.Find(nullptr), -1);
    names.Add("Id");
    // Id took index 0, so this entry gets 1, and the lookup with null finds the same one.
    EXPECT_EQ(names.Add(""), 1);
    EXPECT_EQ(names.Find(nullptr), 1);
    EXPECT_EQ(names.Find("Id"), 0);
}

TEST(BinXmlNameTableTest, ClearForgetsEveryName)
{
    BinXmlNameTable names;
    names.Add("Id");
    names.Add("Weight");
    names.Clear();
    EXPECT_EQ(names.GetCount(), 0u);
    EXPECT_EQ(names.Find("Id"), -1);
    EXPECT_EQ(names.Add("Weight"), 0);
    EXPECT_EQ(names.Find("Weight"), 0);
}
