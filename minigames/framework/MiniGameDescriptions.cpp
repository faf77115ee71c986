#include "minigames/framework/MiniGameManager.h"

#include "data/files/File.h"
#include "data/files/FileDevice.h"
#include "data/files/FileSystem.h"
#include "data/files/FileUtil.h"
#include "data/xml/XmlDocument.h"
#include "foundation/diagnostics/Log.h"
#include "world/stage/Stage.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace
{
constexpr int kDescriptionReadMode = 1;
constexpr const char* kDescriptionChildren[] = {"EditorName", "Type", "Stage", "SideStage", "SkyDome", "SpecialFx"};
// The two values of "Type"; any other makes a quiz game too.
constexpr const char* kActionType = "Action";
constexpr const char* kQuizType = "Quiz";

String WithSlashes(const String& path)
{
    String result = path;
    result.Replace(String("\\"), String("/"), 0, true);
    return result;
}

// The folder as a resource path: slashes only, and a leading "Data/" written as "[PP]/"; any other folder
// keeps its slashes-only form.
String ToDataPath(const String& folder)
{
    constexpr char kDataRoot[] = "Data/";
    const String path = WithSlashes(folder);
    if (path.StartsWith(kDataRoot))
        return String("[PP]/") + path.Mid(sizeof(kDataRoot) - 1);
    return path;
}

// The decimal integer the text starts with, as an integer attribute is read ("7 " and "7x" are 7); false,
// leaving the Id as it was, for a missing text or one that does not start with a number.
bool ParseId(const char* text, std::int32_t& id)
{
    if (text == nullptr || *text == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || value < INT32_MIN || value > INT32_MAX)
        return false;
    id = static_cast<std::int32_t>(value);
    return true;
}

String TextOf(const XmlNode* node)
{
    const char* value = node->GetValue();
    return String(value != nullptr ? value : "");
}
} // namespace

std::int32_t MiniGameManager::LoadMiniGames(const String& folder)
{
    m_state.store(STATE_LOADING_DESCRIPTIONS, std::memory_order_release);
    std::int32_t count = 0;
    const String resolved = Singleton<FileSystem>::GetInstance()->ResolvePath(folder);
    // Whether the folder exists (FolderExists to the minigame code's callers): FileUtil names it DirectoryExists.
    if (FileUtil::DirectoryExists(resolved))
    {
        std::vector<String> folders;
        FileUtil::FindFiles(folders, resolved, String("*"), false, FindKind::Directories, false);
        for (const String& entry : folders)
            if (LoadDescription(entry))
                ++count;
    }
    m_state.store(STATE_DESCRIPTIONS_LOADED, std::memory_order_release);
    return count;
}

bool MiniGameManager::LoadDescription(const String& folder)
{
    Log("Loading MiniGame from '%s'...", folder.GetCString());
    const String slashed = WithSlashes(folder);
    const String name = slashed.Mid(static_cast<std::uint32_t>(slashed.FindLastChar('/') + 1));
    if (name.IsEmpty() || name == String("Common"))
        return false;

    // A description that cannot be used is a problem with the data, and such problems reach standard
    // error: each skip below names the file and why, or a minigame would drop out of every show unseen.
    File file(folder + "/Info.xml", kDescriptionReadMode);
    if (!file.IsOpen())
    {
        LogDataProblem("MiniGameManager::LoadDescription: '%s/Info.xml' cannot be opened; the minigame is skipped",
                       folder.GetCString());
        return false;
    }
    const std::unique_ptr<XmlDocument> document(XmlDocument::Load(file));
    const XmlNode* root = document != nullptr ? document->GetRoot() : nullptr;
    if (root == nullptr)
    {
        LogDataProblem("MiniGameManager::LoadDescription: '%s/Info.xml' cannot be read; the minigame is skipped",
                       folder.GetCString());
        return false;
    }
    const char* miniGame = root->GetAttribute("MiniGame");
    if (miniGame == nullptr || name != String(miniGame))
    {
        LogDataProblem("MiniGameManager::LoadDescription: '%s/Info.xml' describes the minigame '%s', not '%s'; the "
                       "minigame is skipped",
                       folder.GetCString(), miniGame != nullptr ? miniGame : "", name.GetCString());
        return false;
    }
    const XmlNode* children[std::size(kDescriptionChildren)] = {};
    for (std::size_t i = 0; i < std::size(kDescriptionChildren); ++i)
    {
        if ((children[i] = root->FindChild(kDescriptionChildren[i])) == nullptr)
        {
            LogDataProblem("MiniGameManager::LoadDescription: '%s/Info.xml' has no \"%s\"; the minigame is skipped",
                           folder.GetCString(), kDescriptionChildren[i]);
            return false;
        }
    }

    MiniGameDescription description;
    description.name = name;
    // An Id that is missing or does not start with a number leaves the description's 0 and the minigame is
    // kept; a problem with the data all the same, so it reaches standard error.
    const char* id = root->GetAttribute("Id");
    if (!ParseId(id, description.id))
        LogDataProblem("MiniGameManager::LoadDescription: the Id '%s' of '%s' is not a number; it reads 0",
                       id != nullptr ? id : "", name.GetCString());
    description.editorName = TextOf(children[0]);
    const String type = TextOf(children[1]);
    description.isAction = type == String(kActionType);
    // Every other word makes a quiz game; a problem with the data all the same (most likely a misspelt
    // "Action", which would turn an action game into a quiz without a word), so it reaches standard error.
    if (!description.isAction && type != String(kQuizType))
        LogDataProblem("MiniGameManager::LoadDescription: the Type '%s' of '%s' is neither \"%s\" nor \"%s\"; the "
                       "minigame counts as a quiz",
                       type.GetCString(), name.GetCString(), kActionType, kQuizType);
    description.stage = TextOf(children[2]);
    description.sideStage = TextOf(children[3]);
    description.skyDome = TextOf(children[4]);
    description.specialEffects = TextOf(children[5]);
    description.dataPath = ToDataPath(folder);
    AddDescription(description);
    return true;
}

void MiniGameManager::AddDescription(const MiniGameDescription& description)
{
    // Any Id is kept: the play counters and the unlock table check the range of the Id they are given, so
    // one outside 0 to 24 has neither. Two games may share an Id: both are kept, and the lookup by Id
    // finds the first by name. A known name keeps its first description (emplace adds nothing then).
    m_descriptions.emplace(description.name, description);
}

void MiniGameManager::ClearDescriptions()
{
    m_descriptions.clear();
}

const MiniGameDescription* MiniGameManager::FindDescription(const String& name) const
{
    const auto found = m_descriptions.find(name);
    return found != m_descriptions.end() ? &found->second : nullptr;
}

const MiniGameDescription* MiniGameManager::FindDescriptionById(std::int32_t id) const
{
    for (const auto& [name, description] : m_descriptions)
        if (description.id == id)
            return &description;
    return nullptr;
}

std::int32_t MiniGameManager::GetMiniGameId(const String& name) const
{
    if (const MiniGameDescription* description = FindDescription(name))
        return description->id;
    // Callers pass the names of the games they run; an unknown one has no description to read the Id
    // from, and reading it would go through null: -1, which no game has, and a line naming it.
    Log("MiniGameManager::GetMiniGameId: there is no minigame '%s'", name.GetCString());
    return -1;
}

std::vector<const MiniGameDescription*> MiniGameManager::CollectOfKind(bool isAction) const
{
    std::vector<const MiniGameDescription*> result;
    for (const auto& [name, description] : m_descriptions)
        if (description.isAction == isAction)
            result.push_back(&description);
    return result;
}

std::vector<const MiniGameDescription*> MiniGameManager::GetQuizMiniGames() const
{
    return CollectOfKind(false);
}

std::vector<const MiniGameDescription*> MiniGameManager::GetActionMiniGames() const
{
    return CollectOfKind(true);
}

Stage* MiniGameManager::SwitchStageFor(const String& name)
{
    if (const MiniGameDescription* description = FindDescription(name))
        return Stage::SwitchTo(description->stage, description->sideStage, description->skyDome,
                               description->specialEffects);
    return Stage::SwitchTo(String(Stage::MAIN_STAGE), String("StageMinigame"), String(), String());
}
