/*
 * Checks an audience from its definition file to its draw calls. Loading builds members, seats,
 * materials and sounds. Updates then advance cheering, crowd sounds and their ducking, and a
 * prerender pass draws the members into an atlas for the quads of the far seats. The tests load
 * either the sample definition or text of their own under the [TEST] shortcut. They judge the
 * result by the log, the audience's state and the counted device calls. Time passes in fixed
 * frames, so a number of frames stands for a duration.
 */
#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "audio/music/MusicManager.h"
#include "data/serialization/Cast.h"
#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/TempHeapBlock.h"
#include "foundation/memory/ThreadMemoryContext.h"
#include "modelfile/schema/FileInfoType.h"
#include "render/device/RenderTarget.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/queue/RenderStatesGroups.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/world/stage/StageFixture.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "world/stage/Audience.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>

namespace
{
constexpr const char* kSampleAudience = "[CHAR_BASE]/Audience/Audience.xml";
// Sixty of these make one second; the frame counts in the loops below rest on this.
constexpr float kAudienceFrame = 1.0f / 60.0f;

class AudienceTest : public StageFixture
{
protected:
    // Runs after each test of the fixture, including those that never set the shortcut.
    ~AudienceTest() override { FileSystem::GetInstance()->RemoveShortcut("[TEST]"); }

    // The definition has to be set before the load, which reads it. The audience comes back even
    // when loading fails, so callers must look at the log or at its contents.
    static std::unique_ptr<Audience> LoadAudience(const char* definition)
    {
        auto audience = std::make_unique<Audience>();
        audience->SetDefinition(definition);
        audience->Load();
        return audience;
    }

    // A definition of the test's own, beside the sample data's models.
    std::unique_ptr<Audience> LoadDefinitionText(const std::string& text)
    {
        // Each call overwrites the same file, so the text must be written before the load. An
        // audience loaded earlier has already read its own text.
        m_folder.WriteFile("Audience.xml", text);
        FileSystem::GetInstance()->AddShortcut("[TEST]", m_folder.Path().string().c_str());
        return LoadAudience("[TEST]/Audience.xml");
    }

    // A locator of one seat beside two bones whose names only look like seats.
    void WriteOddLocators() const
    {
        CharacterTreeWriter records;
        // Each bone has a name, a parent index and a position. The root has parent -1, and the
        // others hang from bone 0.
        unsigned char* rig = records.Skeleton("Locators", {{"Root", -1, {0.0f, 0.0f, 0.0f}},
                                                           {"placeholder_S_0_1_0", 0, {0.0f, 0.0f, 30.0f}},
                                                           {"placeholder_N_0_2_0", 0, {0.0f, 0.0f, 0.0f}},
                                                           {"placeholder_NE_0_2", 0, {0.0f, 0.0f, 0.0f}}});
        const std::vector<std::uint8_t> bytes =
            WriteContainer(FileInfoType, records.FileRoot({rig}, {records.Model("Locators", rig)}, {}), SampleCharacterLayout());
        // The string is built from a range because the model data may hold zero bytes, which would
        // cut short a string made from a plain pointer.
        m_folder.WriteFile("Locators.gr2", std::string(bytes.begin(), bytes.end()));
    }

    // The reference shows the live item, so a test can take it once and watch it change through
    // updates. The audience owns the item, and the reference must not be used after the item is
    // gone.
    static const Audience::AudioItem& Item(const Audience& audience, const char* label)
    {
        for (const std::unique_ptr<Audience::AudioItem>& item : audience.GetAudioItems())
        {
            if (item->label == String(label))
                return *item;
        }
        // An unknown label gives an empty item instead of a null pointer, so a wrong label fails
        // an expectation. It is static because a reference to it is returned.
        static const Audience::AudioItem none;
        return none;
    }

    // A frustum that holds the whole audience.
    static Frustum Everything()
    {
        // An orthographic box reaching 1000 units to each side of the origin.
        Frustum frustum;
        frustum.Update(Matrix4::Identity, Matrix4::Orthographic(-1000.0f, 1000.0f, 1000.0f, -1000.0f, -1000.0f, 1000.0f));
        return frustum;
    }

    TemporaryFolder m_folder;
};

// Adds only the header and the root element; the entries must bring their own line ends.
std::string Definition(const std::string& entries)
{
    return "<?xml version=\"1.0\"?>\n<Audience>\n" + entries + "</Audience>\n";
}

const std::string kLocatorEntry = "<AudienceLocator>[CHAR_BASE]/Audience/AudienceLocators.gr2</AudienceLocator>\n";
const std::string kOddLocatorEntry = "<AudienceLocator>[TEST]/Locators.gr2</AudienceLocator>\n";

// The attributes go into the opening tag as they are, such as variations="0". With none given, the
// member gets one variation.
std::string DynamicEntry(const std::string& attributes, const std::string& children)
{
    return "<AudienceMember type=\"dynamic\" mesh=\"[CHAR_BASE]/Audience/SpectatorA.gr2\" "
           "skeleton=\"[CHAR_BASE]/Audience/Skeleton.gr2\" " +
           attributes + ">" + children + "</AudienceMember>\n";
}

const std::string kTexture = "<AudienceTexture>[CHAR_BASE]/Audience/Textures/SpectatorA1_diff.tga</AudienceTexture>";
} // namespace

TEST_F(AudienceTest, TheSampleDefinitionSeatsItsMembersAndSplitsNearAndFarRows)
{
    const std::unique_ptr<Audience> audience = LoadAudience(kSampleAudience);
    EXPECT_TRUE(m_log.Contains("Loading audience definition from '[CHAR_BASE]/Audience/Audience.xml'..."));
    // The sample's locators are all seats (and one camera bone): nothing to report.
    EXPECT_FALSE(m_log.Contains("skipping"));
    EXPECT_TRUE(m_log.Contains("..Loading plane audience member."));
    // Five rows of four seats in three sections; the camera bone is no seat.
    ASSERT_EQ(audience->GetLocators().size(), 60u);
    // Three and two variations of the dynamic members, one static group; the plane adds nothing.
    ASSERT_EQ(audience->GetMembers().size(), 6u);
    EXPECT_EQ(audience->GetAudioItems().size(), 7u);
    EXPECT_TRUE(Item(*audience, "clap_big_loop").loop);
    EXPECT_FALSE(Item(*audience, "clap_med").loop);
    ASSERT_EQ(audience->GetInstances().size(), 60u);

    // Each section has five rows of four seats: three near rows make 12 and two far rows make 8,
    // so the three sections add up to 60.
    for (std::int32_t section = 0; section < 3; ++section)
    {
        const Audience::SeatGroup& group = audience->GetGroup(section);
        // Rows 1, 2 and 6 are near; 7 and 9 far.
        EXPECT_EQ(group.nearSeats.size(), 12u);
        EXPECT_EQ(group.farSeats.size(), 8u);
        for (const Audience::Instance* seat : group.nearSeats)
            EXPECT_LE(seat->locator->row, 6);
        for (const Audience::Instance* seat : group.farSeats)
            EXPECT_GE(seat->locator->row, 7);
    }
    const std::vector<std::unique_ptr<Audience::Instance>>& seats = audience->GetInstances();
    // No two seats in a row may show the same member. This can hold only with more than one
    // member; a single one fills each seat, as a later test shows.
    for (std::size_t i = 1; i < seats.size(); ++i)
        EXPECT_NE(seats[i]->member, seats[i - 1]->member) << "seat " << i;
    // One material per texture name, however many seats show it.
    std::set<const ShaderMaterial*> materials;
    for (const std::unique_ptr<Audience::Instance>& seat : seats)
        materials.insert(seat->material);
    // Equal counts mean that each material the audience keeps is shown by at least one seat.
    EXPECT_EQ(materials.size(), audience->GetMaterials().size());
    EXPECT_LE(materials.size(), 5u);

    EXPECT_EQ(audience->GetPrerenderMembers().size(), 6u);
    ASSERT_NE(audience->GetTarget(), nullptr);
    EXPECT_EQ(audience->GetTarget()->GetWidth(), 512);
    EXPECT_EQ(audience->GetQuadCorners()[2], Vector3(3.6f, 11.5f, 0.0f));
    // The values fit a grid of three columns, each 0.33 wide, and two rows. Cell 5 is 1 * 3 + 2,
    // so it lies in column 2, from 0.66 to 0.99, and in row 1, from 0.5 to 1.0.
    const float* lastCell = audience->GetAtlasCell(5);
    EXPECT_FLOAT_EQ(lastCell[0], 0.66f);
    EXPECT_FLOAT_EQ(lastCell[1], 0.99f);
    EXPECT_FLOAT_EQ(lastCell[2], 0.5f);
    EXPECT_FLOAT_EQ(lastCell[3], 1.0f);
}

// The definition's document is a temporary of the load: it lives in the TEMP heap while the entries are
// read, and what the entries build comes from the default heap.
TEST_F(AudienceTest, TheDefinitionIsReadIntoTheTempHeapAndTheEntriesBuiltOutsideIt)
{
    const TempHeapBlock temp(1 << 16);
    // The document is gone once the load returns, so the heaps have to be measured from inside it.
    // A log sink can do that, because the locator message is written while the entries are being
    // read.
    struct Probe : LogSink
    {
        // If the message never came, 0 and -1 would remain and the checks after the load would
        // fail.
        std::size_t tempUsed = 0;
        int heap = -1;
        void Write(const char* message) override
        {
            if (std::strstr(message, "..Loading audience locator") == nullptr)
                return;
            HeapStatistics statistics{};
            Memory::GetHeapStatistics(Memory::TempHeapId, &statistics);
            tempUsed = statistics.used;
            heap = Memory::GetCurrentHeap();
        }
    } probe;
    // Taken after the temp block is set up, so the comparison shows only what the load itself
    // uses.
    HeapStatistics before{};
    Memory::GetHeapStatistics(Memory::TempHeapId, &before);
    // The probe is a local object, so the former sink is put back right after the load.
    LogSink* const previous = SetLogSink(&probe);
    const std::unique_ptr<Audience> audience = LoadAudience(kSampleAudience);
    SetLogSink(previous);
    EXPECT_GT(probe.tempUsed, before.used);
    EXPECT_EQ(probe.heap, Memory::DefaultHeapId);
    HeapStatistics after{};
    Memory::GetHeapStatistics(Memory::TempHeapId, &after);
    // Back at the starting level: the load has returned all the temp memory it took.
    EXPECT_EQ(after.used, before.used);
    EXPECT_FALSE(audience->GetInstances().empty());
}

TEST_F(AudienceTest, EachSeatIsItsLocatorMovedAndScaledBySixDraws)
{
    // The seed must be set before the load, as that is when the random draws are made.
    g_randomGenerator->SetSeed(SEED);
    const std::unique_ptr<Audience> audience = LoadAudience(kSampleAudience);
    for (const std::unique_ptr<Audience::Instance>& seat : audience->GetInstances())
    {
        // Multiplying by the inverse of the locator takes the seat's place out of its world matrix
        // and leaves only the random scale and offset.
        const Matrix4 offset = seat->locator->transform.Inverse() * seat->world;
        // The default randomisations: scale within 1 +- 0.1, offset within +-0.1 along each axis.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(offset(axis, axis), 1.0f, 0.1001f);
        // Column 3 of the first three rows holds the translation. The limit is slightly above 0.1
        // to allow for rounding.
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(offset(row, 3), 0.0f, 0.1001f);
        EXPECT_FALSE(seat->box.IsEmpty());
        // Six members are prerendered, so the cells run from 0 to 5.
        EXPECT_GE(seat->atlasCell, 0);
        EXPECT_LT(seat->atlasCell, 6);
    }
}

TEST_F(AudienceTest, DamagedOrThinDefinitionsLoadWhatTheyCanAndSaySoOnce)
{
    struct Case
    {
        const char* what;
        std::string text;
        // Null means that the case expects no particular message.
        const char* message;
        std::size_t members;
        std::size_t seats;
    };
    // Members need textures, and seats need both a locator and a member, so a locator alone gives
    // 0 and 0. Variations are held between 0 and 512: 1000000 becomes 512 and -3 becomes 0, each
    // with a message, while 0 is accepted without one. The odd locator file has a single valid
    // seat, hence 1 and 1.
    const Case cases[] = {
        {"not XML", "<Audience><AudienceLocator>", "Error parsing Xml document from '[TEST]/Audience.xml'", 0, 0},
        {"no members", Definition(kLocatorEntry), nullptr, 0, 0},
        {"an unknown tag", Definition("<Crowd/>\n"), "Unhandled tag 'Crowd' found in audience description '[TEST]/Audience.xml'.", 0, 0},
        {"an unknown type", Definition("<AudienceMember type=\"robot\"/>\n"),
         "..Encountered unknown audience member type 'robot', ignoring member.", 0, 0},
        {"no textures", Definition(kLocatorEntry + DynamicEntry("", "")), "....Audience member without textures, skipping.", 0, 0},
        {"a missing mesh", Definition("<AudienceMember type=\"dynamic\" mesh=\"[TEST]/none.gr2\" skeleton=\"x\"/>\n"),
         "Unable to load audience member mesh '[TEST]/none.gr2'", 0, 0},
        {"a missing locator", Definition("<AudienceLocator>[TEST]/none.gr2</AudienceLocator>\n"),
         "Unable to load audience locator gr2 '[TEST]/none.gr2'", 0, 0},
        {"a seat name of four parts", Definition(kOddLocatorEntry + DynamicEntry("", kTexture)),
         "........Invalid placeholder name found in 'placeholder_NE_0_2', skipping.", 1, 1},
        {"an unknown section", Definition(kOddLocatorEntry + DynamicEntry("", kTexture)),
         "........Found unknown section 'N', skipping...", 1, 1},
        {"a missing sound", Definition("<Audio label=\"x\">[TEST]/none.wav</Audio>\n"), "Unable to load audio file: '[TEST]/none.wav'", 0, 0},
        {"too many variations", Definition(kLocatorEntry + DynamicEntry("variations=\"1000000\"", kTexture)),
         "....Audience member variations '1000000' out of range, using 512.", 512, 60},
        {"no variations", Definition(kLocatorEntry + DynamicEntry("variations=\"0\"", kTexture)), nullptr, 0, 0},
        {"fewer than no variations", Definition(kLocatorEntry + DynamicEntry("variations=\"-3\"", kTexture)),
         "....Audience member variations '-3' out of range, using 0.", 0, 0},
    };
    // Two of the cases read this file, so it has to exist before the loop starts.
    WriteOddLocators();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A message left from an earlier case could otherwise satisfy this one.
        m_log.Clear();
        const std::unique_ptr<Audience> audience = LoadDefinitionText(c.text);
        if (c.message != nullptr)
        {
            EXPECT_TRUE(m_log.Contains(c.message));
        }
        EXPECT_EQ(audience->GetMembers().size(), c.members);
        EXPECT_EQ(audience->GetInstances().size(), c.seats);
        // Whatever was loaded, a frame has nothing to trip over.
        audience->Update(kAudienceFrame);
        audience->Prerender();
        audience->Render(Everything());
        // An audience is one item of the queue whether or not it has anything to draw.
        EXPECT_EQ(m_queue->GetItemCount(), 1u);
        m_queue->Execute(nullptr);
        // The queue must be empty again before the next case, which expects exactly one item.
        m_queue->ReleaseItems();
    }
    m_log.Clear();
    const std::unique_ptr<Audience> missing = LoadAudience("[CHAR_BASE]/Audience/None.xml");
    EXPECT_TRUE(m_log.Contains("Unable to open '[CHAR_BASE]/Audience/None.xml', aborting load."));
    // When the file cannot be opened, the load stops before a render target is made.
    EXPECT_EQ(missing->GetTarget(), nullptr);
}

TEST_F(AudienceTest, AMemberWithoutAnimationSetsKeepsItsRestPoseAndASingleMemberFillsEverySeat)
{
    const std::unique_ptr<Audience> audience = LoadDefinitionText(Definition(kLocatorEntry + DynamicEntry("", kTexture)));
    ASSERT_EQ(audience->GetMembers().size(), 1u);
    EXPECT_EQ(audience->GetInstances().size(), 60u);
    EXPECT_EQ(audience->GetPrerenderMembers().size(), 1u);
    for (const std::unique_ptr<Audience::Instance>& seat : audience->GetInstances())
        EXPECT_EQ(seat->atlasCell, 0);
    // The cheer is requested, but without animation sets there is nothing to play. After 30
    // frames, half a second, the member is still idle and has no animation control.
    audience->StartCheering(1.0f, 0.0f);
    for (int frame = 0; frame < 30; ++frame)
        audience->Update(kAudienceFrame);
    EXPECT_EQ(audience->GetMembers()[0]->state, Audience::MEMBER_IDLE);
    EXPECT_EQ(audience->GetMembers()[0]->control, nullptr);
}

TEST_F(AudienceTest, CheeringMembersRunThroughStartLoopAndEndBackToIdle)
{
    const std::unique_ptr<Audience> audience = LoadAudience(kSampleAudience);
    // A duration of 0 means no limit and is stored as the largest float. With 1.0 as the first
    // value, each member is set to cheer.
    audience->StartCheering(1.0f, 0.0f);
    for (const std::unique_ptr<Audience::Member>& member : audience->GetMembers())
    {
        EXPECT_TRUE(member->cheer);
        EXPECT_EQ(member->cheerDuration, std::numeric_limits<float>::max());
    }
    // The start state is passed through on the way to the loop, so the states are gathered frame
    // by frame and not only read at the end.
    std::set<std::int32_t> seen;
    for (int frame = 0; frame < 600; ++frame)
    {
        audience->Update(kAudienceFrame);
        for (const std::unique_ptr<Audience::Member>& member : audience->GetMembers())
            seen.insert(member->state);
    }
    // Without a limit nobody leaves the loop while cheering.
    EXPECT_TRUE(seen.count(Audience::MEMBER_START) == 1 && seen.count(Audience::MEMBER_LOOP) == 1);
    for (const std::unique_ptr<Audience::Member>& member : audience->GetMembers())
    {
        // Only dynamic members are held to the loop state here; the static group is left out.
        if (member->kind == Audience::MEMBER_DYNAMIC)
        {
            EXPECT_EQ(member->state, Audience::MEMBER_LOOP);
        }
    }
    audience->StopCheering();
    // Ten seconds leave room for the end animation to play out before the idle state is checked.
    for (int frame = 0; frame < 600; ++frame)
        audience->Update(kAudienceFrame);
    for (const std::unique_ptr<Audience::Member>& member : audience->GetMembers())
    {
        EXPECT_FALSE(member->cheer);
        EXPECT_EQ(member->state, Audience::MEMBER_IDLE);
    }
}

TEST_F(AudienceTest, CrowdSoundsStartFadeProlongAndStop)
{
    const std::unique_ptr<Audience> audience = LoadAudience(kSampleAudience);
    const Audience::AudioItem& loop = Item(*audience, "clap_big_loop");

    // The label is found although its case differs from the one in the definition.
    audience->PlaySound("CLAP_BIG_LOOP", 5.0f);
    // The request only marks the item; its control is there after the next update.
    EXPECT_EQ(loop.state, Audience::AUDIO_STARTING);
    audience->Update(kAudienceFrame);
    ASSERT_NE(loop.control, nullptr);
    EXPECT_EQ(loop.control->GetLoopCount(), 0);
    // A looping sound fades in over a second.
    for (int frame = 0; frame < 62; ++frame)
        audience->Update(kAudienceFrame);
    EXPECT_EQ(loop.state, Audience::AUDIO_PLAYING);
    EXPECT_FLOAT_EQ(loop.control->GetVolume(), 1.0f);
    // Playing it again prolongs it by the new duration from now, with one control.
    SoundControl* first = loop.control;
    // Must be read before the second request, because the new end is counted from this time.
    const float now = loop.time;
    audience->PlaySound("clap_big_loop", 5.0f);
    EXPECT_FLOAT_EQ(loop.duration, now + 5.0f);
    EXPECT_EQ(loop.control, first);
    // There is no frame limit here: the loop ends only because the sound has a duration.
    while (loop.state == Audience::AUDIO_PLAYING)
        audience->Update(kAudienceFrame);
    // It starts fading out a second before its end.
    EXPECT_EQ(loop.state, Audience::AUDIO_STOPPING);
    // The end lies at now + 5 and the fade takes one second, so stopping begins at now + 4. Time
    // moves in whole frames, hence the tolerance of two.
    EXPECT_NEAR(loop.time, now + 4.0f, 2 * kAudienceFrame);
    // Two seconds are ample for a fade of one, and the limit keeps the test from hanging if the
    // item never becomes idle.
    for (int frame = 0; frame < 120 && loop.state != Audience::AUDIO_IDLE; ++frame)
        audience->Update(kAudienceFrame);
    EXPECT_EQ(loop.state, Audience::AUDIO_IDLE);
    EXPECT_EQ(loop.control, nullptr);

    // Without a duration it plays until stopped; stopping at once releases the control.
    audience->PlaySound("clap_big_loop", 0.0f);
    // Ten seconds, well beyond the five-second durations used above.
    for (int frame = 0; frame < 600; ++frame)
        audience->Update(kAudienceFrame);
    EXPECT_EQ(loop.state, Audience::AUDIO_PLAYING);
    // Stopping at once skips the fade, so the item is idle without another update.
    audience->StopSounds(true);
    EXPECT_EQ(loop.state, Audience::AUDIO_IDLE);
    EXPECT_EQ(loop.control, nullptr);
    // An unknown label does nothing.
    audience->PlaySound("booing", 1.0f);
    for (const std::unique_ptr<Audience::AudioItem>& item : audience->GetAudioItems())
        EXPECT_EQ(item->state, Audience::AUDIO_IDLE);
}

TEST_F(AudienceTest, ACrowdSoundWithoutItsChannelSaysSoOnceAndGoesBackToIdle)
{
    const std::unique_ptr<Audience> audience = LoadAudience(kSampleAudience);
    const Audience::AudioItem& loop = Item(*audience, "clap_big_loop");
    SoundEngine& engine = *SoundEngine::GetInstance();
    // Takes away the channel before the request, so that starting the sound fails.
    engine.DestroyChannel(0);
    m_log.Clear();
    audience->PlaySound("clap_big_loop", 5.0f);
    // Ten frames would bring the message more than once if the audience tried again in each of
    // them.
    for (int frame = 0; frame < 10; ++frame)
        audience->Update(kAudienceFrame);
    const std::vector<std::string> messages = m_log.Messages();
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& message)
                            { return message.find("unable to start crowd sound 'clap_big_loop'") != std::string::npos; }),
              1);
    // The failed request is dropped and not kept waiting, which lets a later one start afresh.
    EXPECT_EQ(loop.state, Audience::AUDIO_IDLE);
    EXPECT_EQ(loop.control, nullptr);
    // With the channel back the next request plays.
    engine.CreateChannel(0);
    audience->PlaySound("clap_big_loop", 5.0f);
    audience->Update(kAudienceFrame);
    EXPECT_NE(loop.control, nullptr);
    audience->StopSounds(true);
}

TEST_F(AudienceTest, CrowdSoundsDuckToSixtyPercentWhileAVoiceOverSpeaks)
{
    MusicManager music;
    // The audience learns of a voice-over through this manager: paused music counts as one
    // speaking. The manager is declared before the audience and so outlives it.
    MusicManager::SetInstance(&music);
    const std::unique_ptr<Audience> audience = LoadAudience(kSampleAudience);
    const Audience::AudioItem& noise = Item(*audience, "noise");
    audience->PlaySound("noise", 0.0f);
    // 70 frames take the sound past its one-second fade-in, so a lower volume later on can only
    // come from the ducking.
    for (int frame = 0; frame < 70; ++frame)
        audience->Update(kAudienceFrame);
    ASSERT_EQ(noise.state, Audience::AUDIO_PLAYING);
    music.SetPaused(true);
    // 45 frames are 0.75 seconds, which is also the level reached. At this level the volume is
    // down from 1.0 to 0.6.
    for (int frame = 0; frame < 45; ++frame)
        audience->Update(kAudienceFrame);
    EXPECT_FLOAT_EQ(audience->GetDuckLevel(), 0.75f);
    EXPECT_FLOAT_EQ(noise.control->GetVolume(), 0.6f);
    music.SetPaused(false);
    // The same 45 frames lead back from 0.75 to 0 and restore the full volume.
    for (int frame = 0; frame < 45; ++frame)
        audience->Update(kAudienceFrame);
    EXPECT_FLOAT_EQ(audience->GetDuckLevel(), 0.0f);
    EXPECT_FLOAT_EQ(noise.control->GetVolume(), 1.0f);

    // The crowd reloaded while a voice-over speaks stays ducked: its sounds do not start at full volume.
    music.SetPaused(true);
    for (int frame = 0; frame < 45; ++frame)
        audience->Update(kAudienceFrame);
    // The level is part of the audience and not of its loaded contents, so it has to survive the
    // unload as well as the load.
    audience->Unload();
    audience->Load();
    EXPECT_FLOAT_EQ(audience->GetDuckLevel(), 0.75f);
    audience->StopSounds(true);
    // The manager is a local object, so the shared pointer must be cleared before the test ends.
    MusicManager::SetInstance(nullptr);
}

TEST_F(AudienceTest, PrerenderDrawsSixSpectatorsAndTheQueueDrawsNearSpectatorsAndFarQuads)
{
    const std::unique_ptr<Audience> audience = LoadAudience(kSampleAudience);
    // Cell 4 is 1 * 3 + 1, the middle column of the second row. Its centre lies at x 256, half the
    // target's width of 512.
    EXPECT_EQ(Audience::PrerenderMatrix(4), Matrix4(28, 0, 0, 256, 0, 16, 0, 320, 0, 0, 1, 10, 0, 0, 0, 1));
    // The load makes device calls of its own, which must not be counted with the prerender.
    ClearCalls();
    audience->Prerender();
    // One draw for each of the six members, but a single clear for the whole atlas.
    EXPECT_EQ(CallCount("IDirect3DDevice9::DrawIndexedPrimitive"), 6u);
    EXPECT_EQ(CallCount("IDirect3DDevice9::Clear"), 1u);
    EXPECT_GE(CallCount("IDirect3DDevice9::SetRenderTarget"), 1u);

    audience->Render(Everything());
    ASSERT_EQ(m_queue->GetItemCount(), 1u);
    // Drops the six prerender draws, which would otherwise be counted with the near seats.
    // Rendering only fills the queue; the draws counted below come when it is executed.
    ClearCalls();
    m_queue->Execute(nullptr);
    // 36 near seats with one draw each, 24 far seats as one quad each.
    EXPECT_EQ(CallCount("IDirect3DDevice9::DrawIndexedPrimitive"), 36u);
    EXPECT_EQ(CallCount("IDirect3DDevice9::DrawPrimitiveUP"), 24u);
    // The items must go before the next render, or the old one would be executed again and draw
    // its seats.
    m_queue->ReleaseItems();

    // Seen from far away nothing is drawn.
    Frustum elsewhere;
    // A box of one unit to each side, with the view moved by 5000 units, holds none of the seats.
    elsewhere.Update(Matrix4::Translation(Vector3(0.0f, 0.0f, 5000.0f)),
                     Matrix4::Orthographic(-1.0f, 1.0f, 1.0f, -1.0f, 0.0f, 1.0f));
    audience->Render(elsewhere);
    ClearCalls();
    m_queue->Execute(nullptr);
    EXPECT_EQ(CallCount("IDirect3DDevice9::DrawIndexedPrimitive"), 0u);
    EXPECT_EQ(CallCount("IDirect3DDevice9::DrawPrimitiveUP"), 0u);
    m_queue->ReleaseItems();
}

TEST_F(AudienceTest, ReadingTheSettingsReloadsOnlyWhenADefinitionValueChanges)
{
    // No definition is set here; it comes only from the settings.
    Audience audience;
    const std::string settings = "<Root><Bool id=\"Enabled?\" val=\"1\"/><T id=\"Definition\" val=\"" +
                                 std::string(kSampleAudience) + "\"/></Root>";
    m_folder.WriteFile("Settings.xml", settings);
    // Both passes read the same settings. The first brings a new definition value and must load
    // it, while the second finds the value unchanged and must not.
    for (const bool first : {true, false})
    {
        m_log.Clear();
        // The file and the reader are made anew in each pass, so each reads the settings from the
        // top.
        File file(String((m_folder / "Settings.xml").c_str()), 1);
        XmlSerializerToObject reader(file, 0);
        audience.Serialize(reader);
        EXPECT_EQ(m_log.Contains("Loading audience definition"), first);
    }
    EXPECT_TRUE(audience.IsEnabled());
    // All 60 seats are still there after the second pass, so skipping the reload has not emptied
    // the audience.
    EXPECT_EQ(audience.GetInstances().size(), 60u);
}
