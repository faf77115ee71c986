/*
 * Checks that Filename holds its own copy of a text: it compares by exact characters, treats a
 * default object and an empty String as equal, and is affected neither by later changes to its
 * source nor by changes to what Get returned.
 */
#include "foundation/text/Filename.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(Filename, DefaultEqualsEveryEmptyText)
{
    const Filename none;
    EXPECT_TRUE(none == String());
    EXPECT_TRUE(none == String(""));
    EXPECT_FALSE(none != String());
    EXPECT_TRUE(none != String("a"));
    EXPECT_STREQ(none.Get().GetCString(), "");
}

TEST(Filename, TakesTheCharactersOfItsSource)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%s", "[CP]\\Particles\\spark.tga");
    String source(buffer);
    Filename filename(source);
    // The path owns a copy: changing the source afterwards does not reach it.
    source = "other";
    EXPECT_TRUE(filename == String("[CP]\\Particles\\spark.tga"));
    // Comparison is case-sensitive, and backslashes and the bracketed prefix are kept as given.
    EXPECT_FALSE(filename == String("[cp]\\particles\\spark.tga"));

    Filename copy(filename);
    EXPECT_TRUE(copy == filename.Get());

    Filename assigned;
    assigned = filename;
    EXPECT_TRUE(assigned == String("[CP]\\Particles\\spark.tga"));
    assigned = String("b.png");
    EXPECT_TRUE(assigned == String("b.png"));
    // Assigning an empty String must clear the earlier text.
    assigned = String();
    EXPECT_TRUE(assigned == String(""));

    Filename& self = assigned;
    assigned = String("c.png");
    // Source and destination are the same object here, and the text must survive.
    assigned = self;
    EXPECT_TRUE(assigned == String("c.png"));

    // Get returns a copy.
    String got = assigned.Get();
    got.Append("x");
    EXPECT_TRUE(assigned == String("c.png"));
}
