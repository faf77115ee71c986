/*
 * Runs the stage on the sample data and checks what it reads, queues, keeps and lets go of.
 * Stage::SwitchTo makes the current stage, which the fixture destroys at the end before it looks
 * for leftover casts, so a test may leave it standing. Tests of a load that is pending or runs on
 * the loader build a Stage of their own instead, apart from the current one. File reads are judged
 * from the captured log, which a test therefore clears right before the switch it measures.
 */
#include "audio/engine/SoundSettings.h"
#include "data/serialization/Cast.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/effects/FxManager.h"
#include "scene/lights/LightManager.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/mirrors/MirrorMapper.h"
#include "scene/queue/RenderStatesGroups.h"
#include "foundation/core/BoundedWait.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/support/HeldUntilReport.h"
#include "tests/support/PollUntil.h"
#include "tests/world/stage/StageFixture.h"
#include "world/stage/Audience.h"
#include "world/stage/StageWorldServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr float kStageFrame = 1.0f / 60.0f;

// Queues the stage as the scene of a mirror and notes how many items each plane's pass added.
struct MirrorProbe
{
    Stage* stage;
    RenderQueue* queue;
    std::vector<std::size_t> queued;

    void Scene()
    {
        // Only the difference counts, so what earlier passes left in the queue is not charged to
        // this one: 4 items before and 6 after note 2.
        const std::size_t before = queue->GetItemCount();
        // The audience is asked for, so if it is missing from a mirror, that is the stage's
        // decision and not the caller's.
        stage->Render(true);
        queued.push_back(queue->GetItemCount() - before);
    }
};

// Adds to the fixture a reading of the captured log as a list of stage files, which the tests
// compare with the files they expect.
class StageTest : public StageFixture
{
protected:
    // The files opened since the log was last cleared, by the part of the path below "[ENV_BASE]" (data
    // files are opened by their shortcut, model files by their resolved path; separators as '/').
    std::vector<std::string> OpenedStageFiles() const
    {
        // Kept in log order and with repeats, so that a test can compare the whole list and notice
        // a file opened twice.
        std::vector<std::string> files;
        for (std::string message : m_log.Messages())
        {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            if (message.rfind("Open filename=", 0) != 0)
                continue;
            std::replace(message.begin(), message.end(), '\\', '/');
            for (const std::string root : {"[ENV_BASE]/", "/Environments/"})
            {
                // The part between the root and " mode=" is kept: "Open
                // filename=[ENV_BASE]/MainStage/MainStage.Fx.xml mode=..." gives
                // "MainStage/MainStage.Fx.xml". Without " mode=" the length becomes huge and
                // substr stops at the end of the message.
                const std::size_t at = message.find(root);
                if (at != std::string::npos)
                    files.push_back(message.substr(at + root.size(), message.find(" mode=") - at - root.size()));
            }
        }
        return files;
    }

    static bool Has(const std::vector<std::string>& files, const std::string& file)
    {
        return std::find(files.begin(), files.end(), file) != files.end();
    }
};
} // namespace

// Files in the first list must have been opened and files in the second must not; an opened file
// that is in neither list does not matter here.
TEST_F(StageTest, EachSetOfNamesReadsExactlyItsFiles)
{
    struct Case
    {
        const char* stage;
        const char* sideSet;
        const char* skyDome;
        const char* effects;
        std::vector<std::string> read;
        std::vector<std::string> notRead;
    };
    // The first case takes the environment from the side set instead of the stage, the second
    // takes its effects from Common instead of the stage's own file, and the third is a stage
    // without reflection variants whose sky dome comes from Common.
    const Case cases[] = {
        {"MainStage",
         "StageMinigame",
         "",
         "",
         {"MainStage/MainStage.Lights.xml", "MainStage/MainStage.Reflections.xml", "MainStage/MainStage.Fx.xml",
          "MainStage/MainStage.Sound.xml", "MainStage/MainStage.Audience.xml", "MainStage/MainStage.Materials.xml",
          "MainStage/MainStage.gr2", "MainStage/Reflection/Reflection1.Materials.xml", "MainStage/Reflection/Reflection1.gr2",
          "MainStage/Reflection/Reflection2.gr2", "MainStage/Reflection/Reflection3.Materials.xml",
          "MainStage/Reflection/Reflection3.gr2", "MainStage/StageMinigame.Environment.xml",
          "MainStage/StageMinigame.Materials.xml", "MainStage/StageMinigame.gr2"},
         {"MainStage/MainStage.Environment.xml"}},
        {"MainStage", "", "", "Party", {"Common/Party.Fx.xml", "MainStage/MainStage.Environment.xml"},
         {"MainStage/MainStage.Fx.xml", "MainStage/StageMinigame.Environment.xml"}},
        {"Outdoor", "", "Sky", "", {"Outdoor/Outdoor.Fx.xml", "Outdoor/Outdoor.gr2", "Common/Sky.Materials.xml"},
         {"Outdoor/Reflection/Reflection1.gr2", "MainStage/MainStage.gr2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.stage) + "/" + c.sideSet + "/" + c.skyDome + "/" + c.effects);
        // Each case has to load from nothing: the second keeps the stage name of the first, and a
        // switch between them would read only what differs. The log is cleared afterwards, so that
        // only the load is measured.
        Stage::DestroyGlobal();
        m_log.Clear();
        Stage* stage = Stage::SwitchTo(c.stage, c.sideSet, c.skyDome, c.effects);
        ASSERT_TRUE(stage->IsLoaded());
        const std::vector<std::string> files = OpenedStageFiles();
        for (const std::string& file : c.read)
            EXPECT_TRUE(Has(files, file)) << file;
        for (const std::string& file : c.notRead)
            EXPECT_FALSE(Has(files, file)) << file;
        EXPECT_EQ(stage->HasReflectionVariants(), std::string(c.stage) == "MainStage");
    }
}

// Goes through three switches: the same names, the same stage without its side set, and another
// stage. The first two must hand back the same object.
TEST_F(StageTest, SwitchingReloadsOnlyWhatChanged)
{
    Stage* stage = Stage::SwitchTo("MainStage", "StageMinigame", "", "");
    ASSERT_NE(stage->GetAudience(), nullptr);
    // The 60 instances, the mesh counts and the wet level belong to the sample data, so a change
    // there has to be followed here.
    EXPECT_EQ(stage->GetAudience()->GetInstances().size(), 60u);
    EXPECT_EQ(stage->GetStageModels().GetMeshes().size(), 1u);
    EXPECT_EQ(stage->GetAdditionalModels().GetMeshes().size(), 1u);
    EXPECT_NE(CastManager::GetInstance()->FindCast("Stage/Lights/LightingSetups"), nullptr);
    EXPECT_FLOAT_EQ(stage->GetSoundSettings()->wetLevel, 0.3f);

    m_log.Clear();
    EXPECT_EQ(Stage::SwitchTo("MainStage", "StageMinigame", "", ""), stage);
    EXPECT_TRUE(OpenedStageFiles().empty());

    m_log.Clear();
    EXPECT_EQ(Stage::SwitchTo("MainStage", "", "", ""), stage);
    // Comparing the whole list shows that dropping the side set costs one file, opened once: the
    // environment, which now comes from the stage itself.
    EXPECT_EQ(OpenedStageFiles(), std::vector<std::string>{"MainStage/MainStage.Environment.xml"});
    EXPECT_TRUE(stage->GetAdditionalModels().GetMeshes().empty());

    // From here on only the returned pointer is used; nothing is said about whether the old one
    // survives a change of stage name.
    Stage* outdoor = Stage::SwitchTo("Outdoor", "", "", "");
    EXPECT_EQ(Stage::GetCurrent(), outdoor);
    EXPECT_EQ(outdoor->GetStageName(), String("Outdoor"));
    EXPECT_TRUE(outdoor->IsLoaded());
    EXPECT_EQ(CastManager::GetInstance()->FindCast("Stage/Reflection1Materials"), nullptr);
}

TEST_F(StageTest, TheEnvironmentComesFromTheSideSetAndIsNoneBetweenTwoFiles)
{
    Stage* stage = Stage::SwitchTo("MainStage", "StageMinigame", "", "");
    StageEnvironment* environment = StageEnvironment::GetCurrent();
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->GetIntensities(), Vector2(0.6f, 0.8f));
    Vector2 intensities;
    // The values must also reach the material, since that is where the shaders take them from.
    ASSERT_TRUE(environment->GetMaterial()->GetVector2("environmentIntensities", intensities));
    EXPECT_EQ(intensities, Vector2(0.6f, 0.8f));
    EXPECT_EQ(MaterialRegistry::GetInstance()->Find("environment"), environment->GetMaterial());
    // Without cube-map names both maps are the placeholder.
    TextureCube* placeholder = TextureManager::GetInstance()->GetMissingCubeTexture();
    EXPECT_EQ(environment->GetReflectionTexture(), placeholder);
    // The manager hands the placeholder out with a count for the caller, which has to be given
    // back.
    placeholder->Release();

    StageWorldServices services;
    StageEnvironmentTextures textures;
    ASSERT_TRUE(services.GetCurrent(textures));
    EXPECT_EQ(textures.illumination, environment->GetIlluminationTexture());

    // The stage's own file names no intensities: (1, 1).
    stage->LoadAdditionalModel("");
    // The current environment is fetched again because the reload may have replaced the object
    // that the earlier pointer names.
    ASSERT_NE(StageEnvironment::GetCurrent(), nullptr);
    EXPECT_EQ(StageEnvironment::GetCurrent()->GetIntensities(), Vector2(1.0f, 1.0f));

    Stage::DestroyGlobal();
    EXPECT_EQ(StageEnvironment::GetCurrent(), nullptr);
    // The services object is the same as before, so it must look up the current environment at
    // each call and not keep the first one.
    EXPECT_FALSE(services.GetCurrent(textures));
    EXPECT_EQ(MaterialRegistry::GetInstance()->Find("environment"), nullptr);
}

TEST_F(StageTest, AnEnvironmentHoldsOneCountOfThePlaceholderPerMapAndAReloadTakesNone)
{
    TextureCube* placeholder = TextureManager::GetInstance()->GetMissingCubeTexture();
    // The test's own count is already included, so later differences belong to the environment
    // alone: two more while it lives, one for each map.
    const std::int32_t before = placeholder->GetReferenceCount();
    // Made with new so that it can be deleted in the middle of the test and the count read once
    // more afterwards.
    auto* environment = new StageEnvironment;
    EXPECT_EQ(placeholder->GetReferenceCount(), before + 2);
    environment->ReloadReflectionMap("");
    environment->ReloadIlluminationMap("");
    EXPECT_EQ(placeholder->GetReferenceCount(), before + 2);
    // The placeholder has no file to read again: it keeps its image.
    EXPECT_NE(placeholder->GetImpl(), nullptr);
    delete environment;
    EXPECT_EQ(placeholder->GetReferenceCount(), before);
    placeholder->Release();
}

TEST_F(StageTest, BothCubeMapFieldsBrowseTheContentFolderWithoutAFilter)
{
    // A cube map is any image with its six faces stacked, so the browser must hide no kind of file.
    StageEnvironment environment;
    RecordingSerializer writer;
    environment.Serialize(writer);
    std::vector<std::string> hints;
    // The other declarations are passed over. What is left is a shortcut and a filter for each of
    // the two fields, in that order, and an empty filter hides nothing.
    for (const std::string& line : writer.Declarations())
        if (line.rfind("hint Shortcut=", 0) == 0 || line.rfind("hint Filter=", 0) == 0)
            hints.push_back(line);
    EXPECT_EQ(hints, (std::vector<std::string>{"hint Shortcut=[CP]/", "hint Filter=", "hint Shortcut=[CP]/",
                                               "hint Filter="}));
}

TEST_F(StageTest, AStageQueuesNothingBeforeItIsReadyAndItsModelsEffectsAndAudienceAfter)
{
    // Never told to load, so it stays unready and must leave the queue empty even when asked for
    // its audience.
    Stage waiting("MainStage", "", "", "");
    waiting.Render(true);
    EXPECT_EQ(m_queue->GetItemCount(), 0u);

    Stage* stage = Stage::SwitchTo("MainStage", "StageMinigame", "", "");
    stage->Update(kStageFrame);
    ASSERT_NE(FxManager::FindInstance(), nullptr);
    MatrixStack& matrices = *MatrixStack::GetInstance();
    // This view and the projection after it stay in place for every render below and are popped in
    // reverse order at the end.
    matrices.PushView(Matrix4::Identity);
    matrices.PushProjection(Matrix4::Orthographic(-1000.0f, 1000.0f, 1000.0f, -1000.0f, -1000.0f, 1000.0f));
    stage->Render(false);
    const std::size_t withoutAudience = m_queue->GetItemCount();
    // The six stage meshes and the desk.
    EXPECT_GE(withoutAudience, 7u);
    // Emptied so that the second render counts from zero and can be compared with the first.
    m_queue->ReleaseItems();
    stage->Render(true);
    // The whole audience goes into the queue as a single item, not as one for each of its
    // instances.
    EXPECT_EQ(m_queue->GetItemCount(), withoutAudience + 1);
    m_queue->ReleaseItems();

    // Into a mirror go neither the effects nor the audience: the plane at 5.4 draws at most the second
    // variant (the sample's variants stand below that plane, so the mirror's near plane clips them).
    ASSERT_NE(MirrorMapper::GetInstance(), nullptr);
    MirrorMapper& mirrors = *MirrorMapper::GetInstance();
    mirrors.AddPlane(Vector4(0.0f, 1.0f, 0.0f, 5.4f), 0, 0);
    MirrorProbe probe{stage, m_queue.get(), {}};
    // The eye above the plane.
    matrices.PushView(Matrix4::Translation(Vector3(0.0f, -10.0f, 0.0f)));
    // The mirrors call the probe for each pass they draw, and the probe notes what the stage
    // queued in it.
    mirrors.RenderReflections(Delegate<void>(&probe, &MirrorProbe::Scene));
    matrices.PopView();
    // With no pass at all the loop below would check nothing and still succeed.
    ASSERT_FALSE(probe.queued.empty());
    // The plane's constant 5.4 selects variant 1, counted from zero, so its mesh count is the
    // upper limit.
    for (const std::size_t queued : probe.queued)
        EXPECT_LE(queued, stage->GetReflectionModels(1).GetMeshes().size());
    m_queue->ReleaseItems();
    matrices.PopProjection();
    matrices.PopView();
}

TEST_F(StageTest, TheMirrorPlaneChoosesTheReflectionVariant)
{
    // Only 5.4 and 8.46 select a variant, with their sign: 5.41 and -5.4 both fall back to 0. The
    // last constant still gives 2 because 8.4600001f rounds to the same float as 8.46f.
    const std::pair<float, std::int32_t> cases[] = {{5.4f, 1}, {8.46f, 2}, {5.41f, 0}, {0.0f, 0}, {-5.4f, 0}, {8.4600001f, 2}};
    for (const auto& [constant, variant] : cases)
        EXPECT_EQ(Stage::GetReflectionVariant(constant), variant) << constant;
}

TEST_F(StageTest, TextWallsTakeTheTextureInSlotTwo)
{
    Stage* stage = Stage::SwitchTo("MainStage", "StageMinigame", "", "");
    TextureManager::Texture* screen =
        TextureManager::GetInstance()->LoadTexture("[ENV_BASE]/MainStage/Textures/Screens/ZMK_diffa.tga", 1);
    stage->RegisterTextWalls(screen);
    for (const char* wall : {"TEXTWALL_Main_Stairs", "TEXTWALL_Reflection3_Stairs"})
    {
        // The walls are looked up by material name, and one that is not registered is passed over.
        const ShaderMaterial* material = MaterialRegistry::GetInstance()->Find(wall);
        if (material != nullptr)
        {
            EXPECT_EQ(material->GetTexture(2), screen) << wall;
        }
    }
    // Gives back the count that loading the texture gave to the test.
    screen->Release();
}

TEST_F(StageTest, AMaterialsSetThatNoMeshTakesLeavesAndTheStageLetsGoOfIt)
{
    // No model file of the sky dome "Sky" exists: its materials set ends empty and its loader removes it.
    Stage* stage = Stage::SwitchTo("Outdoor", "", "Sky", "");
    ASSERT_TRUE(stage->IsLoaded());
    EXPECT_EQ(m_casts.FindCast("Stage/SkyMaterials"), nullptr);
    // Changing the sky dome and unloading the stage then remove only casts that are still there.
    EXPECT_EQ(Stage::SwitchTo("Outdoor", "", "", ""), stage);
    Stage::DestroyGlobal();
}

TEST_F(StageTest, DestroyingTheStageReleasesWhatItLoadedAndTheManagersLeftEmpty)
{
    Stage::SwitchTo("MainStage", "StageMinigame", "", "");
    // Shows that there was a light manager to begin with, so that its absence further down means
    // something.
    EXPECT_NE(LightManager::FindInstance(), nullptr);
    StageWorldServices services;
    // The stage is destroyed through the world services here, not by a direct call to
    // DestroyGlobal.
    services.ClearStage();
    EXPECT_EQ(Stage::GetCurrent(), nullptr);
    EXPECT_EQ(FxManager::FindInstance(), nullptr);
    EXPECT_EQ(LightManager::FindInstance(), nullptr);
    EXPECT_EQ(MirrorMapper::GetInstance(), nullptr);
    for (const char* cast : {"Stage", "Stage/Lights", "Stage/Fx", "Stage/Environment", "Audience/Materials"})
        EXPECT_EQ(CastManager::GetInstance()->FindCast(cast), nullptr) << cast;
}

// The load fills the casts that the unload removes: unloading a stage whose load runs past the wait limit
// reports once and waits for the load, then unloads what it made.
TEST_F(StageTest, UnloadingDuringALongLoadReportsOnceAndWaitsForIt)
{
    Stage stage("Outdoor", "", "", "");
    CriticalSection& casts = m_casts.GetLock();
    {
        // The limit of 20 ms holds only within this block, and the same number appears in the
        // message expected below.
        const ScopedWaitLimit limit(20);
        // The load's first step creates the stage's cast: it waits while the cast manager is held.
        const HeldUntilReport held(
            m_log, "Stage: the stage's loader", [&] { casts.Lock(); }, [&] { casts.Unlock(); });
        // Started only once the cast manager is held, so the load cannot finish before the wait
        // has run past its limit.
        stage.StartLoading(true);
        stage.WaitAndUnload();
    }
    EXPECT_EQ(stage.GetLoadState(), Stage::NOT_LOADED);
    EXPECT_EQ(m_casts.FindCast("Stage"), nullptr);
    const std::vector<std::string> messages = m_log.Messages();
    // Exactly one report is expected, however long the wait goes on after it.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Stage: the stage's loader: still waiting after 20 ms\n"), 1);
}

TEST_F(StageTest, AStageLoadedOnItsLoaderBecomesReadyInItsUpdate)
{
    Stage stage("Outdoor", "", "", "");
    stage.StartLoading(true);
    // The poll has to call Update between its checks, since a load finished on the loader turns
    // into a ready stage only there.
    EXPECT_TRUE(PollUntil([&] { return stage.IsLoaded(); }, [&] { stage.Update(kStageFrame); }));
    stage.WaitAndUnload();
    EXPECT_EQ(stage.GetLoadState(), Stage::NOT_LOADED);
}
