#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <map>
#include <memory>

class MaterialDefinition;
class XmlDocument;

// The material definition files, registered by resolved path, read and parsed once and shared by
// every material built from them until the owner deletes the cache. The application creates it on its
// start-up thread, loads the definitions folder and reads and parses every text before any game state
// loads; materials then only look documents up.
//
// Every operation holds the cache's lock, so a material loading on another thread may register and
// parse a definition the folder did not hold.
//
//   MaterialDefinitionCache::SetInstance(new MaterialDefinitionCache());
//   cache->LoadDirectory("[MP]"); cache->LoadAllTexts(); cache->ParseAll();
//   const XmlDocument* phong = MaterialDefinitionCache::GetInstance()->Find("[MP]/Phong.material.xml");
class MaterialDefinitionCache : public Singleton<MaterialDefinitionCache, 4, 1>
{
public:
    static constexpr const char* FILE_PATTERN = "*.material.xml";

    MaterialDefinitionCache();
    ~MaterialDefinitionCache();
    MaterialDefinitionCache(const MaterialDefinitionCache&) = delete;
    MaterialDefinitionCache& operator=(const MaterialDefinitionCache&) = delete;

    // Registers every definition file of the directory and its subfolders; reads nothing. A path that is
    // registered already keeps its entry.
    void LoadDirectory(const String& directory);
    // Reads the text of every entry that has none, in key order.
    void LoadAllTexts();
    // Parses every entry that has no document, in key order.
    void ParseAll();
    // The parsed document of the path, registering and parsing the file first when needed; null when
    // the file gives no document (it does not open, or it is malformed: reported at every call).
    const XmlDocument* Find(const String& path);

    // Trade memory for a later re-parse: documents go and texts stay, or the other way round.
    void FreeAllDocuments();
    void FreeAllTexts();
    // Deletes every entry with its text and document.
    void RemoveAll();

    std::int32_t GetCount() const;
    // The entry of a resolved path, or null.
    const MaterialDefinition* GetDefinition(const String& resolvedPath) const;

private:
    // Under the lock: the entry of the resolved path, created when missing.
    MaterialDefinition& Register(const String& resolvedPath);
    // Under the lock: the operation on every entry in key order.
    template <typename Result>
    void ForEach(Result (MaterialDefinition::*operation)());

    std::map<String, std::unique_ptr<MaterialDefinition>> m_definitions;
    mutable CriticalSection m_lock;
};
