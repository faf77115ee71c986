/*
 * Exercises the manager that finds, loads, shares and rejects model files, using one small
 * character written to a temporary folder in four file kinds. A file enters the manager's list
 * through LoadFile or as an unloaded stub, is filled from disk or from memory, and leaves the list
 * when its last reference goes. References are held by callers and by the handles a file gives
 * out, so each test must release what it took before the fixture checks that the list is empty.
 * The manager is one shared object; tests that install a path mapper or switch on a file device
 * undo that before they can return early. Damaged, short and missing files are checked by their
 * log message and by the state the file object is left in.
 */
#include "animation/records/AnimationRecords.h"
#include "animation/records/FileRootLists.h"
#include "animation/records/MeshRecords.h"
#include "animation/records/ModelRecords.h"
#include "data/files/FileBlock.h"
#include "data/files/FileSystem.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/Gr2Startup.h"
#include "models/gr2/StateGraphFile.h"
#include "tests/data/files/ShortcutFolder.h"
#include "tests/data/files/WrappingFileDevice.h"
#include "tests/models/gr2/CharacterFileTree.h"
#include "tests/support/CapturedLog.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace anim;

namespace
{
// The same instance serves each test in the process, so whatever a test changes in it lasts until
// the test changes it back.
Gr2ResourceManager& Manager()
{
    return *Gr2ResourceManager::GetInstance();
}

// The files the manager lists, one DumpGr2Files line each.
std::size_t ListedFileCount()
{
    // The capture covers this one call, so the number of messages is the number of files listed
    // and earlier log lines do not count.
    CapturedLog log;
    Manager().DumpGr2Files();
    return log.Messages().size();
}

// Model files below a temporary folder reached as "[PP]", read through the engine's file reader.
class Gr2ResourceManagerTest : public testing::Test
{
protected:
    // The members are built before this body runs, so the folder and the character are ready when
    // the files are written. The four files hold the same character and differ in how it is
    // stored.
    Gr2ResourceManagerTest()
    {
        InitializeGr2();
        for (const char* extension : {".gr2", ".gr2z", ".grr", ".grrz"})
            m_folder.WriteFile(std::string("Models/Hans") + extension, BytesAsText(m_character.Bytes(extension)));
    }
    // Runs after each test, so a reference left behind fails the test that left it. The list is
    // checked before the runtime defaults are restored.
    ~Gr2ResourceManagerTest() override
    {
        EXPECT_EQ(ListedFileCount(), 0u) << "every file released";
        RestoreGr2RuntimeDefaults();
    }

    ShortcutFolder m_folder{"[PP]"};
    CharacterFileTree m_character;
};

// The handle ends with this function, but the name it points to is part of the file's data and
// stays valid while the caller holds the file. An unloaded file gives an empty string, not null.
const char* ModelName(Gr2File& file)
{
    const ModelData model = file.GetModel(0);
    return model.IsValid() ? model->Name : "";
}

// A real file that claims to be longer than it is: reads end before the size it reports.
class OverstatedFile final : public ForwardingFile
{
public:
    static constexpr std::uint32_t Overstatement = 64;

    using ForwardingFile::ForwardingFile;
    // Just the reported size changes; reads still go to the real file, so a reader that asks for
    // the full reported size gets 64 bytes fewer.
    std::uint32_t GetSize() const override { return ForwardingFile::GetSize() + Overstatement; }
};

using OverstatingDevice = WrappingFileDevice<OverstatedFile>;
constexpr std::int32_t OverstatingPriority = 1001;

// A real file that counts the bytes read from it.
class ReadCountingFile final : public ForwardingFile
{
public:
    // Static, so it sums over the files the device opens, and atomic, so that reads on different
    // threads can add to it.
    static inline std::atomic<std::uint64_t> s_bytesRead{0};

    using ForwardingFile::ForwardingFile;
    int BeginRead(void* buffer, std::uint32_t length) override
    {
        // Taken before the read is passed on, while the position is still where the read starts.
        const std::uint32_t position = Tell();
        const std::uint32_t size = GetSize();
        // Counts what the file can deliver, not what was asked for: at position 90 of 100 bytes a
        // request for 64 adds 10. At or past the end it adds 0; the test for that keeps the
        // unsigned subtraction from wrapping.
        s_bytesRead += std::min(length, position < size ? size - position : 0u);
        return ForwardingFile::BeginRead(buffer, length);
    }
};

using ReadCountingDevice = WrappingFileDevice<ReadCountingFile>;
constexpr std::int32_t ReadCountingPriority = 1002;

// Turns "[PP]/Virtual/Hans.grr" into "[PP]/Models/Hans.grr". The path must contain "Virtual",
// because replace throws when find returns npos.
String MappedToModels(const String& path)
{
    std::string text = path.GetCString();
    text.replace(text.find("Virtual"), std::strlen("Virtual"), "Models");
    return String(text.c_str());
}
} // namespace

TEST_F(Gr2ResourceManagerTest, NamesOfOneKeyShareOneCountedFile)
{
    Gr2File* forward = Manager().LoadFile("[PP]/Models/Hans.gr2");
    ASSERT_NE(forward, nullptr);
    // Differs from the first name in the shortcut's case and in its slashes, yet finds the same
    // entry.
    Gr2File* backward = Manager().LoadFile("[pp]\\Models\\Hans.gr2");
    EXPECT_EQ(backward, forward);
    EXPECT_EQ(forward->GetReferenceCount(), 2);
    EXPECT_EQ(ListedFileCount(), 1u);
    backward->Release();
    // One of two references is gone and the file stays listed; the second Release is what removes
    // it, which the fixture's destructor confirms.
    EXPECT_EQ(ListedFileCount(), 1u);
    forward->Release();
}

TEST_F(Gr2ResourceManagerTest, EveryKindLoadsTheSameContent)
{
    const struct
    {
        const char* extension;
        std::int32_t kind;
        // Whether loading goes through a gr2File object. Where it does, the file info is not the
        // Gr2File's own; for the raw kinds there is no such object and the Gr2File owns the file
        // info itself.
        bool parsed;
    } kinds[] = {
        {".gr2", Gr2FileKind::Standard, true},
        {".gr2z", Gr2FileKind::Compressed, true},
        {".grr", Gr2FileKind::Raw, false},
        {".grrz", Gr2FileKind::CompressedRaw, false},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.extension);
        CapturedLog log;
        Gr2File* file = Manager().LoadFile(String("[PP]/Models/Hans") + kind.extension);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(file->IsKind(kind.kind));
        // Prints the captured log on failure, since the reason for a failed load is found there
        // and not in the return value.
        ASSERT_NE(file->fileInfo, nullptr) << testing::PrintToString(log.Messages());
        EXPECT_EQ(file->gr2File != nullptr, kind.parsed);
        EXPECT_EQ(file->ownsFileInfo, !kind.parsed);
        EXPECT_EQ(file->GetModelCount(), 1);
        EXPECT_EQ(file->GetMeshCount(), 1);
        EXPECT_EQ(file->GetAnimationCount(), 1);
        EXPECT_STREQ(ModelName(*file), "ns:Hans");
        EXPECT_STREQ(file->GetMesh(0)->Name, "ns:Body");
        EXPECT_STREQ(file->GetAnimation(0)->Name, "ns:Walk");
        file->Release();
    }
}

TEST_F(Gr2ResourceManagerTest, FileWithoutStandardSectionsLoadsWithOneWarning)
{
    // The same character in a container of seven sections, which is enough for the warning but
    // does not stop the load.
    m_folder.WriteFile("Models/Seven.gr2", BytesAsText(m_character.Container(7)));
    CapturedLog log;
    testing::internal::CaptureStderr();
    Gr2File* file = Manager().LoadFile("[PP]/Models/Seven.gr2");
    // Ends the capture of standard error before the first ASSERT, so that an early return cannot
    // leave it redirected.
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("standard sections"), std::string::npos)
        << "a file that loads is no data problem: the warning stays off standard error with logging off";
    ASSERT_NE(file, nullptr);
    EXPECT_NE(file->fileInfo, nullptr);
    EXPECT_EQ(file->GetSectionCount(), 7);
    EXPECT_STREQ(ModelName(*file), "ns:Hans");
    const std::string expected = std::string("Gr2 file '") + FileSystem::GetInstance()->ResolvePath("[PP]\\Models\\Seven.gr2").GetCString() +
                                 "' does not have standard sections!";
    const std::vector<std::string> messages = log.Messages();
    // Counts matching lines, so other messages from the load are allowed but a repeated warning is
    // not.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.find("standard sections") != std::string::npos; }),
              1);
    EXPECT_TRUE(log.Contains(expected));

    // Drops the messages of the load, so that the seven counted below are the lines of
    // DumpSections, one for each section.
    log.Clear();
    file->DumpSections();
    ASSERT_EQ(log.Messages().size(), 7u);
    // rfind with position 0 can match at the start alone, which makes this a test of how the line
    // begins.
    EXPECT_EQ(log.Messages()[0].rfind("0 -> 0 - StandardMainSection ", 0), 0u) << log.Messages()[0];
    file->Release();
}

TEST_F(Gr2ResourceManagerTest, MissingFileGivesNullAndItsMessage)
{
    CapturedLog log;
    // A name with no file behind it gives null and leaves nothing to release, unlike a file that
    // exists but cannot be loaded, which gives an object without file info.
    EXPECT_EQ(Manager().LoadFile("[PP]/Models/Nobody.grr"), nullptr);
    // The message quotes the path as it was requested and then the last path tried, in its
    // resolved form.
    const std::string alternative = FileSystem::GetInstance()->ResolvePath("[PP]\\Models\\Nobody.grr").GetCString();
    std::string expected = "Gr2ResourceManager::LoadFile: File <[PP]/Models/Nobody.grr> could not be found! ";
    expected += "(neither compressed or raw, last test <" + alternative + ">)";
    EXPECT_EQ(log.Messages(), std::vector<std::string>{expected});
}

// A file that cannot be loaded stays listed without file info, and a later request loads it once the
// bytes are there; a stub of a missing file reports the read failure.
TEST_F(Gr2ResourceManagerTest, FailedLoadLeavesAStubThatLaterLoadsTryAgain)
{
    // One parsed and one raw kind, since they are loaded in different ways and both have to leave
    // a stub that can be tried again.
    for (const char* name : {"Models/Broken.gr2", "Models/Broken.grrz"})
    {
        SCOPED_TRACE(name);
        m_folder.WriteFile(name, "not a model file");
        Gr2File* file = Manager().LoadFile(String("[PP]/") + name);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->fileInfo, nullptr);
        // The accessors can be used on a file that did not load: the count is 0 and the handle is
        // invalid.
        EXPECT_EQ(file->GetModelCount(), 0);
        EXPECT_FALSE(file->GetModel(0).IsValid());

        // Skipping the length of "Models/Broken" leaves the extension, so "Models/Broken.grrz" is
        // rewritten with the bytes of the ".grrz" kind.
        m_folder.WriteFile(name, BytesAsText(m_character.Bytes(name + std::strlen("Models/Broken"))));
        // Tries again on the object the caller already holds, so its pointer and reference stay
        // good across the failed load and the successful one.
        EXPECT_TRUE(Manager().EnsureLoaded(*file));
        EXPECT_STREQ(ModelName(*file), "ns:Hans");
        file->Release();
    }

    CapturedLog log;
    // A stub is made without looking for the file, so a missing file is first noticed in
    // EnsureLoaded.
    Gr2File* stub = Manager().GetFileStub("[PP]/Models/Nobody.grr");
    EXPECT_FALSE(Manager().EnsureLoaded(*stub));
    const std::string path = FileSystem::GetInstance()->ResolvePath("[PP]\\Models\\Nobody.grr").GetCString();
    EXPECT_TRUE(log.Contains("Gr2ResourceManager::InternalLoadFile: Unable to read <" + path + ">."));
    stub->Release();
}

// A read that ends before the size the file reports fails the load instead of handing on bytes the
// read never filled.
TEST_F(Gr2ResourceManagerTest, ShortReadFailsTheLoad)
{
    OverstatingDevice::Add(OverstatingPriority);
    OverstatingDevice::s_active = true;
    CapturedLog log;
    Gr2File* file = Manager().LoadFile("[PP]/Models/Hans.grr");
    // Switched off before the assertions: an ASSERT that fails returns at once and would leave the
    // device active for later tests.
    OverstatingDevice::s_active = false;
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileInfo, nullptr);
    const std::string path = FileSystem::GetInstance()->ResolvePath("[PP]\\Models\\Hans.grr").GetCString();
    EXPECT_TRUE(log.Contains("Gr2ResourceManager::InternalLoadFile: Unable to read <" + path + ">."));
    // With the real size reported again the same object loads, so the short read did no lasting
    // harm to the entry.
    EXPECT_TRUE(Manager().EnsureLoaded(*file));
    file->Release();
}

// A model or state-graph file is read from disk once: its checksum is taken over the bytes its load read.
TEST_F(Gr2ResourceManagerTest, ModelAndStateGraphFilesAreReadFromDiskOnce)
{
    StateGraphTokenBuilder graph;
    graph.SetRoot(graph.AddToken("state_machine"));
    graph.SetModelHint("Hans", 0);
    const std::vector<std::uint8_t> graphBytes = graph.Write(PointerWidth32);
    m_folder.WriteFile("Graphs/Hans.gsf", BytesAsText(graphBytes));
    ReadCountingDevice::Add(ReadCountingPriority);
    ReadCountingDevice::s_active = true;
    // Set to zero after the device is switched on and right before the load, so that just the
    // bytes of the model are counted.
    ReadCountingFile::s_bytesRead = 0;
    Gr2File* model = Manager().LoadFile("[PP]/Models/Hans.gr2");
    // Reads the count and resets it in one step, so the state graph's count starts from 0.
    const std::uint64_t modelBytesRead = ReadCountingFile::s_bytesRead.exchange(0);
    StateGraphFile* graphFile = Manager().LoadStateGraphFile("[PP]/Graphs/Hans.gsf");
    const std::uint64_t graphBytesRead = ReadCountingFile::s_bytesRead;
    ReadCountingDevice::s_active = false;

    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(ModelName(*model), "ns:Hans");
    // Equality with the file's size is what shows a single read: reading the file again for the
    // checksum would give twice that number.
    EXPECT_EQ(modelBytesRead, m_character.Bytes(".gr2").size());
    model->Release();
    ASSERT_NE(graphFile, nullptr);
    EXPECT_EQ(graphBytesRead, graphBytes.size());
    graphFile->Release();
}

TEST_F(Gr2ResourceManagerTest, StubLoadedOnAnotherThreadEqualsLoadFile)
{
    Gr2File* stub = Manager().GetFileStub("[PP]/Models/Hans.gr2z");
    EXPECT_EQ(stub->fileInfo, nullptr);
    EXPECT_EQ(stub->GetReferenceCount(), 1);
    bool loaded = false;
    // The flag is written on the loader thread and read here after join, which orders the two
    // accesses; no lock is needed.
    std::thread loader([&] { loaded = Manager().EnsureLoaded(*stub); });
    loader.join();
    EXPECT_TRUE(loaded);

    // Finds the entry the stub created, already loaded, and adds a second reference. File and stub
    // are then one object, which is why it is released twice.
    Gr2File* file = Manager().LoadFile("[PP]/Models/Hans.gr2z");
    EXPECT_EQ(file, stub);
    EXPECT_EQ(file->GetReferenceCount(), 2);
    EXPECT_NE(file->gr2File, nullptr);
    EXPECT_STREQ(ModelName(*file), "ns:Hans");
    file->Release();
    stub->Release();
}

// The asset loader thread and the main thread load, share and release the same and different files at
// once; each file is loaded once and leaves the list with its last holder (run under ThreadSanitizer too).
TEST_F(Gr2ResourceManagerTest, ThreadsLoadAndReleaseConcurrently)
{
    constexpr int Threads = 4;
    constexpr int Rounds = 20;
    const char* names[] = {"[PP]/Models/Hans.gr2", "[PP]/Models/Hans.gr2z", "[PP]/Models/Hans.grr", "[PP]/Models/Hans.grrz"};
    // One counter per thread, so the threads share no element and need no lock. They are compared
    // after the joins.
    std::vector<int> failures(Threads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
    {
        threads.emplace_back([&, t] {
            for (int round = 0; round < Rounds; ++round)
            {
                // In a given round the four threads take four different names, and each thread
                // moves through the names in turn: thread 1 uses names 1, 2, 3, 0. Threads that
                // run ahead or fall behind meet on the same file.
                const String name = names[(t + round) % 4];
                // Even threads load directly and odd ones start from a stub, so both ways into the
                // list compete. EnsureLoaded then has to work for a file that is unloaded, loaded
                // or being loaded by another thread.
                Gr2File* file = (t % 2 == 0) ? Manager().LoadFile(name) : Manager().GetFileStub(name);
                const bool loaded = file != nullptr && Manager().EnsureLoaded(*file);
                // The handle has its own reference and lives to the end of the round, past the
                // Release below, so a file's last reference may be given up by either.
                const ModelData model = loaded ? file->GetModel(0) : ModelData();
                if (!model.IsValid() || std::strcmp(model->Name, "ns:Hans") != 0)
                    ++failures[static_cast<std::size_t>(t)];
                if (file != nullptr)
                    file->Release();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(Threads, 0));
}

TEST_F(Gr2ResourceManagerTest, HandlesKeepTheirFileAlive)
{
    Gr2File* file = Manager().LoadFile("[PP]/Models/Hans.grr");
    ASSERT_NE(file, nullptr);
    ModelData model = file->GetModel(0);
    const MeshData mesh = file->GetMesh(0);
    AnimationData walk = file->GetAnimation(0);
    const TrackGroupData group(ReferenceAt(walk->TrackGroups, 0), file);
    EXPECT_FALSE(file->GetModel(1).IsValid());
    // One reference from LoadFile and one from each of the four handles: model, mesh, walk and
    // group. The invalid handle for model 1 adds none.
    EXPECT_EQ(file->GetReferenceCount(), 5);

    file->Release();
    EXPECT_EQ(ListedFileCount(), 1u);
    // The caller's reference is gone and four remain, so the data behind the handles can still be
    // read.
    EXPECT_STREQ(model->Skeleton->Name, "ns:Rig");
    EXPECT_STREQ(group->Name, "ns:Hans");
    const ModelData copy = model;
    EXPECT_EQ(copy.GetFile(), file);
    // The copy takes a reference of its own, which brings four back to five.
    EXPECT_EQ(file->GetReferenceCount(), 5);
    AnimationData moved = std::move(walk);
    // Moving passes the reference on instead of adding one: walk no longer names a file and the
    // count stays at five.
    EXPECT_EQ(walk.GetFile(), nullptr);
    model = ModelData();
    // Assigning an empty handle gives up the reference model held. Mesh, group, copy and moved
    // still hold theirs.
    EXPECT_EQ(file->GetReferenceCount(), 4);
}

TEST_F(Gr2ResourceManagerTest, StripNamePrefixesKeepsTheTextAfterTheLastColon)
{
    for (const char* name : {"[PP]/Models/Hans.gr2", "[PP]/Models/Hans.grr"})
    {
        SCOPED_TRACE(name);
        Gr2File* file = Manager().LoadFile(name);
        ASSERT_NE(file, nullptr);
        file->StripNamePrefixes();
        // The temporary handle ends with this statement; the reference stays good because file is
        // held until the end of the loop body.
        const model& hans = *file->GetModel(0).Get();
        EXPECT_STREQ(hans.Name, "Hans");
        EXPECT_STREQ(hans.Skeleton->Name, "Rig");
        const bone* bones = hans.Skeleton->Bones;
        EXPECT_STREQ(bones[0].Name, "Hip");
        EXPECT_STREQ(bones[1].Name, "Spine");
        EXPECT_STREQ(bones[2].Name, "Head");
        const animation& walk = *file->GetAnimation(0).Get();
        EXPECT_STREQ(walk.Name, "Walk");
        const track_group& group = *ReferenceAt(walk.TrackGroups, 0);
        EXPECT_STREQ(group.Name, "Hans");
        // Tracks and bone bindings name bones by text, so their prefixes have to go along with
        // those of the bones, or the names would no longer match.
        EXPECT_STREQ(group.TransformTracks[0].Name, "Hip");
        const mesh& body = *file->GetMesh(0).Get();
        EXPECT_STREQ(body.Name, "Body");
        EXPECT_STREQ(body.BoneBindings[0].BoneName, "Hip");
        const FileRootList materials = GetFileRootList(file->fileInfo, "Materials");
        ASSERT_EQ(materials.count, 1);
        // The material is read by its first field, the name pointer, with a load that does not
        // require the address to be aligned.
        EXPECT_STREQ(LoadUnaligned<const char*>(materials.At(0)), "Skin");
        file->Release();
    }
}

TEST_F(Gr2ResourceManagerTest, PathMapperNamesTheFilesToRead)
{
    // No folder "Virtual" exists, so the name fails without the mapper here and again after it is
    // cleared below.
    EXPECT_FALSE(Manager().FileExists("[PP]/Virtual/Hans.grr"));
    Manager().SetPathMapper(Gr2ResourceManager::PathMapper(&MappedToModels));
    EXPECT_TRUE(Manager().FileExists("[PP]/Virtual/Hans.grr"));
    EXPECT_STREQ(Manager().BuildPath("[PP]/Virtual/Hans.grr", false).GetCString(), "[PP]/Models/Hans.grr");
    Gr2File* file = Manager().LoadFile("[PP]/Virtual/Hans.gr2");
    // Cleared before the ASSERT can return, since the manager outlives the test and would go on
    // mapping names.
    Manager().ClearPathMapper();
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(ModelName(*file), "ns:Hans");
    EXPECT_FALSE(Manager().FileExists("[PP]/Virtual/Hans.grr"));
    file->Release();
}

TEST_F(Gr2ResourceManagerTest, LoadFromMemoryFillsAStubOnce)
{
    const std::vector<std::uint8_t> bytes = m_character.Bytes(".grrz");
    Gr2File* file = Manager().GetFileStub("[PP]/Models/Memory.grrz");
    for (int load = 0; load < 2; ++load)
    {
        // The test does not touch or free the block after the call, so each round allocates its
        // own. The second round also returns true, although the file is already loaded.
        void* block = AllocateFileBlock(static_cast<std::uint32_t>(bytes.size()));
        std::memcpy(block, bytes.data(), bytes.size());
        EXPECT_TRUE(Manager().LoadFromMemory(block, static_cast<std::int32_t>(bytes.size()), *file, true));
    }
    EXPECT_STREQ(ModelName(*file), "ns:Hans");
    file->Release();
}

TEST_F(Gr2ResourceManagerTest, ReadWholeFileFillsAStubOfEveryKindOnce)
{
    for (const char* extension : {".gr2", ".gr2z", ".grr", ".grrz"})
    {
        SCOPED_TRACE(extension);
        Gr2File* file = Manager().GetFileStub(String("[PP]/Models/Hans") + extension);
        ASSERT_EQ(file->fileInfo, nullptr);
        EXPECT_TRUE(Manager().ReadWholeFile(*file));
        // Kept to be compared after the second call: the same address shows that the first load's
        // data was left in place.
        const void* loaded = file->fileInfo;
        EXPECT_STREQ(ModelName(*file), "ns:Hans");
        EXPECT_TRUE(Manager().ReadWholeFile(*file));
        EXPECT_EQ(file->fileInfo, loaded) << "a loaded file is not read again";
        file->Release();
    }
    Gr2File* missing = Manager().GetFileStub("[PP]/Models/Nobody.gr2");
    {
        CapturedLog log;
        // A missing file gives false and leaves the stub without file info. The stub still counts
        // as a held file and has to be released.
        EXPECT_FALSE(Manager().ReadWholeFile(*missing));
    }
    EXPECT_EQ(missing->fileInfo, nullptr);
    missing->Release();
}

// The reader takes what its header promises on trust; the manager holds a file to it, read from disk or
// from memory, and rejects one that breaks a promise with the reason.
TEST_F(Gr2ResourceManagerTest, AFileThatBreaksWhatItsHeaderPromisesIsRejectedWithTheReason)
{
    const std::vector<std::uint8_t> whole = m_character.Bytes(".gr2");
    const auto flipped = [&whole](std::size_t offset) {
        std::vector<std::uint8_t> bytes = whole;
        // Inverts the eight bits of one byte, so the byte is sure to change whatever it held; at
        // throws if the offset lies outside the file.
        bytes.at(offset) ^= 0xFF;
        return bytes;
    };
    // Each row breaks one promise and expects the reason for that one. A flipped last byte and a
    // flipped stored checksum give the same reason, because either way the two no longer agree.
    const struct
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"cut in half", std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)),
         "the file cannot be read"},
        {"its length flipped", flipped(36), "its length is not the length its header gives (cut short or grown)"},
        {"its checksum flipped", flipped(40), "its checksum does not match its contents"},
        {"a reserved word set", flipped(92), "its header's reserved words are not zero"},
        // The header lies outside the checksum: where it places the root is held to the sections.
        {"its root definition's place flipped", flipped(56), "its header places its root where no record of its sections starts"},
        {"its root object's place flipped", flipped(64), "its header places its root where no record of its sections starts"},
        {"its last byte flipped", flipped(whole.size() - 1), "its checksum does not match its contents"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each row overwrites the same file. The object of the row before was released, so
        // LoadFile starts from a new entry and reads the new bytes.
        m_folder.WriteFile("Models/Damaged.gr2", BytesAsText(c.bytes));
        CapturedLog log;
        Gr2File* file = Manager().LoadFile("[PP]/Models/Damaged.gr2");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->fileInfo, nullptr);
        file->Release();
        EXPECT_TRUE(log.Contains(std::string("Damaged.gr2> is damaged: ") + c.reason + "; the file is rejected.\n"));

        // Removes the messages of the load from disk, so the second check has to be met by the
        // load from memory.
        log.Clear();
        // There is no file of this name on disk; the stub gives the block an entry and the name
        // that the message quotes.
        Gr2File* stub = Manager().GetFileStub("[PP]/Models/FromMemory.gr2");
        void* block = AllocateFileBlock(static_cast<std::uint32_t>(c.bytes.size()));
        std::memcpy(block, c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(Manager().LoadFromMemory(block, static_cast<std::int32_t>(c.bytes.size()), *stub, true));
        EXPECT_TRUE(log.Contains(std::string("FromMemory.gr2> is damaged: ") + c.reason + "; the file is rejected.\n"));
        stub->Release();
    }
}

TEST_F(Gr2ResourceManagerTest, FileWhoseSkeletonIsDamagedIsRejectedAndStaysUnloaded)
{
    const CharacterFileTree looped(2); // the head is its own parent
    // One parsed and one raw kind, so the skeleton check is shown to apply to both.
    for (const char* extension : {".gr2", ".grrz"})
    {
        SCOPED_TRACE(extension);
        const std::vector<std::uint8_t> bytes = looped.Bytes(extension);
        Gr2File* file = Manager().GetFileStub(String("[PP]/Models/Looped") + extension);
        void* block = AllocateFileBlock(static_cast<std::uint32_t>(bytes.size()));
        std::memcpy(block, bytes.data(), bytes.size());
        CapturedLog log;
        EXPECT_FALSE(Manager().LoadFromMemory(block, static_cast<std::int32_t>(bytes.size()), *file, true));
        EXPECT_EQ(file->fileInfo, nullptr);
        // Nothing of the rejected file is kept: neither the parsed object nor the file info
        // remains, and asking for a model gives an invalid handle.
        EXPECT_EQ(file->gr2File, nullptr);
        EXPECT_FALSE(file->GetModel(0).IsValid());
        EXPECT_TRUE(log.Contains("Looped" + std::string(extension) + "> has a damaged skeleton; the file is rejected."));
        file->Release();
    }

    m_folder.WriteFile("Models/Looped.gr2", BytesAsText(looped.Bytes(".gr2")));
    CapturedLog log;
    // The same damage met on the way from disk: LoadFile returns the entry and not null, so the
    // caller has to look at fileInfo and still owes a Release.
    Gr2File* loaded = Manager().LoadFile("[PP]/Models/Looped.gr2");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->fileInfo, nullptr) << "a stub that later loads try again";
    EXPECT_TRUE(log.Contains("has a damaged skeleton; the file is rejected."));
    loaded->Release();
}
