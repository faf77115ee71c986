// Feeds arbitrary bytes to the save file's body reader: the bytes fill the body window (cut off or
// zero-padded) behind a header whose checksum matches, so every input passes the header check.
#include "fuzz/gameflow/SaveFuzzCheck.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> file(SaveFile::FILE_SIZE, 0);
    std::copy_n(data, std::min<std::size_t>(size, SaveFile::BODY_SIZE), file.begin() + SaveFile::HEADER_SIZE);
    WriteSaveHeader(file.data(), file.data() + SaveFile::HEADER_SIZE, SaveFile::BODY_SIZE);
    LoadFuzzedSaveFile(file);
    return 0;
}
