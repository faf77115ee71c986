/*
 * Checks how a path of names separated by bars is resolved to a node below a root. PathTreeNode
 * supplies just the operations the walk calls, so no real state graph is needed, and every node
 * reports bad paths into one list owned by the fixture. Each case therefore checks two results:
 * the node found, and what was reported as invalid. A path that merely leads nowhere reports
 * nothing.
 */
#include "stategraph/nodes/ChildPath.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace stategraph;

namespace
{
// A tree of named nodes, some of them containers, with the operations the path walk asks for.
struct PathTreeNode
{
    std::string name;
    std::vector<std::unique_ptr<PathTreeNode>> children;
    bool isContainer = false;
    // Shared by the whole tree and not owned. Add copies it to the child, so it must be set on the
    // root before any child is added.
    std::vector<std::string>* invalidPaths = nullptr;

    const char* GetName() const { return name.c_str(); }
    PathTreeNode* AsContainer() { return isContainer ? this : nullptr; }
    int GetChildCount() const { return static_cast<int>(children.size()); }
    PathTreeNode* GetChild(int i) { return children[static_cast<std::size_t>(i)].get(); }
    PathTreeNode* ChildByName(const char* wanted)
    {
        for (auto& child : children)
        {
            // The prefix test alone would let "Idl" match "Idle"; the equal length makes it a
            // whole-name match that ignores case.
            if (stategraph::NamePrefixEqualsNoCase(child->GetName(), wanted, std::strlen(wanted)) &&
                child->name.size() == std::strlen(wanted))
                return child.get();
        }
        return nullptr;
    }
    void ReportInvalidPath(const char* remaining) { invalidPaths->push_back(remaining); }

    PathTreeNode& Add(const std::string& childName, bool container)
    {
        children.push_back(std::make_unique<PathTreeNode>(PathTreeNode{childName, {}, container, invalidPaths}));
        // The reference stays valid when more siblings are added, because the vector moves the
        // owning pointers and not the nodes.
        return *children.back();
    }
};

struct PathCase
{
    const char* path;
    const char* found;   // the name of the node found, null for none
    const char* invalid; // the remaining path reported as invalid, null for none
};

// Root
//   Upper (container)      Hand, Arm
//   LowerBody (container)  Legs (container) -> Foot;  Hand
//   Idle, "*"
class ChildPathTest : public testing::Test
{
protected:
    ChildPathTest()
    {
        root.invalidPaths = &invalid;
        PathTreeNode& upper = root.Add("Upper", true);
        upper.Add("Hand", false);
        upper.Add("Arm", false);
        PathTreeNode& lower = root.Add("LowerBody", true);
        lower.Add("Legs", true).Add("Foot", false);
        lower.Add("Hand", false);
        root.Add("Idle", false);
        root.Add("*", false);
    }

    PathTreeNode root{"Root", {}, true, nullptr};
    std::vector<std::string> invalid;
};
} // namespace

TEST_F(ChildPathTest, FollowsThePathRules)
{
    // A segment before the last may be a prefix ("Low" enters LowerBody), but the last must be the
    // whole name. A leading star stands for one container level, so "*|Foot" misses Foot two
    // levels down, while a star as the last segment is an ordinary name. A report carries the path
    // from the bad segment on, and "Nowhere||Hand" reports none because the walk ends before its
    // empty segment.
    const PathCase cases[] = {
        {"idle", "Idle", nullptr},
        {"Idl", nullptr, nullptr},
        {"upper|hand", "Hand", nullptr},
        {"Low|Legs|Foot", "Foot", nullptr},
        {"Idle|Hand", nullptr, nullptr},
        {"*|Foot", nullptr, nullptr},
        {"LowerBody|*|Foot", "Foot", nullptr},
        {"*|Arm", "Arm", nullptr},
        {"*anything|Arm", "Arm", nullptr},
        {"*", "*", nullptr},
        {"Upper|*", nullptr, nullptr},
        {"Nowhere||Hand", nullptr, nullptr},
        {"", nullptr, ""},
        {"|Upper|Hand", nullptr, "|Upper|Hand"},
        {"Up*|Hand", nullptr, "Up*|Hand"},
        {"Upper||Hand", nullptr, "|Hand"},
        {"Upper|", nullptr, ""},
    };
    for (const PathCase& example : cases)
    {
        invalid.clear();
        PathTreeNode* found = stategraph::FindChildByPath(&root, example.path);
        EXPECT_EQ(found != nullptr ? found->name : "(none)", example.found != nullptr ? example.found : "(none)")
            << example.path;
        const std::vector<std::string> expectedInvalid =
            example.invalid != nullptr ? std::vector<std::string>{example.invalid} : std::vector<std::string>{};
        EXPECT_EQ(invalid, expectedInvalid) << example.path;
    }
    invalid.clear();
    // A null path is reported like an empty one.
    EXPECT_EQ(stategraph::FindChildByPath(&root, nullptr), nullptr);
    EXPECT_EQ(invalid, std::vector<std::string>{""});
}

// The wildcard tries the child containers in order: the first one that holds the rest of the path wins.
TEST_F(ChildPathTest, AWildcardTakesTheFirstContainerThatHoldsTheRest)
{
    PathTreeNode* hand = stategraph::FindChildByPath(&root, "*|Hand");
    ASSERT_NE(hand, nullptr);
    // Upper and LowerBody both hold a Hand, so the node itself is compared; its name could not
    // tell them apart.
    EXPECT_EQ(hand, root.GetChild(0)->GetChild(0));
}
