// Feeds arbitrary bytes to the save system as "ZMK3.SAV": the header check, then, when it passes, the
// body read into fresh save data and its validation.
#include "fuzz/gameflow/SaveFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LoadFuzzedSaveFile(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
