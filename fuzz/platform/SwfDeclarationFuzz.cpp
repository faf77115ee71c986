// Feeds arbitrary text to the Flash player stand-in's declaration reader.
#include "platform/swf/SwfDeclarationReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SwfDeclaration declaration;
    SwfString message;
    SwfDeclarationReader::Read(std::string_view(reinterpret_cast<const char*>(data), size), declaration, message);
    return 0;
}
