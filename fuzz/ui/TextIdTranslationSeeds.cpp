// Writes the seed corpus of the text-id translation's fuzz target into the folder named on the command
// line: text-field contents as UTF-16 little-endian, ids of the target's text sheet in decimal,
// hexadecimal and octal, signed ids, ids without a text, words, and contents at the 64-unit limit.
#include "fuzz/SeedCorpus.h"

#include <string>

namespace
{
struct Seed
{
    const char* name;
    std::u16string content;
};

std::string LittleEndian(const std::u16string& content)
{
    std::string bytes;
    for (const char16_t unit : content)
    {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const Seed seeds[] = {
        {"decimal", u"20310"},
        {"hexadecimal", u"0x10"},
        {"octal", u"020"},
        {"negative", u"-3"},
        {"largest", u"2147483647"},
        {"missing", u"4711"},
        {"word", u"Score"},
        {"mixed", u"16 Punkte"},
        {"limit", std::u16string(61, u'0') + u"20"},
        {"over_limit", std::u16string(62, u'0') + u"20"},
        {"wide", u"\xFF11\xFF16"},
    };
    for (const Seed& seed : seeds)
    {
        const std::string bytes = LittleEndian(seed.content);
        if (!WriteSeedFile(std::string(folder) + "/" + seed.name, bytes.data(), bytes.size()))
            return 1;
    }
    return 0;
}
