#include "models/gr2/StateGraphData.h"

#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/StateGraphFile.h"
#include "stategraph/character/CharacterBinding.h"
#include "stategraph/character/CharacterInfoQueries.h"
#include "stategraph/character/CharacterInfoType.h"

#include <cstring>
#include <string>

namespace
{
// What one BindAnimations call hands the runtime's file callback: the loader, the files gathered so far
// (BindAnimations takes them over once the runtime is done), the text and the data being bound.
struct BindingContext
{
    const StateGraphData::Loader* loader;
    std::vector<Gr2File*> files;
    const char* text;
    StateGraphData* data;
};

const char* LastPathComponent(const char* path)
{
    const char* component = path;
    for (const char* c = path; *c != '\0'; ++c)
        if (*c == '/' || *c == '\\')
            component = c + 1;
    return component;
}

Gr2File* LoadBesideText(const char* sourceFileName, const char* text)
{
    // A damaged .gsf may leave a reference without a file name; there is no name to load by, and reading
    // its last component would follow a null pointer.
    if (sourceFileName == nullptr)
        return nullptr;
    // A null text is read as an empty folder, the working folder: building the path would otherwise
    // read through a null pointer.
    std::string path = text != nullptr ? text : "";
    path += LastPathComponent(sourceFileName);
    return Gr2ResourceManager::GetInstance()->LoadFile(path.c_str());
}

void* LoadReferencedFile(const stategraph::character_info*, const char* sourceFileName, void* userData)
{
    auto& context = *static_cast<BindingContext*>(userData);
    Gr2File* file = context.loader->IsBound() ? (*context.loader)(sourceFileName, context.text)
                                              : LoadBesideText(sourceFileName, context.text);
    if (file == nullptr)
        return nullptr;
    context.files.push_back(file);
    return file->fileInfo;
}
} // namespace

StateGraphData::StateGraphData(StateGraphFile& file, stategraph::character_info* characterInfo)
    : m_file(&file), m_characterInfo(characterInfo)
{
    m_file->AddReference();
}

StateGraphData::~StateGraphData()
{
    for (const std::vector<Gr2File*>& files : m_boundFiles)
        for (Gr2File* file : files)
            file->Release();
    m_file->Release();
}

bool StateGraphData::BindAnimations(const Loader& loader, const char* text, const char* setName)
{
    BindingContext context{&loader, {}, text, this};
    bool bound;
    if (setName != nullptr)
    {
        m_boundSetNames.emplace_back(setName);
        const std::int32_t setIndex = StateGraphSetIndexFromSetName(m_characterInfo, setName);
        bound = StateGraphBindCharacterFileReferencesForSetIndex(m_characterInfo, setIndex, &LoadReferencedFile, &context);
    }
    else
    {
        bound = StateGraphBindCharacterFileReferences(m_characterInfo, &LoadReferencedFile, &context);
    }
    m_boundFiles.push_back(std::move(context.files));
    return bound;
}

std::int32_t StateGraphData::GetAnimationSetCount() const
{
    return m_characterInfo != nullptr ? m_characterInfo->AnimationSetCount : 0;
}

const char* StateGraphData::GetAnimationSetName(std::int32_t index) const
{
    return StateGraphGetAnimationSetName(m_characterInfo, index);
}

std::int32_t StateGraphData::FindAnimationSet(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (std::int32_t s = 0; s < GetAnimationSetCount(); ++s)
    {
        const stategraph::animation_set* set = m_characterInfo->AnimationSets[s];
        if (set != nullptr && set->Name != nullptr && std::strcmp(set->Name, name) == 0)
            return s;
    }
    return -1;
}

bool StateGraphData::IsSetBound(const char* name) const
{
    if (name == nullptr)
        return false;
    for (const String& bound : m_boundSetNames)
        if (std::strcmp(bound.GetCString(), name) == 0)
            return true;
    return false;
}
