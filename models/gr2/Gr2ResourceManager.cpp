#include "models/gr2/Gr2ResourceManager.h"

#include "animation/skeleton/SkeletonValidation.h"
#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/FileImpl.h"
#include "data/files/FileSystem.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/text/PathUtil.h"
#include "modelfile/api/Gr2Api.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/StateGraphFile.h"
#include "render/device/LockScope.h"
#include "models/modelfile/Gr2FileBusyScope.h"
#include "models/modelfile/Gr2MemoryReader.h"
#include "models/modelfile/Gr2ReaderService.h"
#include "models/modelfile/ModelFileDamage.h"
#include "stategraph/character/CharacterBinding.h"
#include "stategraph/character/CharacterInfoFile.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr const char* Gr2Extension = "gr2";

FileSystem& Files()
{
    return *FileSystem::GetInstance();
}

// The read size: the file size raised to a multiple of the device's alignment; false when it does not fit.
bool RoundedReadSize(std::uint32_t size, std::int32_t alignment, std::uint32_t* rounded)
{
    const std::uint64_t step = alignment > 0 ? static_cast<std::uint64_t>(alignment) : 1;
    const std::uint64_t value = (static_cast<std::uint64_t>(size) + step - 1) / step * step;
    if (value > std::numeric_limits<std::uint32_t>::max())
        return false;
    *rounded = static_cast<std::uint32_t>(value);
    return true;
}

// The first of the two paths that names a file; empty when neither does.
String FirstExistingPath(const String& first, const String& second)
{
    if (Files().FileExists(first))
        return first;
    return Files().FileExists(second) ? second : String();
}

// The whole file in a block from AllocateFileBlock on the temporary heap, its size in *size; null when
// it cannot be opened or read to its end. The caller frees the block.
void* ReadFileBlock(const String& path, std::uint32_t* size)
{
    const MemoryHint hint(Memory::TempHeapId, Memory::DefaultHeapId);
    File source;
    if (!source.Open(path, FileMode::Read))
        return nullptr;
    *size = source.GetSize();
    std::uint32_t readSize = 0;
    if (*size > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
        !RoundedReadSize(*size, Files().GetMinimumAlignment(path), &readSize))
        return nullptr;
    void* block = AllocateFileBlock(readSize);
    if (block != nullptr && source.Read(block, readSize) >= *size)
        return block;
    FreeFileBlock(block);
    return nullptr;
}

// Parses a file read whole into the block as a read from the file parses it: through a reader that, like
// the engine's file reader, does not tell its size (the size-checked parse that LoadFromMemory uses is
// stricter about section entries that name empty regions past the end).
stategraph::LoadedFile* ParseAsFromFile(const void* bytes, std::int32_t byteCount)
{
    if (bytes == nullptr)
        return nullptr;
    Gr2MemoryReader reader(bytes, byteCount);
    return reinterpret_cast<stategraph::LoadedFile*>(Gr2ReaderService::GetInstance()->ReadEntireFileFromReader(reader));
}

// Reads the container at the path once and holds it to what its header promises, the checksum taken over
// the bytes read. Null, with the reason reported, when it cannot be read or is damaged. The reader checks
// the file's structure but not its length or checksum, so a model file damaged inside its data (a bone's
// parent, a curve's knots) would be used as if whole, with wrong or unsafe results; read once into
// memory, the bytes checked are the bytes parsed, and the damage reaches standard error as a problem of
// the game's data.
stategraph::LoadedFile* ReadCheckedContainer(const String& path)
{
    std::uint32_t size = 0;
    void* bytes = ReadFileBlock(path, &size);
    const auto byteCount = static_cast<std::int32_t>(size);
    stategraph::LoadedFile* loaded = ParseAsFromFile(bytes, byteCount);
    const char* damage = loaded == nullptr ? "the file cannot be read" : FindModelFileDamage(bytes, size);
    FreeFileBlock(bytes);
    if (damage == nullptr)
        return loaded;
    LogDataProblem("Gr2ResourceManager: <%s> is damaged: %s; the file is rejected.\n", path.GetCString(), damage);
    if (loaded != nullptr)
        Gr2Api::ReleaseFile(loaded);
    return nullptr;
}
} // namespace

Gr2File* Gr2ResourceManager::LoadFile(const String& name)
{
    const String key = KeyOf(name);
    const String alternative = BuildPath(key, true);
    Gr2File* file = nullptr;
    {
        LockScope lock(m_fileLock);
        file = FindListed(key);
        if (file == nullptr)
        {
            if (!Files().FileExists(key) && !Files().FileExists(alternative))
            {
                LogError("Gr2ResourceManager::LoadFile: File <%s> could not be found! (neither compressed or raw, "
                         "last test <%s>)",
                         name.GetCString(), alternative.GetCString());
                return nullptr;
            }
            file = new Gr2File(key);
            m_files.push_back(file);
        }
    }
    EnsureLoaded(*file);
    return file;
}

Gr2File* Gr2ResourceManager::GetFileStub(const String& name)
{
    const String key = KeyOf(name);
    LockScope lock(m_fileLock);
    Gr2File* file = FindListed(key);
    if (file == nullptr)
    {
        file = new Gr2File(key);
        m_files.push_back(file);
    }
    return file;
}

bool Gr2ResourceManager::EnsureLoaded(Gr2File& file)
{
    const Gr2FileBusyScope loading(&file);
    if (file.fileInfo == nullptr && InternalLoadFile(file.GetFileName(), file))
        KeepIfSkeletonsSound(file);
    return file.fileInfo != nullptr;
}

bool Gr2ResourceManager::LoadFromMemory(void* buffer, std::int32_t size, Gr2File& file, bool owned)
{
    const Gr2FileBusyScope loading(&file);
    if (file.fileInfo != nullptr)
    {
        if (owned)
            FreeFileBlock(buffer);
        return true;
    }
    return InternalLoadFileFromMemory(buffer, size, &file, owned) && KeepIfSkeletonsSound(file);
}

bool Gr2ResourceManager::ReadWholeFile(Gr2File& file)
{
    const Gr2FileBusyScope loading(&file);
    if (file.fileInfo == nullptr && ReadWholeFile(BuildPath(file.GetFileName(), true), file))
        KeepIfSkeletonsSound(file);
    return file.fileInfo != nullptr;
}

StateGraphFile* Gr2ResourceManager::LoadStateGraphFile(const String& name)
{
    LockScope lock(m_stateGraphLock);
    // The file keeps the mapped name, also when it is read from the resolved path, which is read when the
    // mapped file is missing or cannot be read.
    const String path = BuildPath(name, false);
    const String key = KeyOf(name);
    // Held to its header as every model file is (ReadCheckedContainer): the reader alone would hand a graph
    // damaged inside its data to the runtime as if whole.
    stategraph::LoadedFile* loaded = Files().FileExists(path) ? ReadCheckedContainer(path) : nullptr;
    if (loaded == nullptr && key != path && Files().FileExists(key))
        loaded = ReadCheckedContainer(key);
    if (loaded == nullptr)
    {
        // Problems with data reach standard error even with logging off: a character whose graph is
        // missing stands still, and the tester must be told which file it was.
        LogError("Could not load file '%s'", path.GetCString());
        return nullptr;
    }
    auto* parsed = reinterpret_cast<Gr2ParsedFile*>(loaded);
    CheckStandardSections(parsed, path);
    stategraph::character_info* info = stategraph::StateGraphCharacterInfoFromFile(loaded);
    // A file whose root is no usable character info (damaged, or a model file given as a graph) would
    // hand every graph data and sampler built on it a null info that they read through; it is refused
    // like a file that cannot be read, which every caller already handles.
    if (info == nullptr)
    {
        LogError("Gr2ResourceManager::LoadStateGraphFile: <%s> holds no usable character info.\n", path.GetCString());
        Gr2Api::ReleaseFile(loaded);
        return nullptr;
    }
    // Binding skips a file reference whose slot already holds a file, and sampling reads through it: bytes
    // the writer or damage left in the slot would pass for a bound animation file and be read as one.
    StateGraphForgetCharacterFileReferences(info);
    return new StateGraphFile(path, parsed, info);
}

bool Gr2ResourceManager::FileExists(const String& name)
{
    return Files().FileExists(BuildPath(name, true));
}

String Gr2ResourceManager::BuildPath(const String& path, bool useGr2Extension)
{
    String resolved = Files().ResolvePath(path);
    if (!m_pathMapper.IsBound())
        return resolved;
    return m_pathMapper(useGr2Extension ? PathUtil::ReplaceExtension(path, Gr2Extension) : path);
}

void Gr2ResourceManager::SetPathMapper(const PathMapper& mapper)
{
    if (&mapper != &m_pathMapper)
        m_pathMapper = mapper;
}

void Gr2ResourceManager::ClearPathMapper()
{
    m_pathMapper = PathMapper();
}

void Gr2ResourceManager::DumpGr2Files()
{
    LockScope lock(m_fileLock);
    for (const Gr2File* file : m_files)
    {
        Log("Gr2File <%s>: %d references, %s\n", file->GetFileName().GetCString(), file->GetReferenceCount(),
            file->fileInfo != nullptr ? "loaded" : "not loaded");
    }
}

void Gr2ResourceManager::Forget(const Gr2File* file)
{
    LockScope lock(m_fileLock);
    const auto listed = std::find(m_files.begin(), m_files.end(), file);
    if (listed != m_files.end())
        m_files.erase(listed);
}

String Gr2ResourceManager::KeyOf(const String& name)
{
    return PathUtil::NormalizeSeparators(Files().ResolvePath(name), "\\");
}

Gr2File* Gr2ResourceManager::FindListed(const String& key)
{
    for (Gr2File* file : m_files)
    {
        if (file->GetFileName() == key && file->TryAddReference())
            return file;
    }
    return nullptr;
}

bool Gr2ResourceManager::InternalLoadFile(const String& path, Gr2File& file)
{
    const String readPath = FirstExistingPath(BuildPath(path, true), path);
    if (readPath.IsEmpty())
    {
        LogError("Gr2ResourceManager::InternalLoadFile: Unable to read <%s>.", path.GetCString());
        return false;
    }
    if (!file.IsKind(Gr2FileKind::Standard))
        return ReadWholeFile(path, file);

    // Held to its header (ReadCheckedContainer): the reader alone would use a file damaged inside its data
    // (a bone's parent, a curve's knots) as if whole, with wrong or unsafe results.
    auto* parsed = reinterpret_cast<Gr2ParsedFile*>(ReadCheckedContainer(readPath));
    if (parsed == nullptr)
        return false;
    CheckStandardSections(parsed, readPath);
    return AdoptParsedFile(parsed, &file);
}

bool Gr2ResourceManager::KeepIfSkeletonsSound(Gr2File& file)
{
    if (anim::ValidateFileSkeletons(file.fileInfo))
        return true;
    LogError("Gr2ResourceManager: <%s> has a damaged skeleton; the file is rejected.\n", file.GetFileName().GetCString());
    file.Unload();
    return false;
}

void Gr2ResourceManager::CheckStandardSections(Gr2ParsedFile* file, const String& path)
{
    if (Gr2ReaderService::GetInstance()->GetSectionCount(file) != stategraph::StandardSectionCount)
        LogWarning("Gr2 file '%s' does not have standard sections!", path.GetCString());
}

bool Gr2ResourceManager::ReadWholeFile(const String& path, Gr2File& file)
{
    std::uint32_t size = 0;
    void* buffer = ReadFileBlock(path, &size);
    // A file that does not open or reads short would hand the loader bytes never read, and one of 2 GB or
    // more a size it cannot hold: either would be unpacked or converted as if it were the file. It is
    // refused as a file that cannot be read, named on standard error as every file this loader refuses.
    if (buffer == nullptr)
    {
        LogError("Gr2ResourceManager::InternalLoadFile: Unable to read <%s>.", path.GetCString());
        return false;
    }
    return InternalLoadFileFromMemory(buffer, static_cast<std::int32_t>(size), &file, true);
}
