/*
 * Tests planar reflections from the bookkeeping of planes down to the device calls. The mapper
 * holds planes with their render targets; RenderReflections calls the scene delegate for the
 * planes due in a frame and queues the pass that shrinks the result. QueueScene in the fixture is
 * that delegate: it notes which plane is current and queues a tagged link, and the frame helper
 * then executes the queue and returns the call log. A test can therefore look at two moments, when
 * things are queued and when they are drawn.
 */
#include "data/files/MemoryOutputStream.h"
#include "data/serialization/SerializerHintCallback.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/BufferSurface.h"
#include "render/device/ColorBuffer.h"
#include "render/device/RenderTarget.h"
#include "render/device/SamplerStateCache.h"
#include "scene/mirrors/MirrorMapper.h"
#include "scene/shaders/MirrorShader.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/ReadFromXml.h"
#include "tests/scene/effects/StageFixture.h"
#include "tests/support/CapturedStandardError.h"
#include "tools/xmlwriter/XmlSerializerFromObject.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The normal is in x, y and z and the distance along it in w, so a point lies on the plane when
// its dot product with the normal equals w. This one is the ground at height 0.
const Vector4 kFloor(0.0f, 1.0f, 0.0f, 0.0f);

// A scene that queues one tagged link (with its own view and projection) and notes which plane was
// being rendered each time it was asked.
class MirrorMapperTest : public StageFixture
{
public:
    // Public because the tests, which are derived classes, form a pointer to it through
    // MirrorMapperTest, and protected access does not allow that.
    void QueueScene()
    {
        if (m_scene)
            return m_scene();
        const MirrorMapper::MirrorEntry* entry = m_mirrors.GetCurrentEntry();
        m_renderedPlanes.push_back(entry != nullptr ? entry->GetPlane().w : -1.0f);
        TaggedLink& link = Link(7);
        link.SetMvp(true);
        RenderQueue::AddKeyedItem(&link);
    }

protected:
    // Five units up, the eye is in front of the upward planes these tests render, whose constants
    // go up to 4; a plane with the eye behind it is skipped.
    MirrorMapperTest() { PlaceCamera(Vector3(0.0f, 5.0f, -10.0f)); }

    // Queues the reflections of one frame and answers the call log of its execution.
    std::vector<std::string> ReflectionFrame()
    {
        return Frame([this] { m_mirrors.RenderReflections(Delegate<void>(this, &MirrorMapperTest::QueueScene)); });
    }

    static bool Read(Object& object, const std::string& xml) { return ReadFromXml(object, "<Root>" + xml + "</Root>"); }

    static std::string PlaneSection(int index, float constant, int frequency)
    {
        return "<Section id=\"Plane " + std::to_string(index) + "\"><Vector3 id=\"Normal\" x=\"0\" y=\"1\" z=\"0\"/>" +
               "<Float id=\"Constant\" val=\"" + std::to_string(constant) + "\"/><Int32 id=\"Update Frequence\" val=\"" +
               std::to_string(frequency) + "\"/></Section>";
    }

    // The last texture set on stage 4 before each draw of a tagged link, by tag: "texture" or "null".
    static std::map<int, std::string> ReflectionStageAtDraws(const std::vector<std::string>& calls)
    {
        // A logged call ends in a parenthesis, which the last substr cuts off, so "null)" becomes
        // "null"; the starting value carries one for the same reason. A tag drawn twice keeps the
        // stage of its later draw.
        std::map<int, std::string> stages;
        std::string stage = "none)";
        for (const std::string& call : calls)
        {
            if (call.rfind("IDirect3DDevice9::SetTexture(4, ", 0) == 0)
                stage = call.substr(std::string("IDirect3DDevice9::SetTexture(4, ").size());
            const std::string event = EventOf(call);
            if (event.rfind("draw ", 0) == 0)
                stages[std::stoi(event.substr(5))] = stage.substr(0, stage.size() - 1);
        }
        return stages;
    }

    // What the scene delegate queues instead of the tagged link, when set.
    std::function<void()> m_scene;
    std::vector<float> m_renderedPlanes;
    MirrorMapper m_mirrors;
};

TEST_F(MirrorMapperTest, DefaultPlaneGetsMirroredTargetsAndTheDownsamplingPass)
{
    EXPECT_EQ(MirrorMapper::GetInstance(), &m_mirrors);
    m_mirrors.AddDefaultPlane();
    const MirrorMapper::MirrorEntry& entry = m_mirrors.GetEntry(0);
    EXPECT_EQ(entry.GetPlane(), kFloor);
    const RenderTarget& target = *entry.GetTarget();
    EXPECT_EQ(target.GetWidth(), 512);
    EXPECT_EQ(target.GetHeight(), 256);
    EXPECT_NE(target.GetDepthBuffer(), nullptr);
    const RenderTarget& small = *entry.GetDownsampledTarget();
    EXPECT_EQ(small.GetWidth(), 256);
    EXPECT_EQ(small.GetHeight(), 128);
    EXPECT_EQ(small.GetDepthBuffer(), nullptr);
    Vector4 sizes;
    ASSERT_TRUE(m_mirrors.GetDownsamplingMaterial()->GetVector4("sizes", sizes));
    EXPECT_EQ(sizes, Vector4(512.0f, 256.0f, 256.0f, 128.0f));
    // The corners are shifted by half a pixel, so that in Direct3D 9 texel centres fall on pixel
    // centres: 256 by 128 pixels span -0.5 to 255.5 and -0.5 to 127.5.
    const Vector3* quad = m_mirrors.GetQuadCorners();
    EXPECT_THAT(std::vector<Vector3>(quad, quad + 4),
                ElementsAre(Vector3(-0.5f, -0.5f, 0.0f), Vector3(255.5f, -0.5f, 0.0f), Vector3(-0.5f, 127.5f, 0.0f),
                            Vector3(255.5f, 127.5f, 0.0f)));
    EXPECT_EQ(m_mirrors.GetReflectionTexture(kFloor), entry.GetDownsampledTarget()->GetTexture());
    EXPECT_EQ(m_mirrors.GetReflectionTexture(Vector4(0.0f, 1.0f, 0.0f, 1.0f)), nullptr) << "no entry, no texture";
}

// A target's texture borrows its colour buffer's device texture: the borrowers show whether it exists.
TEST_F(MirrorMapperTest, TexturesAreMadeOnFirstUseWithMirroredAddressing)
{
    const auto borrowers = [](RenderTarget& target) {
        IDirect3DTexture9* texture = target.GetColorBuffer(0)->GetSurface().GetTexture();
        // AddRef returns the count after adding, so one less is the count before, and the Release
        // restores it. A rise between two calls therefore means that something new holds the
        // device texture.
        const std::uint32_t count = texture->AddRef() - 1;
        texture->Release();
        return count;
    };
    m_mirrors.AddDefaultPlane();
    RenderTarget& full = *m_mirrors.GetEntry(0).GetTarget();
    RenderTarget& small = *m_mirrors.GetEntry(0).GetDownsampledTarget();
    const std::uint32_t fullBefore = borrowers(full);
    const std::uint32_t smallBefore = borrowers(small);

    MirrorMapper::Texture* sampled = m_mirrors.GetReflectionTexture(kFloor);
    EXPECT_EQ(borrowers(small), smallBefore + 1) << "the material's texture, made when asked for";
    EXPECT_EQ(borrowers(full), fullBefore) << "the full target is not sampled yet";
    ReflectionFrame();
    EXPECT_GT(borrowers(full), fullBefore) << "the shrinking pass samples the full target";
    for (MirrorMapper::Texture* texture : {sampled, full.GetTexture()})
    {
        EXPECT_EQ(texture->GetAddressU(), D3DTADDRESS_MIRROR);
        EXPECT_EQ(texture->GetAddressV(), D3DTADDRESS_MIRROR);
    }
}

TEST_F(MirrorMapperTest, ReflectionMatrixMirrorsAboutThePlane)
{
    const Matrix4 floor = MirrorMapper::ReflectionMatrix(kFloor);
    const Matrix4 flipY(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(floor(row, column), flipY(row, column)) << row << ", " << column;
    }
    // The point at height 5 is 3 above the plane at height 2, so it is mirrored to 3 below it: 5 -
    // 2 * 3 = -1.
    const Matrix4 raised = MirrorMapper::ReflectionMatrix(Vector4(0.0f, 1.0f, 0.0f, 2.0f));
    EXPECT_EQ(raised.TransformPoint(Vector3(0.0f, 5.0f, 0.0f)), Vector3(0.0f, -1.0f, 0.0f));
}

TEST_F(MirrorMapperTest, FrequencyAndPhaseChooseTheFramesAPlaneRendersIn)
{
    // With frequency 2 and phase 1 the first render comes in frame 2 - 1 + 1 = 2, and then one
    // follows after 2 + 1 = 3 frames: the frequency is the number of frames skipped between two
    // renders.
    m_mirrors.AddPlane(Vector4(0.0f, 1.0f, 0.0f, 3.0f), 2, 1);
    std::vector<int> frames;
    for (int frame = 1; frame <= 9; ++frame)
    {
        m_renderedPlanes.clear();
        ReflectionFrame();
        if (!m_renderedPlanes.empty())
            frames.push_back(frame);
    }
    EXPECT_THAT(frames, ElementsAre(2, 5, 8));
}

TEST_F(MirrorMapperTest, ARequestedUpdateRendersEveryPlaneNextFrameThenKeepsItsCadence)
{
    m_mirrors.AddPlane(Vector4(0.0f, 1.0f, 0.0f, 3.0f), 2, 1);
    m_mirrors.AddPlane(Vector4(0.0f, 1.0f, 0.0f, 4.0f), 0, 0);
    std::vector<std::vector<float>> frames;
    for (int frame = 1; frame <= 5; ++frame)
    {
        // Left alone, the first plane would render in frames 2 and 5. A request renders it at once
        // and restarts its count, so after frame 3 it is due again in frame 6, past the end of
        // this run. The second plane has frequency 0 and renders in each frame.
        if (frame == 1 || frame == 3)
            m_mirrors.RequestUpdate();
        m_renderedPlanes.clear();
        ReflectionFrame();
        frames.push_back(m_renderedPlanes);
    }
    EXPECT_THAT(frames, ElementsAre(ElementsAre(3.0f, 4.0f), ElementsAre(4.0f), ElementsAre(3.0f, 4.0f),
                                    ElementsAre(4.0f), ElementsAre(4.0f)));
}

TEST_F(MirrorMapperTest, ARenderedPlaneFillsItsTargetMirroredAndShrinksIt)
{
    m_mirrors.AddDefaultPlane();
    const RenderTarget* target = m_mirrors.GetEntry(0).GetTarget();
    const Matrix4 view = m_camera.GetViewMatrix();
    const std::vector<std::string> calls = ReflectionFrame();

    EXPECT_THAT(m_renderedPlanes, ElementsAre(0.0f)) << "the delegate sees the entry as current";
    EXPECT_EQ(m_mirrors.GetCurrentEntry(), nullptr);
    EXPECT_FALSE(m_mirrors.IsRenderingReflection());
    ASSERT_EQ(m_records.size(), 1u);
    const DrawRecord& drawn = m_records[0];
    EXPECT_EQ(drawn.group, Group(RenderStatesGroups::MirrorGroup)) << "forced on what the scene queued";
    EXPECT_EQ(drawn.view, view * MirrorMapper::ReflectionMatrix(kFloor));
    // Written as normal dot point plus d = 0, the plane needs d = -w, hence the negated constant.
    // A plane is taken into view space by the inverse transpose of the view matrix, here the
    // already mirrored one. As the near plane it cuts off what lies behind the mirror, which would
    // otherwise appear in the reflection.
    const Vector4 clipPlane = drawn.view.Inverse().Transpose().Transform(Vector4(0.0f, 1.0f, 0.0f, -0.0f));
    EXPECT_EQ(drawn.projection.GetRowVector(2), clipPlane) << "the mirror is the near plane";
    EXPECT_EQ(drawn.projection.GetRowVector(0), m_camera.GetProjection().GetRowVector(0));

    // The target is cleared before the scene is drawn into it, then the quad shrinks it.
    const std::vector<std::string> events = Events();
    const auto clear = std::find(events.begin(), events.end(), "clear 7 FF000000");
    const auto draw = std::find(events.begin(), events.end(), "draw 7");
    // A missing clear would give end(), which does not come before the draw, so the comparison
    // fails in that case too.
    EXPECT_LT(clear, draw);
    EXPECT_THAT(ImmediateDraws(calls), ElementsAre("5 2 20")) << "one quad of position and texture coordinate";
    EXPECT_EQ(target->GetWidth(), 512);
}

TEST_F(MirrorMapperTest, AnEyeBehindThePlaneSkipsThatMirror)
{
    m_mirrors.AddDefaultPlane();
    m_mirrors.AddPlane(Vector4(0.0f, -1.0f, 0.0f, 0.0f), 0, 0);
    // From y = -5 the eye is at distance -5 from the floor plane, behind it, and at distance 5
    // from the downward plane, in front of it. The camera moves after the planes were added, so
    // the side has to be judged at render time.
    PlaceCamera(Vector3(0.0f, -5.0f, -10.0f));
    const std::vector<std::string> calls = ReflectionFrame();
    EXPECT_THAT(m_renderedPlanes, ElementsAre(0.0f)) << "only the plane facing the eye";
    EXPECT_EQ(m_mirrors.GetEntry(0).GetPlane(), kFloor);
    EXPECT_EQ(ImmediateDraws(calls).size(), 1u) << "and only its downsampling pass";
}

TEST_F(MirrorMapperTest, DisabledMappingQueuesNothing)
{
    // Read before the plane is added, since reading drops the planes already there.
    Read(m_mirrors, "<Bool id=\"Enable Mapping\" val=\"0\"/>");
    EXPECT_FALSE(m_mirrors.IsMappingEnabled());
    m_mirrors.AddDefaultPlane();
    ReflectionFrame();
    EXPECT_TRUE(m_renderedPlanes.empty());
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
}

TEST_F(MirrorMapperTest, ARequestedClearIsQueuedOnceForEveryTarget)
{
    m_mirrors.AddPlane(kFloor, 5, 5);   // renders in the first frame, then skips five
    ReflectionFrame();
    m_mirrors.RequestClear();
    RenderTarget* target = m_mirrors.GetEntry(0).GetTarget();
    // The plane is in its skipped frames in both runs, so a clear among the events comes from the
    // request and not from rendering the mirror. Tag 8 is queued straight into the target so that
    // the target is in use.
    auto frame = [this, target] {
        m_mirrors.RenderReflections(Delegate<void>(this, &MirrorMapperTest::QueueScene));
        const RenderQueue::RenderTargetScope scope(target, false);
        Queue(8);
    };
    m_renderedPlanes.clear();
    Frame(frame);
    EXPECT_TRUE(m_renderedPlanes.empty());
    EXPECT_THAT(Events("clear"), ElementsAre("clear 7 FF000000")) << "the request clears the target";
    Frame(frame);
    EXPECT_THAT(Events("clear"), ElementsAre()) << "once";
}

TEST_F(MirrorMapperTest, WithoutDownsamplingTheFullTargetIsSampledAndNotShrunk)
{
    Read(m_mirrors, "<Bool id=\"Use Downsampling\" val=\"0\"/>");
    m_mirrors.AddDefaultPlane();
    const MirrorMapper::MirrorEntry& entry = m_mirrors.GetEntry(0);
    EXPECT_EQ(entry.GetDownsampledTarget(), nullptr);
    EXPECT_EQ(m_mirrors.GetReflectionTexture(kFloor), entry.GetTarget()->GetTexture());
    EXPECT_EQ(m_mirrors.GetDownsamplingMaterial(), nullptr);
    // The scene is still rendered into the full target, as the one record shows; what disappears
    // is the shrinking quad.
    EXPECT_THAT(ImmediateDraws(ReflectionFrame()), ElementsAre());
    EXPECT_EQ(m_records.size(), 1u);
}

TEST_F(MirrorMapperTest, EqualPlanesAreFoundAndRemovedFirstFirst)
{
    m_mirrors.AddPlane(kFloor, 1, 0);
    m_mirrors.AddPlane(kFloor, 2, 0);
    EXPECT_EQ(m_mirrors.GetReflectionTexture(kFloor), m_mirrors.GetEntry(0).GetDownsampledTarget()->GetTexture());
    // Takes out one entry, the first equal one; the frequency of 2 identifies the survivor as the
    // second.
    m_mirrors.RemovePlane(kFloor);
    ASSERT_EQ(m_mirrors.GetEntryCount(), 1u);
    EXPECT_EQ(m_mirrors.GetEntry(0).GetFrequency(), 2);
    m_mirrors.RemovePlane(Vector4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_mirrors.GetEntryCount(), 1u) << "an unknown plane removes nothing";
}

TEST_F(MirrorMapperTest, ReadingReplacesThePlanesAndRebuildsChangedTargets)
{
    m_mirrors.AddPlane(kFloor, 0, 0);
    // The width changes from 512 to 128 and the height, which is left out, keeps 256; with the
    // downsampled height of 0 raised to 1, the sizes become (128, 256, 256, 1). The plane added
    // before is gone: there are 2 entries, not 3.
    Read(m_mirrors, "<Float id=\"Reflection Map Width\" val=\"128\"/><Float id=\"Downsampled Height\" "
                                 "val=\"0\"/><UInt32 id=\"Reflection Planes\" val=\"2\"/>" +
                                     PlaneSection(0, 1.0f, 3) + PlaneSection(1, 4.0f, 0));
    ASSERT_EQ(m_mirrors.GetEntryCount(), 2u);
    EXPECT_EQ(m_mirrors.GetEntry(0).GetPlane(), Vector4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_mirrors.GetEntry(0).GetFrequency(), 3);
    EXPECT_EQ(m_mirrors.GetEntry(1).GetPlane().w, 4.0f);
    EXPECT_EQ(m_mirrors.GetEntry(1).GetTarget()->GetWidth(), 128);
    EXPECT_EQ(m_mirrors.GetEntry(1).GetDownsampledTarget()->GetHeight(), 1) << "a size of 0 gives one pixel";
    Vector4 sizes;
    ASSERT_TRUE(m_mirrors.GetDownsamplingMaterial()->GetVector4("sizes", sizes));
    EXPECT_EQ(sizes, Vector4(128.0f, 256.0f, 256.0f, 1.0f));

    // Reading marks the targets for clearing.
    m_mirrors.RemovePlane(Vector4(0.0f, 1.0f, 0.0f, 1.0f));
    ReflectionFrame();
    // One mirror is left, so these are the clears of its two targets. As Direct3D 9 clear flags, 7
    // is colour, depth and stencil and 1 is colour alone, which fits a downsampled target without
    // a depth buffer.
    EXPECT_THAT(Events("clear"), ElementsAre("clear 7 FF000000", "clear 1 FF000000"));
}

// A second read starts from no planes: a plane's values the data leaves out are 0, not the old plane's,
// and data without planes leaves none.
TEST_F(MirrorMapperTest, ReadingAgainStartsFromNoPlanesWithMissingValuesZero)
{
    // Frequency 5 and phase 2 differ from 0, so values carried over from an old plane would show.
    m_mirrors.AddPlane(kFloor, 5, 2);
    m_mirrors.AddPlane(kFloor, 5, 2);
    Read(m_mirrors, "<UInt32 id=\"Reflection Planes\" val=\"1\"/><Section id=\"Plane 0\"><Float id=\"Constant\" "
                    "val=\"3\"/></Section>");
    ASSERT_EQ(m_mirrors.GetEntryCount(), 1u);
    EXPECT_EQ(m_mirrors.GetEntry(0).GetPlane(), Vector4(0.0f, 0.0f, 0.0f, 3.0f));
    EXPECT_EQ(m_mirrors.GetEntry(0).GetFrequency(), 0);
    EXPECT_EQ(m_mirrors.GetEntry(0).GetPhase(), 0);

    // The data gives no plane count, which leaves no planes rather than keeping the old list.
    Read(m_mirrors, "<Bool id=\"Enable Mapping\" val=\"true\"/>");
    EXPECT_EQ(m_mirrors.GetEntryCount(), 0u);
}

// A damaged count past what any data can hold is cut to that and said on standard error; a count data can
// hold is read whole.
TEST(MirrorMapperPlaneCount, ACountPastWhatDataCanHoldIsCutAndReported)
{
    EXPECT_EQ(MirrorMapper::PlanesToRead(65), 65u);
    EXPECT_EQ(MirrorMapper::PlanesToRead(MirrorMapper::MAX_PLANES), MirrorMapper::MAX_PLANES);
    const TemporaryFolder folder;
    CapturedStandardError captured(folder / "stderr.txt");
    EXPECT_EQ(MirrorMapper::PlanesToRead(4294967295u), MirrorMapper::MAX_PLANES);
    const std::string shown = captured.Finish();
    EXPECT_NE(shown.find("4294967295 reflection planes asked for"), std::string::npos) << shown;
}

TEST_F(MirrorMapperTest, TheRemoveButtonRemovesItsOwnPlaneAfterMorePlanesWereAdded)
{
    m_mirrors.AddPlane(Vector4(0.0f, 1.0f, 0.0f, 3.0f), 0, 0);
    {
        MemoryOutputStream stream;
        XmlSerializerFromObject writer(&stream);
        // Writing the mapper registers the callbacks of its Remove buttons. The id computed below
        // from the same entry and method has to equal the one registered here, or the invocation
        // would not find it.
        SerializeObject(writer, m_mirrors);
    }
    const auto* first = &m_mirrors.GetEntry(0);
    const std::uint32_t uuid =
        SerializerHintCallback::Callback(const_cast<MirrorMapper::MirrorEntry*>(first), &MirrorMapper::MirrorEntry::Remove)
            .Hash();
    // The callback refers to the first entry by its address, so entries must stay where they are
    // in memory while the list grows by twenty.
    for (int plane = 0; plane < 20; ++plane)
        m_mirrors.AddPlane(Vector4(1.0f, 0.0f, 0.0f, static_cast<float>(plane)), 0, 0);
    EXPECT_TRUE(SerializerHintCallback::InvokeByUuid(uuid, String()));
    ASSERT_EQ(m_mirrors.GetEntryCount(), 20u);
    EXPECT_EQ(m_mirrors.GetEntry(0).GetPlane(), Vector4(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(MirrorMapperTest, AnEntrysButtonStaysRegisteredAfterItsHintIsGone)
{
    // Registrations are kept until exit, so the entry a test binds lives as long.
    const Vector4 plane(0.0f, 0.0f, 1.0f, 2.0f);
    static MirrorMapper::MirrorEntry entry(plane, 0, 0);
    const std::uint32_t uuid =
        SerializerHintCallback(SerializerHintCallback::Callback(&entry, &MirrorMapper::MirrorEntry::Remove)).GetUuid();
    // The bound entry is not one of the mapper's own; pressing its button still empties the list,
    // because the removal goes by the value of the plane.
    m_mirrors.AddPlane(plane, 0, 0);

    EXPECT_TRUE(SerializerHintCallback::InvokeByUuid(uuid, String()));
    EXPECT_EQ(m_mirrors.GetEntryCount(), 0u);
}

TEST_F(MirrorMapperTest, MirrorShaderSamplesTheReflectionOfItsPlaneButNotInsideAMirror)
{
    m_mirrors.AddDefaultPlane();
    Shader* mirrorShader = Manager().GetShader("MirrorShader");
    ShaderMaterial* floor = NewMaterial("floor");
    floor->SetVector4("mirrorPlane", kFloor);
    mirrorShader->BindTextures(floor);
    // The stage is read after a flush, so that texture changes still held in the sampler state
    // cache have reached the device.
    FlushSamplerStates();
    EXPECT_EQ(StageTexture(MirrorShader::REFLECTION_STAGE), DeviceTextureOf(*m_mirrors.GetReflectionTexture(kFloor)));
    mirrorShader->UnbindTextures(floor);

    // The floor is queued into its own mirror (tag 7) and into the scene (tag 9).
    auto queueFloor = [&](int tag) {
        const RenderQueue::ShaderScope shader(mirrorShader);
        const RenderQueue::MaterialScope material(floor);
        Queue(tag);
    };
    // Starts as true, so the test also fails if the scene is never called.
    bool boundWhileRendering = true;
    // Checks the first of two moments: while the mirror's scene is being queued, binding the
    // shader directly must leave the reflection stage empty. The link queued here is drawn later,
    // when the mapper is no longer rendering, so the texture has to be kept out a second time
    // during execution; the call log is examined for that.
    m_scene = [&] {
        mirrorShader->BindTextures(floor);
        FlushSamplerStates();
        boundWhileRendering = StageTexture(MirrorShader::REFLECTION_STAGE) != nullptr;
        mirrorShader->UnbindTextures(floor);
        queueFloor(7);
    };
    const std::vector<std::string> calls = Frame([&] {
        m_mirrors.RenderReflections(Delegate<void>(this, &MirrorMapperTest::QueueScene));
        queueFloor(9);
    });
    EXPECT_FALSE(boundWhileRendering) << "while the mirror mapper renders";
    const std::map<int, std::string> stages = ReflectionStageAtDraws(calls);
    EXPECT_EQ(stages.at(9), "texture");
    // Compared as not "texture" because the stage may read "null" or, when nothing was set on it
    // before the draw, "none".
    EXPECT_NE(stages.at(7), "texture") << "while the queue applies the mirror group";
    mirrorShader->Release();
}
} // namespace
