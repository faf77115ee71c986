/*
 * Checks what GameEnvironment leaves behind in the process when it starts and stops: path
 * shortcuts in the file system, resolvers that turn authoring paths into PC data paths, and the
 * hand-over of those resolvers to the texture, shader, animation and sound code. The fixture gives
 * each of its tests a new environment and texture manager, but the file system, the settings and
 * the service slots outlive a test and have to be put back. Whatever Initialize reads or calls,
 * such as settings, the base folder or a recorder in a slot, must be in place before it runs. The
 * user folder test at the end needs no environment object, only environment variables and a
 * scratch folder.
 */
#include "app/GameEnvironment.h"
#include "app/services/AnimationServices.h"
#include "app/services/AudioServices.h"
#include "foundation/core/ServiceSlot.h"
#include "data/files/File.h"
#include "data/files/FileSystem.h"
#include "data/xml/Settings.h"
#include "render/shaders/GpuManager.h"
#include "render/textures/TextureManager.h"
#include "tests/app/ScopedEnvironmentVariable.h"
#include "tests/render/device/DeviceFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Each shortcut name the tests resolve. A shortcut that Initialize gains has to be added here too,
// or it stays registered for the tests that follow.
const char* const kShortcuts[] = {"[PP]",      "[CP]",       "[SP]",        "[MP]",   "[PFP]",    "[GCP]",
                                  "[SCP]",     "[UI_BASE]", "[ENV_BASE]", "[CHAR_BASE]", "[CHARP]"};

// The game environment initialised on the process's file system and settings, all removed afterwards,
// with the texture manager that the engine publishes before the game starts (on a device, for its
// placeholders).
class GameEnvironmentTest : public DeviceFixture
{
protected:
    GameEnvironmentTest()
    {
        // The texture manager makes its placeholders on the device, so the device is opened first.
        Open();
        m_textures = std::make_unique<TextureManager>();
        TextureManager::SetInstance(m_textures.get());
    }
    // The body runs before the members are destroyed, so the published pointer is cleared while
    // the manager still exists.
    ~GameEnvironmentTest() override { TextureManager::SetInstance(nullptr); }

    // Runs after tests that have already called Shutdown as well, so RemoveShortcut is also given
    // names that are no longer registered, such as [PFP].
    void TearDown() override
    {
        for (const char* shortcut : kShortcuts)
            FileSystem::GetInstance()->RemoveShortcut(shortcut);
        // Without this, the folders set by PathSettingsMoveTheContentFolders would still be moved
        // in a later test.
        Settings::Instance()->Clear();
    }

    // Returns void because ASSERT_TRUE needs it; a failed open ends only this helper, not the
    // calling test. Call it before Initialize, which takes the content folders from the settings.
    static void LoadSettings(const char* text)
    {
        File file;
        ASSERT_TRUE(file.OpenMemory(const_cast<char*>(text), static_cast<std::uint32_t>(std::strlen(text)), false));
        Settings::Instance()->Load(file);
    }

    // Copies the result into a std::string, so that EXPECT_EQ compares characters and not
    // pointers.
    static std::string Resolve(const char* path)
    {
        return FileSystem::GetInstance()->ResolvePath(path).GetCString();
    }

    // Declared before m_environment and so destroyed after it: the environment never outlives the
    // texture manager it was set up with.
    std::unique_ptr<TextureManager> m_textures;
    GameEnvironment m_environment;
};
} // namespace

TEST_F(GameEnvironmentTest, ShortcutsNameTheDataRoots)
{
    m_environment.Initialize();
    // The cases also fix how the pieces are joined. Forward slashes become backslashes, and a
    // slash after the shortcut gives a single separator. [GCP] and [SCP] stand for nothing, so
    // "[GCP]x" is just "x". The lower-case [charp] shows that case does not matter in a shortcut's
    // name.
    const std::pair<const char*, const char*> cases[] = {
        {"[PP]", "DvdPc\\"},
        {"[CP]x", "DvdPc\\Common\\x"},
        {"[SP]vertex/Blur.vsh", "DvdPc\\Common\\Shaders\\vertex\\Blur.vsh"},
        {"[MP]/Wood.material.xml", "DvdPc\\Common\\Materials\\Definitions\\Wood.material.xml"},
        {"[PFP]Shaders", "DvdPc\\Pc\\Shaders"},
        {"[GCP]x", "x"},
        {"[SCP]x", "x"},
        {"[UI_BASE]/Menu.swf", "DvdPc\\Common\\Ui\\Menu.swf"},
        {"[ENV_BASE]/Studio", "DvdPc\\Common\\Environments\\Studio"},
        {"[CHAR_BASE]/Tamo", "DvdPc\\Common\\Characters\\Tamo"},
        {"[charp]/Tamo", "DvdPc\\Common\\Characters\\Tamo"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(Resolve(path), expected) << path;
}

TEST_F(GameEnvironmentTest, PathSettingsMoveTheContentFolders)
{
    // The UIPath value itself starts with a shortcut, which is expanded in turn:
    // [UI_BASE]/Menu.swf becomes [CP]/Flash/Menu.swf and then DvdPc\Common\Flash\Menu.swf.
    LoadSettings("<Config><Common><CharacterPath path=\"D:/Chars\"/><UIPath path=\"[CP]/Flash\"/></Common></Config>");
    m_environment.Initialize();
    EXPECT_EQ(Resolve("[CHAR_BASE]/Tamo"), "D:\\Chars\\Tamo");
    // [CHARP] and [CHAR_BASE] both follow the one CharacterPath setting.
    EXPECT_EQ(Resolve("[CHARP]/Tamo"), "D:\\Chars\\Tamo");
    EXPECT_EQ(Resolve("[UI_BASE]/Menu.swf"), "DvdPc\\Common\\Flash\\Menu.swf");
    EXPECT_EQ(Resolve("[ENV_BASE]"), "DvdPc\\Common\\Environments"); // no setting: the default
}

TEST_F(GameEnvironmentTest, ResolversMapContentToThePcData)
{
    m_environment.Initialize();
    struct Case
    {
        // A reference to the environment's own resolver, valid here because the environment is not
        // shut down before the loop ends.
        const PathResolver& resolver;
        const char* path;
        const char* expected;
    };
    // Texture paths change twice: Data\Common becomes DvdPc\Pc, and .tga becomes .q7. A path
    // outside the data root, like Other\Chair.tga, changes only its extension. The dot in v1.2
    // belongs to a folder, so .q7 is appended to Chair there. Models keep .gr2. Shader results
    // keep [PFP] unexpanded and have two backslashes after Shaders, so they are compared in
    // exactly that form.
    const Case cases[] = {
        {m_environment.GetTexturePathResolver(), "Data\\Common\\Props\\Chair.tga", "DvdPc\\Pc\\Props\\Chair.q7"},
        {m_environment.GetTexturePathResolver(), "[PFP]\\Props\\Chair.tga", "DvdPc\\Pc\\Props\\Chair.q7"},
        {m_environment.GetTexturePathResolver(), "data/common/Props/Chair", "DvdPc\\Pc\\Props\\Chair.q7"},
        {m_environment.GetTexturePathResolver(), "Data\\Common\\v1.2\\Chair", "DvdPc\\Pc\\v1.2\\Chair.q7"},
        {m_environment.GetTexturePathResolver(), "Other\\Chair.tga", "Other\\Chair.q7"},
        {m_environment.GetModelPathResolver(), "Data\\Common\\Characters\\Tamo.gr2", "DvdPc\\Pc\\Characters\\Tamo.gr2"},
        {m_environment.GetSoundPathResolver(), "DATA\\Common\\Voice\\x.wav", "DvdPc\\Pc\\Voice\\x.cwav"},
        {m_environment.GetShaderBinaryPathResolver(), "Data\\Common\\Shaders\\Blur.psh", "[PFP]\\Shaders\\\\Blur.q7"},
        {m_environment.GetShaderBinaryPathResolver(), "[SP]pixel\\Blur.psh", "[PFP]\\Shaders\\\\pixel\\Blur.q7"},
        // The authoring root is a whole folder: a data folder whose name ends in "data" keeps its name.
        {m_environment.GetModelPathResolver(), "/build/sampledata/DvdPc/Common/Gui/card.gr2",
         "\\build\\sampledata\\DvdPc\\Pc\\Gui\\card.gr2"},
        {m_environment.GetSoundPathResolver(), "mydata\\data\\Common\\x.wav", "mydata\\DvdPc\\Pc\\x.cwav"},
        {m_environment.GetShaderBinaryPathResolver(), "sampledata\\DvdPc\\Common\\Shaders\\Blur.psh",
         "sampledata\\[PFP]\\Shaders\\\\Blur.q7"},
    };
    for (const Case& test : cases)
    {
        ASSERT_TRUE(test.resolver.IsBound());
        EXPECT_EQ(std::string(test.resolver(test.path).GetCString()), test.expected) << test.path;
    }
}

// Keeps a copy of the model path mapper the environment hands over.
class ModelPathMapperRecorder final : public AnimationServices
{
public:
    // A null mapper is recorded as an unbound resolver, which is also the starting state. The test
    // therefore checks for a bound one before Shutdown.
    void SetModelPathMapper(const PathResolver* mapper) override { installed = mapper != nullptr ? *mapper : PathResolver(); }
    PathResolver installed;
};

TEST_F(GameEnvironmentTest, ModelResolverIsTheModelPathMapperWhileTheEnvironmentRuns)
{
    ModelPathMapperRecorder animation;
    // Installed before Initialize, because the recorder sees only calls made while it is in the
    // slot.
    ServiceSlot<AnimationServices>::Install(&animation);
    m_environment.Initialize();
    ASSERT_TRUE(animation.installed.IsBound());
    EXPECT_STREQ(animation.installed("Data\\Common\\Characters\\Tamo.gr2").GetCString(), "DvdPc\\Pc\\Characters\\Tamo.gr2");
    m_environment.Shutdown();
    EXPECT_FALSE(animation.installed.IsBound());
    // The slot holds the address of a local object, so it is emptied before that object goes out
    // of scope.
    ServiceSlot<AnimationServices>::Install(nullptr);
}

// Keeps a copy of the sound path resolver the environment hands over.
class SoundPathResolverRecorder final : public AudioServices
{
public:
    // Each call overwrites the copy, so an unbound resolver passed during Shutdown would show up
    // in installed.
    void SetSoundPathResolver(const PathResolver& resolver) override { installed = resolver; }
    PathResolver installed;
};

TEST_F(GameEnvironmentTest, InitializeGivesTheSoundEngineItsResolverWhichShutdownLeavesInPlace)
{
    SoundPathResolverRecorder audio;
    ServiceSlot<AudioServices>::Install(&audio);
    m_environment.Initialize();
    ASSERT_TRUE(audio.installed.IsBound());
    EXPECT_STREQ(audio.installed("DATA\\Common\\Voice\\x.wav").GetCString(), "DvdPc\\Pc\\Voice\\x.cwav");
    m_environment.Shutdown();
    EXPECT_TRUE(audio.installed.IsBound()) << "the sound engine drops it when it shuts down";
    ServiceSlot<AudioServices>::Install(nullptr);
}

TEST_F(GameEnvironmentTest, ShutdownKeepsTheSoundResolverAndTheMainShortcuts)
{
    m_environment.Initialize();
    m_environment.Shutdown();
    EXPECT_FALSE(m_environment.GetTexturePathResolver().IsBound());
    EXPECT_FALSE(m_environment.GetModelPathResolver().IsBound());
    EXPECT_FALSE(m_environment.GetShaderBinaryPathResolver().IsBound());
    EXPECT_TRUE(m_environment.GetSoundPathResolver().IsBound());
    // A path with an unregistered shortcut comes back unchanged, so getting "[PFP]x" back means
    // the shortcut is gone. [CP] below still expands.
    EXPECT_EQ(Resolve("[PFP]x"), "[PFP]x");
    EXPECT_EQ(Resolve("[GCP]x"), "[GCP]x");
    EXPECT_EQ(Resolve("[SCP]x"), "[SCP]x");
    EXPECT_EQ(Resolve("[CP]x"), "DvdPc\\Common\\x");
}

TEST_F(GameEnvironmentTest, BaseFolderMovesEveryRootInsideIt)
{
    // The roots are static and Initialize registers the shortcuts from them, so the folder is set
    // first.
    GameEnvironment::SetBaseFolder("/data/sample");
    m_environment.Initialize();
    // The getters keep the forward slashes of the given folder and add the closing one. The same
    // root read through a shortcut further down has backslashes.
    EXPECT_EQ(std::string(GameEnvironment::GetProjectRoot().GetCString()), "/data/sample/");
    EXPECT_EQ(std::string(GameEnvironment::GetCommonRoot().GetCString()), "/data/sample/Common/");
    EXPECT_EQ(std::string(GameEnvironment::GetShaderRoot().GetCString()), "/data/sample/Common/Shaders/");
    EXPECT_EQ(std::string(GameEnvironment::GetPlatformRoot().GetCString()), "/data/sample/Pc/");
    GameEnvironment::RestoreShippedRoots();
    EXPECT_EQ(std::string(GameEnvironment::GetProjectRoot().GetCString()), "DvdPc\\");
    EXPECT_EQ(std::string(GameEnvironment::GetShaderRoot().GetCString()), "DvdPc\\Common\\Shaders\\");
    EXPECT_EQ(Resolve("[PP]"), "\\data\\sample\\");
    EXPECT_EQ(Resolve("[CP]"), "\\data\\sample\\Common\\");
    EXPECT_EQ(Resolve("[SP]"), "\\data\\sample\\Common\\Shaders\\");
    EXPECT_EQ(Resolve("[PFP]"), "\\data\\sample\\Pc\\");
}

TEST_F(GameEnvironmentTest, ManagersUseTheResolversUntilShutdown)
{
    m_environment.Initialize();
    // Compares addresses: the shader manager points at the environment's own resolver instead of
    // holding a copy. Shutdown therefore has to reset that pointer to null, while the texture
    // manager is left with an unbound resolver.
    EXPECT_EQ(GpuManager::GetInstance()->GetBinaryPathResolver(), &m_environment.GetShaderBinaryPathResolver());
    EXPECT_EQ(std::string(m_textures->SideFilePath()("Data\\Common\\Props\\Chair.tga").GetCString()),
              "DvdPc\\Pc\\Props\\Chair.q7");

    m_environment.Shutdown();
    EXPECT_EQ(GpuManager::GetInstance()->GetBinaryPathResolver(), nullptr);
    EXPECT_FALSE(m_textures->SideFilePath().IsBound());
}

TEST(GameEnvironmentUserFolder, IsTheTitleInTheDocumentsFolder)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "velmora-user-folder-test";
    // A folder left by an earlier run would satisfy the is_directory checks, so the test starts
    // with none. GetUserFolder then has to create the parent folders too.
    std::filesystem::remove_all(home);
    {
        const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", (home / "data").string());
        // The returned text has a backslash before the title, whereas the folder on disk is the
        // ordinary subfolder data/Velmora. The two are therefore checked separately.
        const std::string expected = (home / "data").string() + "\\Velmora";
        EXPECT_EQ(std::string(GameEnvironment::GetUserFolder().GetCString()), expected);
        EXPECT_TRUE(std::filesystem::is_directory(home / "data" / "Velmora"));
        EXPECT_EQ(std::string(GameEnvironment::GetUserFolder().GetCString()), expected); // it exists already
    }
    {
        // With XDG_DATA_HOME unset, the folder falls back to .local/share below HOME.
        const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", std::nullopt);
        const ScopedEnvironmentVariable userHome("HOME", home.string());
        EXPECT_EQ(std::string(GameEnvironment::GetUserFolder().GetCString()),
                  (home / ".local" / "share").string() + "\\Velmora");
        EXPECT_TRUE(std::filesystem::is_directory(home / ".local" / "share" / "Velmora"));
    }
    {
        const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", std::nullopt);
        const ScopedEnvironmentVariable userHome("HOME", std::nullopt);
        // With neither variable set the result is an empty string, the same value that makes the
        // launcher skip storing its mode.
        EXPECT_EQ(std::string(GameEnvironment::GetUserFolder().GetCString()), "");
    }
    std::filesystem::remove_all(home);
}
