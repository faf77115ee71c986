#include "tools/sampledata/ModelImageData.h"

#include "tools/modelimage/SampleModelImage.h"
#include "tools/sampledata/SampleFolder.h"

bool WriteModelImageData(const SampleFolder& folder)
{
    const std::vector<std::uint8_t> bytes = WriteModelImage(SampleModelImage({}));
    return folder.WriteText("DvdPc/Common/Props/Crate.gimg", std::string(bytes.begin(), bytes.end()));
}
