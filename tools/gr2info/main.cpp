// gr2info FILE: prints a model container's magic, header, sections and root object tree, with the
// reader's messages on standard error.
#include "modelfile/runtime/RuntimeLog.h"
#include "tools/gr2info/FileDescription.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

using namespace modelfile;

namespace
{
void PrintMessage(std::int32_t type, std::int32_t, const char*, std::int32_t, const char* message, void*)
{
    std::cerr << (type == RuntimeLogType::Error ? "error: " : "warning: ") << message << "\n";
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: gr2info FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
    {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 1;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SetLogCallback({&PrintMessage, nullptr});
    return DescribeFile(std::cout, bytes) ? 0 : 1;
}
