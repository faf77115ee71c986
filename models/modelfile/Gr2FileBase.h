#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"
#include "foundation/text/String.h"

#include <cstdint>

struct Gr2ParsedFile;

// What every shared file of the model resource layer has, model files and state-graph files alike: a
// reference count (1 after construction, the creator's; the last Release deletes the file), the parsed
// file the model-file reader made (null for stubs and raw images) and the name under which the file was
// loaded. The parsed file is released through the reader when the file goes.
//
//   file->AddReference();          // a second holder
//   file->Release();               // each holder releases once
class Gr2FileBase : public ReferenceCounted, public NonCopyable
{
public:
    explicit Gr2FileBase(const String& fileName) : m_fileName(fileName) {}
    ~Gr2FileBase() override;

    const String& GetFileName() const { return m_fileName; }

    // The parsed file's section count; 0 without a parsed file.
    std::int32_t GetSectionCount() const;
    // Logs one line per section of the parsed file: "%d -> %s %d (%d)\n" with the index, the reader's name
    // of the section, its stored and its expanded size.
    void DumpSections() const;
    // Frees the parsed file's discardable section (section 6), whose data is needed only while a file
    // loads; nothing without a parsed file or without that section.
    void FreeDiscardableSection();
    // Hands the parsed file back to the reader (nothing without one).
    void ReleaseParsedFile();

    // The reader's parsed file (standard and compressed model files, state-graph files).
    Gr2ParsedFile* gr2File = nullptr;

private:
    String m_fileName;
};
