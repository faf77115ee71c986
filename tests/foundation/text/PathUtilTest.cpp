/*
 * Checks path functions that work on text, mostly through tables of an input path and its expected
 * result. ExpectEach runs a one-argument function over such a table, while functions with more
 * arguments are called directly. Both slash kinds are accepted as input, but the kind written
 * differs between functions, so the expected texts spell it out.
 */
#include "foundation/text/PathUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct PathCase
{
    const char* path;
    const char* expected;
};

// Takes a plain function pointer, so just functions from one String to a String fit. The path is
// added to a failure message to identify the row.
void ExpectEach(String (*function)(const String&), const std::vector<PathCase>& cases)
{
    for (const PathCase& c : cases)
        EXPECT_STREQ(function(String(c.path)).GetCString(), c.expected) << c.path;
}

// Converts to std::string so that whole folder lists can be compared and printed by the test
// library.
std::vector<std::string> Names(const std::vector<String>& strings)
{
    std::vector<std::string> names;
    for (const String& s : strings)
        names.emplace_back(s.GetCString());
    return names;
}
} // namespace

TEST(PathUtil, ExtensionsCountOnlyAfterTheLastSeparator)
{
    // A dot in a folder name does not count: "old.dir/file" has no extension. A trailing dot gives
    // an empty one.
    ExpectEach(PathUtil::GetExtension, {{"a/b.tar.gz", "gz"}, {"old.dir/file", ""}, {"old.dir\\file", ""},
                                        {"name.", ""}, {"noext", ""}, {"", ""}});
    ExpectEach(PathUtil::RemoveExtension,
               {{"a/b.tar.gz", "a/b.tar"}, {"old.dir/file", "old.dir/file"}, {"x.xml", "x"}});
    EXPECT_STREQ(PathUtil::ReplaceExtension("Data\\tex.tga", "q7").GetCString(), "Data\\tex.q7");
    // Without an extension to replace, the new one is appended together with its dot.
    EXPECT_STREQ(PathUtil::ReplaceExtension("Data\\tex", "q7").GetCString(), "Data\\tex.q7");
}

TEST(PathUtil, SeparatorRunsBecomeOneSeparatorOfTheChosenKind)
{
    EXPECT_STREQ(PathUtil::NormalizeSeparators("a//b\\\\c/", "\\").GetCString(), "a\\b\\c\\");
    // Leading runs collapse too, so the double separator of a network path does not survive.
    EXPECT_STREQ(PathUtil::NormalizeSeparators("\\\\server\\share", "\\").GetCString(), "\\server\\share");
    EXPECT_STREQ(PathUtil::NormalizeSeparators("a\\\\b//c", "/").GetCString(), "a/b/c");
    // An existing trailing separator of either kind is kept as it is, and an empty path stays
    // empty instead of becoming a root.
    ExpectEach(PathUtil::AddTrailingSeparator, {{"Data", "Data\\"}, {"Data/", "Data/"}, {"Data\\", "Data\\"}, {"", ""}});
}

TEST(PathUtil, CanonicalizeRemovesParentReferences)
{
    // A ".." removes the nearest folder kept before it: in "a/b/c/../../d" the first removes c and
    // the second b, leaving "a\d". With no folder left to remove it stays, so "a/../../b" becomes
    // "..\b". A single "." is kept.
    ExpectEach(PathUtil::Canonicalize, {{"a/b/../c", "a\\c"},
                                        {"../a/b", "..\\a\\b"},
                                        {"../../a", "..\\..\\a"},
                                        {"a/../../b", "..\\b"},
                                        {"a/b/c/../../d", "a\\d"},
                                        {"a/./b", "a\\.\\b"},
                                        {"file.txt", "file.txt"}});
}

TEST(PathUtil, SplitPathIntoDriveFoldersAndFile)
{
    String drive;
    std::vector<String> folders;
    String file;
    bool absolute = false;

    PathUtil::SplitPath("C:\\Data\\Common\\x.xml", drive, folders, file, absolute);
    EXPECT_STREQ(drive.GetCString(), "C:");
    EXPECT_EQ(Names(folders), (std::vector<std::string>{"Data", "Common"}));
    EXPECT_STREQ(file.GetCString(), "x.xml");
    EXPECT_TRUE(absolute);

    // The same output variables are reused on purpose: drive, folders and the absolute flag from
    // the previous call must be replaced, not added to.
    PathUtil::SplitPath("Data/Common/", drive, folders, file, absolute);
    EXPECT_STREQ(drive.GetCString(), "");
    EXPECT_EQ(Names(folders), (std::vector<std::string>{"Data", "Common"}));
    EXPECT_STREQ(file.GetCString(), "");
    EXPECT_FALSE(absolute);

    PathUtil::SplitPath("x.xml", drive, folders, file, absolute);
    EXPECT_TRUE(folders.empty());
    EXPECT_STREQ(file.GetCString(), "x.xml");

    PathUtil::SplitPath("", drive, folders, file, absolute);
    EXPECT_TRUE(folders.empty());
    EXPECT_STREQ(file.GetCString(), "");
}

TEST(PathUtil, PiecesOfASplitPath)
{
    EXPECT_STREQ(PathUtil::GetDrive("C:\\Data\\x.xml").GetCString(), "C:");
    // The drive is dropped but the leading slash stays for an absolute path, and the separators
    // come out as forward slashes.
    ExpectEach(PathUtil::GetDirectory,
               {{"C:\\Data\\Common\\x.xml", "/Data/Common/"}, {"Data\\x.xml", "Data/"}, {"x.xml", ""}});
    ExpectEach(PathUtil::GetFileName, {{"C:\\Data\\x.xml", "x.xml"}, {"Data/", ""}});
    // The file name is kept and the folder before it goes; a path without folders is returned
    // unchanged.
    ExpectEach(PathUtil::RemoveLastFolder,
               {{"C:\\Data\\Common\\x.xml", "C:/Data/x.xml"}, {"Data/Common/", "Data/"}, {"x.xml", "x.xml"}});
}

TEST(PathUtil, SlashPathParts)
{
    String path("Vantorel/");
    PathUtil::AppendPart(path, "Windows");
    EXPECT_STREQ(path.GetCString(), "Vantorel/Windows/");
    ExpectEach(PathUtil::RemoveLastPart, {{"a/b/", "a/"}, {"a/", ""}, {"", ""}});
}

TEST(PathUtil, HashIgnoresCaseSeparatorKindAndRepeats)
{
    const std::uint32_t hash = PathUtil::Hash("Data\\Common\\X.xml");
    EXPECT_EQ(PathUtil::Hash("data/common/x.XML"), hash);
    EXPECT_EQ(PathUtil::Hash("Data//Common\\/x.xml"), hash);
    // A separator still counts towards the hash, so joining two names gives a different value, as
    // does swapping folders.
    EXPECT_NE(PathUtil::Hash("Data\\Commonx.xml"), hash);
    EXPECT_NE(PathUtil::Hash("Common\\Data\\X.xml"), hash);
    EXPECT_EQ(PathUtil::Hash(""), 0u);
    // One step by hand: rotl7(0 ^ 'a') then rotl7(h ^ 0x20).
    EXPECT_EQ(PathUtil::Hash("A/"), ((0x61u << 7) ^ 0x20u) << 7);
}
