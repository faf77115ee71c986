#include "app/GameEnvironment.h"
#include "app/services/AnimationServices.h"
#include "app/services/AudioServices.h"
#include "foundation/core/ServiceSlot.h"

#include "data/files/FileNaming.h"
#include "data/files/FileSystem.h"
#include "data/xml/Settings.h"
#include "foundation/diagnostics/DataProblemPaths.h"
#include "foundation/text/PathUtil.h"
#include "platform/windows/FolderApi.h"
#include "platform/windows/ShellFolderApi.h"
#include "render/shaders/GpuManager.h"
#include "render/textures/TextureManager.h"

namespace
{
struct DataRoots
{
    String project;
    String common;
    String shader;
    String platform;
    String gameContent;
    String shaderContent;
};

DataRoots ShippedRoots()
{
    return DataRoots{String("DvdPc\\"), String("DvdPc\\Common\\"), String("DvdPc\\Common\\Shaders\\"),
                     String("DvdPc\\Pc\\"), String(), String()};
}

DataRoots& Roots()
{
    static DataRoots roots = ShippedRoots();
    return roots;
}

// The setting's value when the key is present, else the default.
String SettingOr(const char* key, const char* fallback)
{
    Settings& settings = *Settings::Instance();
    return settings.HasVariable(key) ? settings.GetString(key) : String(fallback);
}
} // namespace

const String& GameEnvironment::GetProjectRoot()
{
    return Roots().project;
}

bool GameEnvironment::HasDataFolder()
{
    const std::uint32_t attributes = GetFileAttributesA(GetProjectRoot().GetCString());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

const String& GameEnvironment::GetCommonRoot()
{
    return Roots().common;
}

const String& GameEnvironment::GetShaderRoot()
{
    return Roots().shader;
}

const String& GameEnvironment::GetPlatformRoot()
{
    return Roots().platform;
}

const String& GameEnvironment::GetGameContentRoot()
{
    return Roots().gameContent;
}

const String& GameEnvironment::GetShaderContentRoot()
{
    return Roots().shaderContent;
}

// All four roots move: a base folder that moved only the project and shader roots would leave "[CP]" and
// "[PFP]" in the shipped folder, and the game would read its data half from one folder and half from
// the other.
void GameEnvironment::SetBaseFolder(const String& base)
{
    DataRoots& roots = Roots();
    roots.project = String::Format("%s/", base.GetCString());
    roots.common = String::Format("%s/Common/", base.GetCString());
    roots.shader = String::Format("%s/Common/Shaders/", base.GetCString());
    roots.platform = String::Format("%s/Pc/", base.GetCString());
}

void GameEnvironment::RestoreShippedRoots()
{
    Roots() = ShippedRoots();
}

void GameEnvironment::SetGameContentRoot(const String& root)
{
    Roots().gameContent = root;
}

void GameEnvironment::Initialize()
{
    FileSystem& fileSystem = *Singleton<FileSystem>::GetInstance();
    const DataRoots& roots = Roots();
    fileSystem.AddShortcut("[PP]", roots.project);
    fileSystem.AddShortcut("[CP]", roots.common);
    fileSystem.AddShortcut("[SP]", roots.shader);
    fileSystem.AddShortcut("[MP]", "[CP]/Materials/Definitions");
    fileSystem.AddShortcut("[PFP]", roots.platform);
    fileSystem.AddShortcut("[GCP]", roots.gameContent);
    fileSystem.AddShortcut("[SCP]", roots.shaderContent);
    fileSystem.AddShortcut("[UI_BASE]", SettingOr("Common/UIPath/path", "[PP]/Common/Ui"));
    fileSystem.AddShortcut("[ENV_BASE]", SettingOr("Common/EnvironmentPath/path", "[PP]/Common/Environments"));
    const String characters = SettingOr("Common/CharacterPath/path", "[PP]/Common/Characters");
    fileSystem.AddShortcut("[CHAR_BASE]", characters);
    fileSystem.AddShortcut("[CHARP]", characters);

    m_textureResolver = PathResolver(&SideFilePathForTexture);
    m_modelResolver = PathResolver(&ResolveModelPath);
    m_soundResolver = PathResolver(&ResolveSoundPath);
    m_shaderBinaryResolver = PathResolver(&ResolveShaderBinaryPath);
    TextureManager::GetInstance()->SetSideFilePathDelegate(m_textureResolver);
    ServiceSlot<AnimationServices>::Get().SetModelPathMapper(&m_modelResolver);
    ServiceSlot<AudioServices>::Get().SetSoundPathResolver(m_soundResolver);
    GpuManager::GetInstance()->SetBinaryPathResolver(&m_shaderBinaryResolver);
    SetDataProblemPathNamer(&NameContentFileOnDisk);
}

void GameEnvironment::Shutdown()
{
    SetDataProblemPathNamer(&NameFileOnDisk);
    ServiceSlot<AnimationServices>::Get().SetModelPathMapper(nullptr);
    TextureManager::GetInstance()->ClearSideFilePathDelegate();
    GpuManager::GetInstance()->SetBinaryPathResolver(nullptr);
    m_modelResolver = PathResolver();
    m_textureResolver = PathResolver();
    m_shaderBinaryResolver = PathResolver();
    FileSystem& fileSystem = *Singleton<FileSystem>::GetInstance();
    fileSystem.RemoveShortcut("[SCP]");
    fileSystem.RemoveShortcut("[GCP]");
    fileSystem.RemoveShortcut("[PFP]");
}

String GameEnvironment::GetUserFolder()
{
    char documents[MAX_PATH];
    // This platform has no drive C to fall back on: without a documents folder the answer is empty, and
    // the display-mode file and the save file are then neither read nor written (each says so where it
    // refuses) rather than land in whatever folder the player's shell stands in.
    if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents) != S_OK)
        return String();
    String folder = PathUtil::AddTrailingSeparator(documents);
    folder.Append(TITLE);
    CreateDirectoryA(folder.GetCString(), nullptr);
    return folder;
}
