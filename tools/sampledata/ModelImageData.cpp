/*
 * Serialises the sample model image, built from an empty-initialised argument, and stores the
 * bytes as one file.
 */
#include "tools/sampledata/ModelImageData.h"

#include "tools/modelimage/SampleModelImage.h"
#include "tools/sampledata/SampleFolder.h"

bool WriteModelImageData(const SampleFolder& folder)
{
    const std::vector<std::uint8_t> bytes = WriteModelImage(SampleModelImage({}));
    return folder.WriteBytes("DvdPc/Common/Props/Crate.gimg", bytes);
}
