#include "scene/materials/MaterialDefinition.h"

#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/FileDevice.h"
#include "data/files/FileSystem.h"
#include "data/xml/XmlDocument.h"
#include "foundation/diagnostics/Log.h"

#include <bit>
#include <cstring>
#include <new>

namespace
{
// The alignment of the device that holds the path; the default when the device names no power of two,
// since aligned allocation takes only powers of two (any other value is undefined behaviour there).
std::uint32_t ReadAlignment(const String& path)
{
    const std::int32_t alignment = FileSystem::GetInstance()->GetMinimumAlignment(path);
    const bool usable = alignment > 0 && std::has_single_bit(static_cast<std::uint32_t>(alignment));
    return static_cast<std::uint32_t>(usable ? alignment : FileDevice::DEFAULT_MINIMUM_ALIGNMENT);
}

// The size raised to a multiple of the alignment, plus the terminating zero; 0 when that does not
// fit 32 bits.
std::uint32_t BufferSize(std::uint32_t size, std::uint32_t alignment)
{
    const std::uint64_t readLength = (static_cast<std::uint64_t>(size) + alignment - 1) / alignment * alignment;
    return readLength < UINT32_MAX ? static_cast<std::uint32_t>(readLength + 1) : 0;
}

// Null for a size of 0 and when the allocation fails.
char* AllocateZeroed(std::uint32_t size, std::uint32_t alignment)
{
    void* block = size != 0 ? ::operator new(size, std::align_val_t{alignment}, std::nothrow) : nullptr;
    if (block != nullptr)
        std::memset(block, 0, size);
    return static_cast<char*>(block);
}

void FreeAligned(char* block, std::uint32_t alignment)
{
    if (block != nullptr)
        ::operator delete(block, std::align_val_t{alignment});
}
} // namespace

MaterialDefinition::~MaterialDefinition()
{
    FreeDocument();
    FreeText();
}

bool MaterialDefinition::LoadText()
{
    if (m_text != nullptr)
        return true;
    File file(m_path, FileMode::Read);
    if (!file.IsOpen())
        return false;
    const std::uint32_t size = file.GetSize();
    const std::uint32_t alignment = ReadAlignment(m_path);
    const std::uint32_t bufferSize = BufferSize(size, alignment);
    char* text = AllocateZeroed(bufferSize, alignment);
    // Reads in whole multiples of the alignment; what lies past the end of the file stays zero.
    const bool complete = text != nullptr && file.Read(text, bufferSize - 1) >= size;
    file.Close();
    // A size whose rounded length does not fit 32 bits would wrap the buffer's size and the read would
    // run past it; a failed allocation has nothing to read into; a short read (the file shrank, or the
    // device failed) would leave zeros where the definition's text belongs and hand a truncated document
    // on as the whole. Each leaves the definition without text, as a file that does not open does, and
    // like it unreported here: the material that asked for the document reports it.
    if (!complete)
    {
        FreeAligned(text, alignment);
        return false;
    }
    m_text = text;
    m_size = size;
    m_textAlignment = alignment;
    return true;
}

const XmlDocument* MaterialDefinition::Parse()
{
    if (m_document != nullptr)
        return m_document;
    if (!LoadText())
        return nullptr;
    char* copy = static_cast<char*>(AllocateFileBlock(m_size + 1));
    XmlDocument* document = nullptr;
    if (copy != nullptr)
    {
        std::memcpy(copy, m_text, m_size);
        copy[m_size] = '\0';
        document = new (std::nothrow) XmlDocument(copy, true);
    }
    if (document == nullptr)
    {
        Log("Unable to load material definition from '%s'", m_path.GetCString());
        FreeFileBlock(copy);
        return nullptr;
    }
    if (document->HasError() || document->GetRoot() == nullptr)
    {
        // A damaged definition file is a problem with the game's data, and those reach standard error
        // even with logging off: the materials built from it get none of its shader and parameters, and
        // the player sees those surfaces drawn wrong without this line saying why.
        LogDataProblem("Malformed material definition file '%s'", m_path.GetCString());
        delete document;
        return nullptr;
    }
    m_document = document;
    return m_document;
}

void MaterialDefinition::FreeText()
{
    FreeAligned(m_text, m_textAlignment);
    m_text = nullptr;
    m_size = 0;
}

void MaterialDefinition::FreeDocument()
{
    delete m_document;
    m_document = nullptr;
}
