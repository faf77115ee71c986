/*
 * Keeps one entry per resolved path in a map and hands out the XML document parsed from that
 * entry. LoadDirectory and Find resolve a path before using it as a key, so spellings that resolve
 * alike share one entry. Register alone creates entries; reading and parsing come later, in the
 * bulk passes or on demand in Find.
 */
#include "scene/materials/MaterialDefinitionCache.h"

#include "data/files/FileDevice.h"
#include "data/files/FileSystem.h"
#include "data/files/FileUtil.h"
#include "foundation/diagnostics/Log.h"
#include "render/device/LockScope.h"
#include "scene/materials/MaterialDefinition.h"

#include <vector>

namespace
{
// The listing takes the folder's subfolders too, and compares the pattern's letters exactly. It lists
// files only: a folder whose name ends in ".material.xml" holds no definition, and registered as one it
// would be reported unreadable at every material that names it.
constexpr bool kListRecursively = true;
constexpr bool kListKeepingCase = true;

String Resolve(const String& path)
{
    return FileSystem::GetInstance()->ResolvePath(path);
}
} // namespace

MaterialDefinitionCache::MaterialDefinitionCache() = default;

MaterialDefinitionCache::~MaterialDefinitionCache()
{
    RemoveAll();
}

void MaterialDefinitionCache::LoadDirectory(const String& directory)
{
    std::vector<String> files;
    FileUtil::FindFiles(files, directory, FILE_PATTERN, kListRecursively, FindKind::Files, kListKeepingCase);
    const String resolvedDirectory = Resolve(directory);
    const int count = static_cast<int>(files.size());
    Log("Loading %d definitions from '%s' ('%s')...", count, directory.GetCString(), resolvedDirectory.GetCString());
    // The folder is listed before the lock is taken, so a slow scan does not hold up a Find on
    // another thread.
    LockScope scope(m_lock);
    for (const String& file : files)
    {
        const String resolved = Resolve(file);
        Register(resolved);
        Log("Definition '%s' loaded...", resolved.GetCString());
    }
    Log("%d definitions loaded from '%s' ('%s').", count, directory.GetCString(), resolvedDirectory.GetCString());
}

// The operation's result is dropped, so a file that fails to read or parse does not stop the pass
// over the others.
template <typename Result>
void MaterialDefinitionCache::ForEach(Result (MaterialDefinition::*operation)())
{
    LockScope scope(m_lock);
    for (auto& [path, definition] : m_definitions)
        ((*definition).*operation)();
}

void MaterialDefinitionCache::LoadAllTexts()
{
    ForEach(&MaterialDefinition::LoadText);
}

// Parse loads a missing text itself, so this also works without LoadAllTexts before it.
void MaterialDefinitionCache::ParseAll()
{
    ForEach(&MaterialDefinition::Parse);
}

// A file that gives no document still leaves its entry behind, so the next call skips the message
// below but tries to parse again. The entry owns the document: the returned pointer ends with
// FreeAllDocuments or RemoveAll.
const XmlDocument* MaterialDefinitionCache::Find(const String& path)
{
    const String resolved = Resolve(path);
    LockScope scope(m_lock);
    if (m_definitions.find(resolved) == m_definitions.end())
        Log("Definition '%s' not loaded, loading it now...", path.GetCString());
    return Register(resolved).Parse();
}

void MaterialDefinitionCache::FreeAllDocuments()
{
    ForEach(&MaterialDefinition::FreeDocument);
}

// Documents stay usable, since each was parsed from its own copy of the text.
void MaterialDefinitionCache::FreeAllTexts()
{
    ForEach(&MaterialDefinition::FreeText);
}

void MaterialDefinitionCache::RemoveAll()
{
    LockScope scope(m_lock);
    Log("Removing all definitions, %d definitions...", static_cast<int>(m_definitions.size()));
    for (auto entry = m_definitions.begin(); entry != m_definitions.end();)
    {
        Log("Removing definition '%s'...", entry->second->GetPath().GetCString());
        entry = m_definitions.erase(entry);
    }
    Log("All definitions removed.");
}

std::int32_t MaterialDefinitionCache::GetCount() const
{
    LockScope scope(m_lock);
    return static_cast<std::int32_t>(m_definitions.size());
}

const MaterialDefinition* MaterialDefinitionCache::GetDefinition(const String& resolvedPath) const
{
    LockScope scope(m_lock);
    const auto found = m_definitions.find(resolvedPath);
    return found != m_definitions.end() ? found->second.get() : nullptr;
}

MaterialDefinition& MaterialDefinitionCache::Register(const String& resolvedPath)
{
    // A new path gets a null pointer here, which tells it from one registered earlier.
    std::unique_ptr<MaterialDefinition>& entry = m_definitions[resolvedPath];
    if (entry == nullptr)
        entry = std::make_unique<MaterialDefinition>(resolvedPath);
    return *entry;
}
