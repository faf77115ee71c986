// Writes the seed corpus of the XML cast fuzz target into the folder named on the command line: the
// cursor's hot spots as the sample data holds them, a static member that is missing, dynamic members
// of a known and an unknown class, links, and a file cut short.
#include "fuzz/SeedCorpus.h"

#include <string>

namespace
{
struct Seed
{
    const char* name;
    std::string text;
};

std::string CastFile(const std::string& castName, const std::string& members)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root><Section id=\"Cast\"><Section id=\"CastManager\">"
           "<Section id=\"Cast_0\"><T id=\"Name\" val=\"" + castName + "\"/><I id=\"CastType\" val=\"1\"/>"
           "<Section id=\"Cast\"><Section id=\"" + castName.substr(castName.rfind('/') + 1) + "\">" + members +
           "</Section></Section></Section></Section></Section></Root>\n";
}

std::string Member(int index, const char* name, const char* type, int memberType, const std::string& fields)
{
    return "<Section id=\"Member_" + std::to_string(index) + "\"><T id=\"Name\" val=\"" + name +
           "\"/><T id=\"Type\" val=\"" + type + "\"/><I id=\"MemberType\" val=\"" + std::to_string(memberType) +
           "\"/><Section id=\"Object\">" + fields + "</Section></Section>";
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string offsets = "<V2I id=\"Offset_Default\" x=\"0\" y=\"0\"/><V2I id=\"Offset_CrossHair\" x=\"32\" y=\"32\"/>";
    const std::string values = "<I id=\"count\" val=\"7\"/><F id=\"scale\" val=\"0.5\"/><T id=\"label\" val=\"Pfeil\"/>";
    const std::string cursor = CastFile("MetaData/Cursor", Member(0, "CursorSettings", "CursorSettings", 0, offsets));
    const Seed seeds[] = {
        {"cursor", cursor},
        {"missing_static", CastFile("MetaData/Cursor", Member(0, "Other", "FuzzSettings", 0, offsets))},
        {"dynamic", CastFile("Stage/Props", Member(0, "Lamp", "FuzzSettings", 1, values) +
                                                Member(1, "Ghost", "NoSuchClass", 1, values))},
        {"linked", CastFile("MetaData/Cursor", "<Section id=\"Member_0\"><T id=\"Name\" val=\"CursorSettings\"/>"
                                               "<I id=\"MemberType\" val=\"0\"/><T id=\"MemberGuid\" "
                                               "val=\"11111111-2222-3333-4444-555555555555\"/></Section>")},
        {"cut", cursor.substr(0, cursor.size() / 2)},
    };
    for (const Seed& seed : seeds)
    {
        if (!WriteSeedFile(std::string(folder) + "/" + seed.name, seed.text.data(), seed.text.size()))
            return 1;
    }
    return 0;
}
