/*
 * Writes one settings file per table row, each a cast with a blob shadow and talking movement for
 * a character or prop variant. WriteCharacterSettingsData walks the table, CastFile turns a row
 * into XML, and FileNameOf gives the name used inside it. Values are kept as text and pasted in
 * unchanged, so what stands in the table is exactly what the file contains.
 */
#include "tools/sampledata/CharacterSettingsData.h"

#include "tools/sampledata/SampleFolder.h"

#include <string>

namespace
{
struct CharacterSettingsFile
{
    // Below "[CHARP]", without ".xml"; the cast is "Characters/" + the file name.
    const char* path;
    // The offset and scale hold the complete x, y and z attributes with their quotes, because they
    // go straight into a V3 tag.
    const char* shadowOffset;
    const char* shadowScale;
    // This and the two talk values are bare numbers; CastFile puts the quotes around them.
    const char* shadowIntensity;
    const char* talkIntensity;
    const char* talkSpeed;
};

// The file names must differ even across folders, since the folder is dropped from the cast name:
// "Props/MoneyBag/MoneyBag" becomes "Characters/MoneyBag". Variants with equal values still need
// their own row, because each row yields its own file.
constexpr CharacterSettingsFile kCharacterSettingsFiles[] = {
    {"Marvik/Marvik", R"(x="0" y="0.02" z="0.05")", R"(x="1.2" y="1" z="1.1")", "0.6", "0.9", "0.8"},
    {"Tamo/Tamo", R"(x="0" y="0.02" z="0.05")", R"(x="1.3" y="1" z="1.2")", "0.6", "0.85", "0.75"},
    {"HippyGirl/HippyGirlVariation0", R"(x="0" y="0.02" z="0")", R"(x="1.1" y="1" z="1")", "0.55", "0.8", "0.9"},
    {"HippyGirl/HippyGirlVariation1", R"(x="0" y="0.02" z="0")", R"(x="1.1" y="1" z="1")", "0.5", "0.75", "0.85"},
    {"HippyGirl/HippyGirlVariation2", R"(x="0" y="0.02" z="0")", R"(x="1.1" y="1" z="1")", "0.45", "0.7", "0.8"},
    {"ArmsFemale/ArmsFemaleDark", R"(x="0" y="0.02" z="0")", R"(x="0.5" y="1" z="0.5")", "0.3", "0.5", "0.5"},
    {"ArmsFemale/ArmsFemaleDefault", R"(x="0" y="0.02" z="0")", R"(x="0.5" y="1" z="0.5")", "0.3", "0.5", "0.5"},
    {"ArmsMale/ArmsMaleDefault", R"(x="0" y="0.02" z="0")", R"(x="0.6" y="1" z="0.6")", "0.3", "0.5", "0.5"},
    {"Props/MoneyBag/MoneyBag", R"(x="0" y="0.015" z="0")", R"(x="0.7" y="1" z="0.7")", "0.5", "0.5", "0.5"},
    {"SchoolTeacher/SchoolTeacherDefault", R"(x="0" y="0.02" z="0.02")", R"(x="1.15" y="1" z="1.05")", "0.58", "0.95", "0.85"},
    {"StrongGuy/StrongGuyDefault", R"(x="0" y="0.02" z="0.03")", R"(x="1.3" y="1" z="1.2")", "0.6", "0.9", "0.7"},
    {"Beau/BeauDefault", R"(x="0" y="0.02" z="0.02")", R"(x="1.2" y="1" z="1.1")", "0.6", "0.85", "0.8"},
    {"HipGuy/HipGuyDefault", R"(x="0" y="0.02" z="0.02")", R"(x="1.2" y="1" z="1.1")", "0.6", "0.9", "0.85"},
    {"HippyGirl/HippyGirlDark", R"(x="0" y="0.02" z="0")", R"(x="1.1" y="1" z="1")", "0.55", "0.8", "0.9"},
    {"Tamo/TamoDefault", R"(x="0" y="0.02" z="0.05")", R"(x="1.3" y="1" z="1.2")", "0.6", "0.85", "0.75"},
    {"Marvik/MarvikDefault", R"(x="0" y="0.02" z="0.05")", R"(x="1.2" y="1" z="1.1")", "0.6", "0.9", "0.8"},
    {"SchoolTeacher/SchoolTeacherVariation0", R"(x="0" y="0.02" z="0.02")", R"(x="1.15" y="1" z="1.05")", "0.58", "0.95", "0.85"},
    {"SchoolTeacher/SchoolTeacher", R"(x="0" y="0.02" z="0.02")", R"(x="1.15" y="1" z="1.05")", "0.58", "0.95", "0.85"},
    {"StrongGuy/StrongGuy", R"(x="0" y="0.02" z="0.03")", R"(x="1.3" y="1" z="1.2")", "0.6", "0.9", "0.75"},
    {"HippyGirl/HippyGirl", R"(x="0" y="0.02" z="0")", R"(x="1.1" y="1" z="1")", "0.55", "0.8", "0.9"},
    {"Beau/Beau", R"(x="0" y="0.02" z="0.02")", R"(x="1.2" y="1" z="1.1")", "0.6", "0.85", "0.8"},
    {"HipGuy/HipGuy", R"(x="0" y="0.02" z="0.02")", R"(x="1.2" y="1" z="1.1")", "0.6", "0.9", "0.85"},
    {"Dorel/Dorel", R"(x="0" y="0.02" z="0.04")", R"(x="1.2" y="1" z="1.1")", "0.6", "0.95", "0.9"},
    {"Dorel/DorelDefault", R"(x="0" y="0.02" z="0.04")", R"(x="1.2" y="1" z="1.1")", "0.6", "0.95", "0.9"},
};

std::string FileNameOf(const std::string& path)
{
    // Without a slash rfind returns npos, and adding 1 wraps to 0, so the whole path is returned.
    return path.substr(path.rfind('/') + 1);
}

std::string CastFile(const CharacterSettingsFile& file)
{
    // The name appears twice, in the cast's name and as the id of the section around the members.
    // For "Tamo/Tamo" these are "Characters/Tamo" and "Tamo".
    const std::string name = FileNameOf(file.path);
    // Both members have a field "Intensity", told apart only by the member they are in: for
    // "Tamo/Tamo" the shadow gets 0.6 and the talking 0.85 with speed 0.75. Nothing is escaped, so
    // table texts must not contain characters that XML reserves.
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
                       "<Section id=\"Cast_0\"><T id=\"Name\" val=\"Characters/") +
           name + "\"/><I id=\"CastType\" val=\"1\"/>\n<Section id=\"Cast\"><Section id=\"" + name + "\">\n" +
           "<Section id=\"Member_0\"><T id=\"Name\" val=\"CharacterShadow\"/><T id=\"Type\" val=\"BlobShadowData\"/>"
           "<I id=\"MemberType\" val=\"0\"/>\n<Section id=\"Object\">\n<V3 id=\"Shadow Offset\" " +
           file.shadowOffset + "/>\n<V3 id=\"Shadow Scale\" " + file.shadowScale + "/>\n<F id=\"Intensity\" val=\"" +
           file.shadowIntensity + "\"/>\n</Section></Section>\n" +
           "<Section id=\"Member_1\"><T id=\"Name\" val=\"ChinWagData\"/><T id=\"Type\" val=\"ChinWagData\"/>"
           "<I id=\"MemberType\" val=\"0\"/>\n<Section id=\"Object\">\n<F id=\"Intensity\" val=\"" +
           file.talkIntensity + "\"/>\n<F id=\"Speed\" val=\"" + file.talkSpeed + "\"/>\n</Section></Section>\n" +
           "</Section></Section></Section>\n</Section></Section></Root>\n";
}
} // namespace

bool WriteCharacterSettingsData(const SampleFolder& folder)
{
    for (const CharacterSettingsFile& file : kCharacterSettingsFiles)
    {
        // The folder in the row's path is kept here, unlike in the cast name. The first failed
        // write returns false and leaves the earlier files in place.
        if (!folder.WriteText(std::string("DvdPc/Common/Characters/") + file.path + ".xml", CastFile(file)))
            return false;
    }
    return true;
}
