#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/Delegate.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "models/modelfile/Gr2FileLoader.h"

#include <cstdint>
#include <vector>

class Gr2File;
class StateGraphFile;
struct Gr2ParsedFile;

// The engine's one entry for model files (".gr2", ".gr2z", ".grr", ".grrz") and state-graph files (".gsf").
// For model files it turns a resource path into
// a shared, loaded Gr2File, one per key (the path resolved by the FileSystem with every separator a '\\',
// compared exactly), and hands out a counted reference per request. The list holds no references: a file
// leaves it when its last holder releases it.
//
// Threads: the file lock covers only the list (look-up, append, removal); loading runs outside it under
// the file's own loading flag (Gr2FileBusyScope), so two threads asking for one file load it once and
// different files load in parallel. The loader thread may take stubs from GetFileStub and fill them with
// EnsureLoaded while the main thread loads with LoadFile. State-graph files load one at a time under a lock
// of their own.
//
//   Gr2File* file = Gr2ResourceManager::GetInstance()->LoadFile("[PP]/Props/Chair.gr2");
//   if (file != nullptr && file->fileInfo != nullptr) file->StripNamePrefixes();
//   file->Release();
class Gr2ResourceManager : public Singleton<Gr2ResourceManager, 4, 0>, public Gr2FileLoader
{
public:
    using PathMapper = Delegate<String, const String&>;

    Gr2ResourceManager() = default;
    ~Gr2ResourceManager() override = default;

    // The shared file of the path with a reference for the caller, loaded on first use. Null, with
    // "Gr2ResourceManager::LoadFile: File <name> could not be found! ..." in the log, when neither the key
    // nor its ".gr2" twin exists. A file whose load failed is still returned with null file info and
    // stays listed, so a later request tries again.
    Gr2File* LoadFile(const String& name);
    // The file of the path with a reference for the caller, at once and without loading: a listed file,
    // or a new stub appended to the list (whether the file exists is not asked).
    Gr2File* GetFileStub(const String& name);
    // Loads the file under its loading flag unless it has file info; true when it has file info after.
    bool EnsureLoaded(Gr2File& file);
    // Fills the file from the buffer under its loading flag when it has no file info yet: packed kinds
    // are unpacked, raw kinds converted, the others parsed. An owned buffer (from AllocateFileBlock) is
    // freed whatever the result. False when the bytes cannot be loaded (the reason in the log).
    bool LoadFromMemory(void* buffer, std::int32_t size, Gr2File& file, bool owned);
    // Fills the file under its loading flag when it has no file info yet, from the whole file read at
    // BuildPath of its name with the ".gr2" extension asked for, as LoadFromMemory fills it from a
    // buffer. True when it has file info after.
    bool ReadWholeFile(Gr2File& file);

    // A new StateGraphFile read from the path (through the path mapper; else from the resolved path), with
    // one reference for the caller: each call reads the file again. Null, with "Could not load file '...'"
    // in the log, when it cannot be read, and null when its root is no character info.
    StateGraphFile* LoadStateGraphFile(const String& name);

    // Whether the file system has the path (mapped to its ".gr2" name when a path mapper is set).
    bool FileExists(const String& name);
    // The path the file system resolves; with a path mapper, the mapper's answer for the path itself (its
    // extension replaced by "gr2" when asked).
    String BuildPath(const String& path, bool useGr2Extension);
    // Installs a copy of the mapper (the manager's own mapper passed back is ignored) or removes it. The
    // application sets it at start-up and clears it at shutdown, while no file loads.
    void SetPathMapper(const PathMapper& mapper);
    void ClearPathMapper();

    // Logs one line per listed file: its key, its reference count and whether it is loaded.
    void DumpGr2Files();

    // Called by a file's destructor: takes the file out of the list.
    void Forget(const Gr2File* file);

private:
    String KeyOf(const String& name);
    // A listed file of the key that is not being destroyed, with a reference added; null otherwise. The
    // caller holds the file lock.
    Gr2File* FindListed(const String& key);
    // The caller holds the file's loading flag.
    bool InternalLoadFile(const String& path, Gr2File& file);
    // Reads the file at the path whole and fills the file from it; the caller holds the loading flag.
    bool ReadWholeFile(const String& path, Gr2File& file);
    // Logs the warning for a parsed file whose section count is not the standard 8.
    static void CheckStandardSections(Gr2ParsedFile* file, const String& path);
    // Keeps a loaded file whose skeletons are sound (every bone's parent an earlier bone); unloads the
    // others with a message, since every walk over a skeleton trusts its parents. True when it stays loaded.
    static bool KeepIfSkeletonsSound(Gr2File& file);

    CriticalSection m_fileLock;
    std::vector<Gr2File*> m_files;
    CriticalSection m_stateGraphLock;
    PathMapper m_pathMapper;
};
