// Reading the audience definition: seats, member definitions, animation sets and crowd sounds.
//
// Every failure below is a problem with the game's data (a missing or damaged file, an unknown tag or
// name, a model or sound that does not load) and, like every data problem of the game, reaches standard
// error as well as the log (LogDataProblem), so that a broken audience is seen with the log off.
#include "world/stage/Audience.h"

#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "data/files/File.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/xml/XmlDocument.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/ModelData.h"
#include "models/gr2/ModelUtil.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshGroupInstance.h"
#include "scene/materials/MaterialLoader.h"
#include "world/stage/AudienceSeatName.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
constexpr int kAudienceReadMode = 1;
constexpr std::int32_t kAudienceStaticCast = 1;
constexpr const char* kAnimationAttributes[Audience::ANIMATION_SLOTS] = {"idle", "start", "loop", "end"};

// An attribute, text or name the file leaves out reads as null: the comparisons, paths and messages
// below would go through a null pointer.
const char* TextOf(const char* text)
{
    return text != nullptr ? text : "";
}

// The model file, or null (no count left) when it does not load. The audience reads its names as they
// stand: a locator bone must itself begin with "placeholder_".
Gr2File* LoadAudienceModelFile(const String& path)
{
    Gr2File* file = Gr2ResourceManager::GetInstance()->LoadFile(path);
    // A damaged file can load without its file info: its models and animations would be read through
    // a null pointer, so it counts as not loaded.
    if (file != nullptr && file->fileInfo == nullptr)
    {
        file->Release();
        file = nullptr;
    }
    return file;
}

bool IsNamed(const XmlNode& node, const char* name)
{
    return std::strcmp(TextOf(node.GetName()), name) == 0;
}

// The "variations" attribute of a dynamic member as a whole number; absent: 1.
std::int32_t ReadVariations(const XmlNode& element)
{
    if (!element.HasAttribute("variations"))
        return 1;
    const long long variations = std::strtoll(TextOf(element.GetAttribute("variations")), nullptr, 10);
    if (variations >= 0 && variations <= Audience::MAX_VARIATIONS)
        return static_cast<std::int32_t>(variations);
    // Every variation builds an animated model of its own, so the count must be bounded: a damaged number
    // (a million) would build models until memory runs out. MAX_VARIATIONS lies far past the kinds of
    // spectator any audience is made with by hand, so a larger count is taken as damage. A negative one
    // builds none, as 0 does.
    const std::int32_t clamped = variations < 0 ? 0 : Audience::MAX_VARIATIONS;
    LogDataProblem("....Audience member variations '%s' out of range, using %d.\n",
                   TextOf(element.GetAttribute("variations")), clamped);
    return clamped;
}
} // namespace

void Audience::Load()
{
    Log("Loading audience definition from '%s'...\n", m_definition.GetCString());
    File file(m_definition, kAudienceReadMode);
    if (!file.IsOpen())
    {
        LogDataProblem("Unable to open '%s', aborting load.\n", m_definition.GetCString());
        return;
    }
    std::unique_ptr<XmlDocument> document;
    {
        // The document lives only while the entries are read: it comes from the temporary heap, and the
        // audience's own lists, made after the hint, from the default heap.
        const MemoryHint temporary(Memory::TempHeapId, Memory::DefaultHeapId);
        document.reset(XmlDocument::Load(file));
    }
    if (document == nullptr)
    {
        LogDataProblem("Error reading Xml document from '%s'\n", m_definition.GetCString());
        return;
    }
    if (document->HasError() || document->GetRoot() == nullptr)
    {
        LogDataProblem("Error parsing Xml document from '%s'\n", m_definition.GetCString());
        return;
    }

    CastManager& casts = *CastManager::GetInstance();
    Cast* materials = casts.GetOrCreateCast(MATERIALS_CAST, kAudienceStaticCast);
    materials->SetFileName(MATERIALS_FILE);
    casts.LoadCast(MATERIALS_CAST);
    {
        const MaterialLoader loader(materials, TEXTURE_FOLDER);
        LoadDefinitionEntries(*document->GetRoot());
    }
    Build();
    CreateDrawResources();
}

void Audience::LoadDefinitionEntries(const XmlNode& root)
{
    for (const XmlNode* child = root.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (IsNamed(*child, "AudienceLocator"))
            LoadLocators(TextOf(child->GetValue()));
        else if (IsNamed(*child, "AudienceMember"))
            LoadMember(*child);
        else if (IsNamed(*child, "Animation"))
            LoadAnimationSet(*child);
        else if (IsNamed(*child, "Audio"))
            LoadAudio(*child);
        else
            LogDataProblem("Unhandled tag '%s' found in audience description '%s'.\n", TextOf(child->GetName()),
                           m_definition.GetCString());
    }
}

void Audience::LoadLocators(const String& path)
{
    Log("..Loading audience locator '%s'\n", path.GetCString());
    Gr2File* file = LoadAudienceModelFile(path);
    if (file == nullptr)
    {
        LogDataProblem("Unable to load audience locator gr2 '%s'\n", path.GetCString());
        return;
    }
    for (std::int32_t m = 0; m < file->GetModelCount(); ++m)
    {
        const ModelData model = file->GetModel(m);
        const std::int32_t bones = model.GetBoneCount();
        Log("....Loading model data '%s', found %d bones...\n", TextOf(model.GetName()), bones);
        for (std::int32_t bone = 0; bone < bones; ++bone)
        {
            const char* name = TextOf(model.GetBoneName(bone));
            Log("......Loading audience locator from bone '%s'\n", name);
            const AudienceSeatName::Parsed seat = AudienceSeatName::Parse(name);
            if (seat.kind == AudienceSeatName::Kind::Invalid)
            {
                LogDataProblem("........Invalid placeholder name found in '%s', skipping.\n", name);
                continue;
            }
            if (seat.kind == AudienceSeatName::Kind::UnknownSection)
            {
                LogDataProblem("........Found unknown section '%.*s', skipping...\n", seat.sectionLength,
                               seat.sectionBegin);
                continue;
            }
            if (seat.kind != AudienceSeatName::Kind::Seat)
                continue;
            auto locator = std::make_unique<Locator>();
            model.GetBoneWorldRestMatrix(bone, locator->transform);
            locator->boneName = name;
            locator->row = seat.row;
            locator->section = seat.section;
            m_locators.push_back(std::move(locator));
        }
    }
    file->Release();
}

void Audience::LoadMember(const XmlNode& element)
{
    const char* type = TextOf(element.GetAttribute("type"));
    Log("..Loading %s audience member.\n", type);
    if (std::strcmp(type, "dynamic") == 0)
        LoadDynamicMember(element);
    else if (std::strcmp(type, "static") == 0)
        LoadStaticMember(element);
    else if (std::strcmp(type, "plane") != 0)
        LogDataProblem("..Encountered unknown audience member type '%s', ignoring member.\n", type);
}

bool Audience::LoadTextureList(const XmlNode& element, TextureList& textures)
{
    for (const XmlNode* child = element.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (IsNamed(*child, "AudienceTexture"))
            textures.push_back(TextOf(child->GetValue()));
        else
            Log("....Found unhandled sub element '%s', skipping.\n", TextOf(child->GetName()));
    }
    // The seats pick one of their member's textures: from an empty list the pick would read past its end.
    if (!textures.empty())
        return true;
    LogDataProblem("....Audience member without textures, skipping.\n");
    return false;
}

void Audience::LoadDynamicMember(const XmlNode& element)
{
    const std::int32_t variations = ReadVariations(element);
    const String meshPath = TextOf(element.GetAttribute("mesh"));
    Gr2File* meshFile = LoadAudienceModelFile(meshPath);
    if (meshFile == nullptr)
    {
        LogDataProblem("Unable to load audience member mesh '%s'\n", meshPath.GetCString());
        return;
    }
    const String skeletonPath = TextOf(element.GetAttribute("skeleton"));
    Gr2File* skeletonFile = LoadAudienceModelFile(skeletonPath);
    if (skeletonFile == nullptr)
    {
        LogDataProblem("Unable to load audience member skeleton '%s'\n", skeletonPath.GetCString());
        meshFile->Release();
        return;
    }
    auto textures = std::make_unique<TextureList>();
    if (skeletonFile->GetModelCount() == 0 || !LoadTextureList(element, *textures))
    {
        skeletonFile->Release();
        meshFile->Release();
        return;
    }
    const ModelData skeleton = skeletonFile->GetModel(0);
    for (std::int32_t v = 0; v < variations; ++v)
    {
        auto member = std::make_unique<Member>();
        member->kind = MEMBER_DYNAMIC;
        member->animator = new MeshGroupAnimator(skeleton, nullptr, nullptr, nullptr);
        for (std::int32_t mesh = 0; mesh < meshFile->GetMeshCount(); ++mesh)
            member->animator->AddMesh(meshFile->GetMesh(mesh), nullptr);
        member->animator->Update(0.0f);
        member->animator->UpdateBoundingBox();
        member->instance = member->animator->GetMeshGroup()->CreateInstance();
        member->instance->AppendDrawCalls(member->drawCalls);
        member->animationOffset = g_randomGenerator->GetFloat() * m_animationOffsetRandomization;
        member->animationSpeed = 1.0f + g_randomGenerator->GetFloatSigned() * m_animationSpeedRandomization;
        member->variation = v;
        member->textures = textures.get();
        m_members.push_back(std::move(member));
    }
    m_textureLists.push_back(std::move(textures));
    m_files.push_back(meshFile);
    m_files.push_back(skeletonFile);
}

void Audience::LoadStaticMember(const XmlNode& element)
{
    const String meshPath = TextOf(element.GetAttribute("mesh"));
    std::vector<MeshGroup*> groups;
    ModelUtil::LoadStaticMeshes(meshPath, groups, nullptr);
    if (groups.empty())
    {
        LogDataProblem("No mesh groups found!\n");
        return;
    }
    auto textures = std::make_unique<TextureList>();
    if (!LoadTextureList(element, *textures))
    {
        for (MeshGroup* group : groups)
            group->Release();
        return;
    }
    for (MeshGroup* group : groups)
    {
        auto member = std::make_unique<Member>();
        member->kind = MEMBER_STATIC;
        member->meshGroup = group;
        member->instance = group->CreateInstance();
        member->instance->AppendDrawCalls(member->drawCalls);
        member->textures = textures.get();
        m_members.push_back(std::move(member));
    }
    m_textureLists.push_back(std::move(textures));
}

void Audience::LoadAnimationSet(const XmlNode& element)
{
    auto set = std::make_unique<AnimationSet>();
    for (std::int32_t slot = 0; slot < ANIMATION_SLOTS; ++slot)
    {
        const char* path = element.GetAttribute(kAnimationAttributes[slot]);
        // A set may name no file for a state: there is nothing to load, and the path would be read
        // through a null pointer.
        if (path == nullptr)
            continue;
        Gr2File* file = LoadAudienceModelFile(path);
        if (file == nullptr)
            continue;
        if (file->GetAnimationCount() > 0)
            set->animations[slot] = file->GetAnimation(0);
        file->Release();
    }
    m_animationSets.push_back(std::move(set));
}

void Audience::LoadAudio(const XmlNode& element)
{
    auto item = std::make_unique<AudioItem>();
    item->label = TextOf(element.GetAttribute("label"));
    item->fileName = TextOf(element.GetValue());
    item->loop = std::strcmp(TextOf(element.GetAttribute("loop")), "true") == 0;
    Log("..Loading audio '%s' with label '%s'.\n", item->fileName.GetCString(), item->label.GetCString());
    item->sound = SoundEngine::GetInstance()->LoadSound(item->fileName);
    // The sound engine hands its data back whether or not the file loaded (its own description); a file
    // that did not load is the failure the audience reports, and its sound is not kept to be played.
    if (item->sound != nullptr && !item->sound->IsLoaded())
    {
        item->sound->Release();
        item->sound = nullptr;
    }
    if (item->sound == nullptr)
    {
        LogDataProblem("Unable to load audio file: '%s'\n", item->fileName.GetCString());
        return;
    }
    m_audioItems.push_back(std::move(item));
}
