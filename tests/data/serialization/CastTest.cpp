/*
 * Exercises a cast manager, which holds a tree of named casts with members, by editing it directly
 * and by passing it through XML text, files on disk and binary bytes. The fixture owns one manager
 * and installs it as the global instance for the length of a test. Loading opens the "Cast"
 * section, lets the manager serialize itself and then turns stored GUIDs into object links.
 * CastTree::Load does this from the file named by a loader cast. Results are looked up by path,
 * member name or GUID. Heap objects are added with a second argument of 0, objects on the stack
 * with 1.
 */
#include "data/files/File.h"
#include "data/files/FileImpl.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastTree.h"
#include "data/serialization/Factory.h"
#include "data/serialization/Object.h"
#include "data/serialization/ObjectLink.h"
#include "data/serialization/PersistentHints.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "platform/windows/ManualClock.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/BinXmlTestSupport.h"
#include "tests/support/CapturedLog.h"
#include "tools/xmlwriter/XmlSerializerFromObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <string>

namespace
{
// A small member class: a number and a link to another member.
class CastTestItem final : public Object
{
public:
    OBJECT_CLASS_NAME(CastTestItem)

    void Serialize(Serializer& serializer) override
    {
        // These ids are the format for both directions. The same function writes and reads, and
        // the XML text below has to spell "value" and "target" the same way.
        serializer.Serialize("value", value);
        serializer.Serialize("target", target);
    }

    std::int32_t value = 0;
    ObjectLink<CastTestItem> target;
};
// Lets the Type text "CastTestItem" in a file become an object. Without the registration First and
// Second could not be created by name.
FACTORY_REGISTER(Object, CastTestItem);

// Gives each test an empty manager that is also the global instance.
class CastTest : public ::testing::Test
{
protected:
    CastTest() { CastManager::SetInstance(&manager); }
    ~CastTest() override
    {
        // Destroys the casts while the manager is still the global instance, then builds an empty
        // one in the same place, so that the member's own destructor later has a live object to
        // destroy.
        manager.~CastManager();
        new (&manager) CastManager();
        CastManager::SetInstance(nullptr);
    }

    // Takes the text by value because the file reads from its buffer, which has to stay alive
    // until the reader is done.
    void LoadXml(std::string text)
    {
        File file;
        file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false);
        XmlSerializerToObject reader(file, 0);
        reader.BeginSection("Cast");
        manager.Serialize(reader);
        reader.EndSection();
        // Has to come after the whole text is read, since a link may name a member further down:
        // First targets Second, which follows it.
        manager.ResolveAllLinks();
    }

    // Some code below rebuilds this object in place. Its address stays the same, so the pointer
    // given to SetInstance still fits, but casts and members obtained earlier are gone.
    CastManager manager;
};

const char* const kCastXml = R"(<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="A/B"/><I id="CastType" val="1"/><Section id="Cast"><Section id="B">
<Section id="Member_0"><T id="Name" val="First"/><T id="Type" val="CastTestItem"/><I id="MemberType" val="1"/>
<T id="MemberGuid" val="11111111-2222-3333-4444-555555555555"/>
<Section id="Object"><I id="value" val="7"/><G id="target" value="66666666-2222-3333-4444-555555555555"/></Section></Section>
<Section id="Member_1"><T id="Name" val="Second"/><T id="Type" val="CastTestItem"/><I id="MemberType" val="1"/>
<T id="MemberGuid" val="66666666-2222-3333-4444-555555555555"/><Section id="Object"><I id="value" val="8"/></Section></Section>
</Section></Section></Section>
<Section id="Cast_1"><T id="Name" val="Missing"/><I id="CastType" val="0"/></Section>
</Section></Section></Root>)";
} // namespace

TEST_F(CastTest, XmlCastFileCreatesDynamicMembersAndResolvesLinks)
{
    CapturedLog log;
    LoadXml(kCastXml);

    Cast* cast = manager.FindCast("A/B");
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(std::string(cast->GetPath().GetCString()), "A/B");
    ASSERT_EQ(cast->GetMemberCount(), 2);
    auto* first = static_cast<CastTestItem*>(cast->FindMember("First")->GetObject());
    auto* second = static_cast<CastTestItem*>(cast->FindMember("Second")->GetObject());
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(second->value, 8);
    EXPECT_EQ(first->target.Get(), second);
    EXPECT_EQ(manager.FindMemberByGuid(Guid::FromText("11111111-2222-3333-4444-555555555555"))->GetObject(), first);
    // A cast of CastType 0 is expected to exist already. It is not created from the file, only
    // logged, and the casts read beside it stay.
    EXPECT_EQ(manager.FindCast("Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Static Cast Missing not found!"));
}

TEST_F(CastTest, CastFileLoadsFromDiskAndAMissingFileFails)
{
    TemporaryFolder folder;
    const std::string path = (folder.Path() / "Stage.xml").string();
    std::ofstream(path) << kCastXml;

    // The loader only carries the file name. What the file holds lands in the manager under its
    // own path, so "A/B" is found at the top and not below "Stage".
    Cast* loader = manager.GetOrCreateCast("Stage", 1);
    loader->SetFileName(String(path));
    ASSERT_TRUE(CastTree::Load(loader));
    Cast* cast = manager.FindCast("A/B");
    ASSERT_NE(cast, nullptr);
    auto* first = static_cast<CastTestItem*>(cast->FindMember("First")->GetObject());
    // The test makes no ResolveAllLinks call of its own, so the link has to work after Load alone.
    EXPECT_EQ(first->target.Get(), cast->FindMember("Second")->GetObject());

    CapturedLog log;
    loader->SetFileName(String((folder.Path() / "Missing.xml").string()));
    EXPECT_FALSE(CastTree::Load(loader));
    EXPECT_TRUE(log.Contains("CastTree::Load: Could not load cast from <"));

    // A file cut short says which file it is, beside the parser's line and column.
    const std::string cut = (folder.Path() / "Cut.xml").string();
    // Half of the text leaves the root element unclosed, so the parser must fail. Only the log is
    // checked for this file, not the result of Load.
    std::ofstream(cut) << std::string(kCastXml).substr(0, std::strlen(kCastXml) / 2);
    loader->SetFileName(String(cut));
    log.Clear();
    CastTree::Load(loader);
    EXPECT_TRUE(log.Contains("Error: Xml parsing error:\n"));
    EXPECT_TRUE(log.Contains("CastTree::Load: <" + cut + "> is damaged; nothing in it is read"));
}

// A value whose id lost a letter is read by nothing: the member keeps its default, and the file, line
// and entry are named. A whole file names nothing.
TEST_F(CastTest, AnEntryNothingReadsIsNamedWithItsFileAndLine)
{
    TemporaryFolder folder;
    const std::string path = (folder.Path() / "Stage.xml").string();
    std::string damaged = kCastXml;
    // Searches for the entry with the value 7, because Second has a "value" entry too, but
    // replaces only its first 13 characters. The new text is equally long, so the rest of the
    // entry stays as it was.
    damaged.replace(damaged.find("<I id=\"value\" val=\"7\"/>"), std::strlen("<I id=\"value\""), "<I id=\"valve\"");
    std::ofstream(path) << damaged;
    Cast* loader = manager.GetOrCreateCast("Stage", 1);
    loader->SetFileName(String(path));
    CapturedLog log;
    // An unread entry does not make the load fail; First is still created and its value stays at
    // the default 0.
    ASSERT_TRUE(CastTree::Load(loader));
    EXPECT_EQ(static_cast<CastTestItem*>(manager.FindCast("A/B")->FindMember("First")->GetObject())->value, 0);
    EXPECT_TRUE(log.Contains("<" + path + "> line 5: the entry <I id=\"valve\"> of section 'Object' is read by nothing (a "
                             "damaged id?); it is ignored"));

    std::ofstream(path) << kCastXml;
    log.Clear();
    ASSERT_TRUE(CastTree::Load(loader));
    EXPECT_FALSE(log.Contains("is read by nothing"));
}

TEST_F(CastTest, BinaryCastFileRoundTripKeepsStaticAndDynamicMembers)
{
    Cast* cast = manager.GetOrCreateCast("Root", 1);
    CastTestItem settings;
    settings.SetName("Settings");
    settings.value = 3;
    // The cast refers to this stack object itself, so reading the bytes back should fill it in
    // place.
    cast->CreateMember(&settings, 1);
    auto* dynamic = new CastTestItem();
    dynamic->SetName("Extra");
    dynamic->value = 9;
    cast->CreateMember(dynamic, 0);
    const Guid settingsGuid = cast->GetMember(0)->GetGuid();

    const std::vector<std::uint8_t> bytes = WriteBinXml([&](Serializer& writer) {
        writer.BeginSection("Cast");
        manager.Serialize(writer);
        writer.EndSection();
    });
    // Undoes both members in different ways before reading: Extra must be created anew from the
    // bytes, and Settings must get its 3 back in the existing object.
    cast->RemoveMember(dynamic);
    settings.value = 0;

    BinXmlBytesReader reader(bytes);
    reader->BeginSection("Cast");
    manager.Serialize(*reader);
    reader->EndSection();

    ASSERT_EQ(cast->GetMemberCount(), 2);
    EXPECT_EQ(cast->GetMember(0)->GetObject(), &settings);
    EXPECT_EQ(cast->GetMember(0)->GetGuid(), settingsGuid);
    EXPECT_EQ(settings.value, 3);
    EXPECT_EQ(static_cast<CastTestItem*>(cast->FindMember("Extra")->GetObject())->value, 9);
    // The local object dies before the fixture's manager does, so it has to leave the cast first.
    cast->RemoveMember(&settings);
}

TEST_F(CastTest, CastFileWrittenAsXmlLoadsBackWithItsMembersAndLinks)
{
    TemporaryFolder folder;
    const String path((folder / "Props.xml").c_str());
    Cast* cast = manager.GetOrCreateCast("Props/Chairs", 0);
    auto* first = new CastTestItem();
    // The name holds characters that XML must escape, so finding it again shows that writing and
    // reading agree.
    first->SetName("First & <best>");
    first->value = -5;
    cast->CreateMember(first, 0);
    auto* second = new CastTestItem();
    second->SetName("Second");
    second->value = 6;
    cast->CreateMember(second, 0);
    // Sets only the GUID, as a file would. Member 1 is Second because it was added after First.
    first->target.guid = cast->GetMember(1)->GetGuid();
    {
        // The block closes the writer and the file before Load opens the same path.
        File file;
        ASSERT_TRUE(file.Open(path, FileMode::Write | FileMode::Create));
        XmlSerializerFromObject writer(file);
        writer.BeginSection("Cast");
        manager.Serialize(writer);
        writer.EndSection();
    }
    // Starts over with an empty manager, so that whatever is found afterwards came from the file.
    // The cast and item pointers from above must not be used any more.
    manager.~CastManager();
    new (&manager) CastManager();

    Cast* loader = manager.GetOrCreateCast("Stage", 1);
    loader->SetFileName(path);
    ASSERT_TRUE(CastTree::Load(loader)) << folder.ReadFile("Props.xml");
    Cast* loaded = manager.FindCast("Props/Chairs");
    ASSERT_NE(loaded, nullptr) << folder.ReadFile("Props.xml");
    ASSERT_EQ(loaded->GetMemberCount(), 2);
    auto* firstLoaded = static_cast<CastTestItem*>(loaded->FindMember("First & <best>")->GetObject());
    auto* secondLoaded = static_cast<CastTestItem*>(loaded->FindMember("Second")->GetObject());
    EXPECT_EQ(firstLoaded->value, -5);
    EXPECT_EQ(secondLoaded->value, 6);
    EXPECT_EQ(firstLoaded->target.Get(), secondLoaded);
}

TEST_F(CastTest, MembersAndCastsOfOneNameGetDistinctGuidsWhileTheClockStandsStill)
{
    // With the time fixed and the names equal, neither can tell two GUIDs apart. The lookups would
    // return the wrong member if two shared one.
    ManualClock clock;
    Cast* cast = manager.GetOrCreateCast("A", 1);
    CastMember* first = cast->CreateMember(new CastTestItem(), 0);
    CastMember* second = cast->CreateMember(new CastTestItem(), 0);
    EXPECT_NE(first->GetGuid(), second->GetGuid());
    EXPECT_EQ(manager.FindMemberByGuid(first->GetGuid()), first);
    EXPECT_EQ(manager.FindMemberByGuid(second->GetGuid()), second);

    Cast* child = manager.GetOrCreateCast("A/A", 1);
    Cast* grandchild = manager.GetOrCreateCast("A/A/A", 1);
    EXPECT_NE(child->GetGuid(), cast->GetGuid());
    EXPECT_NE(grandchild->GetGuid(), child->GetGuid());
    EXPECT_EQ(manager.FindCastByGuid(grandchild->GetGuid()), grandchild);
}

TEST_F(CastTest, GuidChangeToAHeldGuidIsRefusedAndRemovalOfANonMemberDoesNothing)
{
    Cast* cast = manager.GetOrCreateCast("A", 1);
    CastMember* a = cast->CreateMember(new CastTestItem(), 0);
    CastMember* b = cast->CreateMember(new CastTestItem(), 0);
    const Guid oldGuid = a->GetGuid();
    // The refusal must leave the GUID lookup intact as well: the old GUID still finds a, and the
    // wanted one still finds b.
    manager.ChangeMemberGuid(a, b->GetGuid());
    EXPECT_EQ(a->GetGuid(), oldGuid);
    EXPECT_EQ(manager.FindMemberByGuid(oldGuid), a);
    EXPECT_EQ(manager.FindMemberByGuid(b->GetGuid()), b);

    CastTestItem stranger;
    cast->RemoveMember(&stranger);
    cast->MoveMember(Guid(), 0);
    EXPECT_EQ(cast->GetMemberCount(), 2);
}

TEST_F(CastTest, PersistentHintsKeepUniquelyNamedCopiesAndUpdateThem)
{
    CastTestItem source;
    source.SetName("Light");
    source.value = 5;
    PersistentHints& hints = manager.GetPersistentHints();
    // Adding one source twice stores two separate copies. The second is renamed "Light (1)"
    // because "Light" is taken.
    const Guid first = hints.Add(source, Guid());
    const Guid second = hints.Add(source, Guid());

    Cast* cast = manager.FindCast("PersistentHints");
    ASSERT_EQ(cast, hints.GetCast());
    ASSERT_EQ(cast->GetMemberCount(), 2);
    EXPECT_EQ(std::string(cast->GetMember(1)->GetObject()->GetName().GetCString()), "Light (1)");
    auto* copy = static_cast<CastTestItem*>(cast->FindMemberByGuid(first)->GetObject());
    EXPECT_NE(copy, &source);
    EXPECT_EQ(copy->value, 5);

    source.value = 6;
    // Writes into the second copy only; the first keeps 5.
    hints.Update(second, source);
    EXPECT_EQ(static_cast<CastTestItem*>(cast->FindMemberByGuid(second)->GetObject())->value, 6);
    EXPECT_EQ(copy->value, 5);

    // A GUID that names no stored member changes nothing and says so.
    CapturedLog log;
    const Guid unknown = Guid::CreateFromName("Not a hint");
    hints.Update(unknown, source);
    EXPECT_TRUE(log.Contains("PersistentHints::Update: no member with GUID " + std::string(unknown.ToString().GetCString())));
    EXPECT_EQ(cast->GetMemberCount(), 2);
}

namespace
{
// The receiver is the untyped pointer handed to Add and must really be a vector of strings. An
// entry reads like "B -1".
void RecordChildAdded(void* receiver, Cast* child, std::int32_t index)
{
    static_cast<std::vector<std::string>*>(receiver)->push_back(std::string(child->GetName().GetCString()) + " " +
                                                                std::to_string(index));
}

// The receiver must point to a 32-bit integer, which takes the index from the event.
void RecordMove(void* receiver, const CastMoveInfo* info)
{
    *static_cast<std::int32_t*>(receiver) = info->index;
}
} // namespace

TEST_F(CastTest, PathsCreateCastsWithBubblingEventsAndMovesReportTheirIndex)
{
    std::vector<std::string> onManager;
    manager.GetEvents()->ChildAdded.Add(&onManager, &RecordChildAdded);
    Cast* b = manager.GetOrCreateCast("A/B", 1);
    // One call creates A and then B. The manager hears of B too, although B is a child of A.
    EXPECT_EQ(onManager, (std::vector<std::string>{"A -1", "B -1"}));
    EXPECT_EQ(manager.FindCast("A/B"), b);
    EXPECT_EQ(std::string(b->GetPath().GetCString()), "A/B");

    CastMember* first = b->CreateMember(new CastTestItem(), 0);
    b->GetMember(0)->GetObject()->SetName("Light");
    b->CreateMember(new CastTestItem(), 0)->GetObject()->SetName("Light (1)");
    EXPECT_EQ(std::string(b->MakeUniqueMemberName("Light").GetCString()), "Light (2)");

    // Starts at a value the move does not report, so a handler that never ran would show.
    std::int32_t reported = 5;
    b->GetEvents()->Moved.Add(&reported, &RecordMove);
    // An index of -1 moves the member to the end. The event passes on the requested -1, not the
    // final position 1.
    b->MoveMember(first->GetGuid(), -1);
    EXPECT_EQ(reported, -1);
    EXPECT_EQ(b->GetMember(1), first);

    CastTestItem kept;
    b->CreateMember(&kept, 1);
    // Removing A takes B with it, but the object added with 1 is not destroyed and can still be
    // read.
    manager.RemoveCast(String("A"));
    EXPECT_EQ(manager.GetRootCastCount(), 0);
    EXPECT_EQ(kept.value, 0);
}

TEST_F(CastTest, ADetachedChildAddedAsARootCastHasNoParent)
{
    Cast* b = manager.GetOrCreateCast("A/B", 1);
    Cast* a = b->GetParent();
    // Detaching hands back the cast undestroyed, so it can be added elsewhere.
    ASSERT_EQ(a->DetachChild(0), b);
    manager.AddRootCast(b);

    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(std::string(b->GetPath().GetCString()), "B");
    EXPECT_EQ(manager.FindCast("B"), b);
    // As a root cast it is removed from the root casts, not looked for among A's children.
    manager.RemoveCast(b);
    // The one left is A, which stayed a root cast when its child was detached.
    EXPECT_EQ(manager.GetRootCastCount(), 1);
    EXPECT_EQ(manager.FindCast("B"), nullptr);
}
