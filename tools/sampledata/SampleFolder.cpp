#include "tools/sampledata/SampleFolder.h"

#include <fstream>
#include <iostream>
#include <system_error>

bool SampleFolder::WriteText(const std::string& path, const std::string& text) const
{
    const std::filesystem::path target = m_root / path;
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::ofstream stream(target, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!stream)
    {
        std::cerr << "sampledata: cannot write " << target.string() << "\n";
        return false;
    }
    return true;
}
