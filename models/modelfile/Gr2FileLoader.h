#pragma once

#include <cstdint>

class Gr2FileRecord;
struct Gr2ParsedFile;

// The loading steps that the model resource manager inherits: they use none of the manager's state
// and take none of its locks.
class Gr2FileLoader
{
public:
    // Loads a record from a buffer that holds its whole file; the caller holds the record's
    // Gr2FileBusyScope and has seen its file info null. Packed kinds are unpacked first. Raw kinds are
    // converted into a native file-info tree that the record owns; the other kinds are parsed by the
    // model-file reader, and the record keeps the parsed file and its file info.
    //
    // A buffer handed over (takesOwnership) must come from AllocateFileBlock, as whole-file reads do;
    // the loader frees it whatever the result. Without ownership the buffer stays the caller's, except
    // an unpacked raw image ("grr"), which becomes the record's all the same: it too must come from
    // AllocateFileBlock, and the loader frees it. On failure the record is unchanged (still not loaded),
    // so the next request tries again.
    static bool InternalLoadFileFromMemory(void* data, std::int32_t size, Gr2FileRecord* record, bool takesOwnership);

    // Gives the record a file the reader parsed, with its file info; a null file, or one whose file info
    // the reader cannot give, leaves the record as it was (that file released) and answers false.
    static bool AdoptParsedFile(Gr2ParsedFile* file, Gr2FileRecord* record);

    // The model layer's printf-style reports. A warning is about a file that still loads: like Log it is
    // written only when logging is on. An error says a file cannot be loaded: it is a data problem
    // (LogDataProblem), on standard error even with logging off.
    static void LogWarning(const char* format, ...);
    static void LogError(const char* format, ...);
};
