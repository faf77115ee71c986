// Writes the seed corpus of the action minigames' settings fuzz target into the folder named on the
// command line: a first byte picking the class and the platform section, then a settings file as the
// sample data writes it, with the crossbow's own values and its disc points; and the tree-felling game's
// settings and wood-chip tunables; the spaghetti duel's, the slingshot's and the candle game's settings;
// the toy railway's marble run and track, and a run with too many points, an oversized corner and speeds
// of 0; the shuffleboard's settings with its push speeds apart, with triangles of no length, and with no
// friction or mass.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/MiniGameData.h"

#include <string>

namespace
{
// Builds everything after a seed's first byte; callers prepend that byte themselves, because the
// target skips it when it hands the settings file to the reader. Both arguments are ready-made XML
// elements pasted as text, so sections opened in them must be closed again before the call. An
// empty string adds no element of its own.
std::string ActionSeedSettings(const std::string& values, const std::string& platformValues)
{
    // The helper takes the platform values before the common ones, the reverse of this function's
    // parameters; both are strings, so a swap would compile and put the values in the wrong
    // section. The cast name must stay the one settingsfuzz::Read asks the cast manager for.
    return SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, platformValues, values);
}
// The wood chips' cast file with the spawn rate and the size.
std::string WoodChipSeed(const std::string& spawnRate, const std::string& size)
{
    // Unlike the settings seeds this is a whole cast file spelled out by hand, since the chips are
    // read through a cast of their own. Cast name and type match what FuzzWoodChips registers:
    // "Props/BaeumeFaellenMiniGame/ParticleSystem" and 1. The two numbers go in unescaped and
    // unchecked, so a caller can pass extremes such as "-2" or "1e30" but no quotes or angle
    // brackets.
    return "<Root><Section id=\"Cast\"><Section id=\"CastManager\"><Section id=\"Cast_0\">"
           "<T id=\"Name\" val=\"Props/BaeumeFaellenMiniGame/ParticleSystem\"/><I id=\"CastType\" val=\"1\"/>"
           "<Section id=\"Cast\"><Section id=\"ParticleSystem\"><Section id=\"Member_0\">"
           "<T id=\"Name\" val=\"Wood Chip Particle System\"/><T id=\"Type\" val=\"WoodChipParticleSystem\"/>"
           "<I id=\"MemberType\" val=\"0\"/><Section id=\"Object\"><Float id=\"Spawn rate\" val=\"" + spawnRate +
           "\"/><Float id=\"Speed dampening\" val=\"0.5\"/><Float id=\"Max age\" val=\"1\"/><Float id=\"Size\" val=\"" +
           size + "\"/><Float id=\"Speed Scaling\" val=\"30\"/></Section></Section></Section></Section></Section>"
           "</Section></Section></Root>";
}
} // namespace

// Builds all seeds in memory from shared XML fragments, then writes them one by one as numbered
// files. The exit code is 2 without a usable folder, 1 when a write fails and 0 once every seed is
// written.
int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    // Seen from the centre the two points lie at (0, 0, 1) and (0, 1, 0). Their cross product has
    // length 1, inside the 1e-10 to 1e10 window of the target, so these values reach the unit
    // normal check instead of skipping it.
    const std::string disc = "<Section id=\"Programmer Settings\">\n"
                             "<Vector3 id=\"Target Center\" x=\"0\" y=\"1.5\" z=\"10\"/>\n"
                             "<Vector3 id=\"Point 1 On Disc\" x=\"0\" y=\"1.5\" z=\"11\"/>\n"
                             "<Vector3 id=\"Point 2 On Disc\" x=\"0\" y=\"2.5\" z=\"10\"/>\n"
                             "<Float id=\"Radius of Target\" val=\"2\"/></Section>\n";
    // Goes in as platform values, for the crossbow and for one slingshot seed, so it lands in a
    // different section than the disc points.
    const std::string cursor = "<Float id=\"Sensitivity\" val=\"1.5\"/>\n<Float id=\"Max. Cursor Speed\" val=\"0.7\"/>\n";
    // The section is closed here, so a seed can only add elements after it, not inside it.
    const std::string airhockey = "<Float id=\"Maximum AI Mallet Velocity Easy\" val=\"6\"/>\n"
                                  "<Section id=\"Programmer Settings\">\n"
                                  "<Vector3 id=\"Table Bed Center\" x=\"0\" y=\"1\" z=\"4\"/>\n"
                                  "<Float id=\"Half Field Width\" val=\"18\"/>\n<Float id=\"Half Goal Width\" val=\"6\"/></Section>\n";
    // Has no enclosing section, which lets each air-hockey seed append one more platform value:
    // instant braking in one, a mallet push factor in the other.
    const std::string airhockeyPlatform = "<Float id=\"Maximum Puck Velocity\" val=\"25\"/>\n"
                                          "<Float id=\"Magnetism Radius\" val=\"4\"/>\n";
    // FuzzCandle adds the flame offset, here 1.2 upwards, to each candle position and keeps the
    // last sum as the wick that the match flame moves to and the ray starts from.
    const std::string candle = "<Section id=\"Programmer Settings\">\n"
                               "<Vector3 id=\"Left Candle Stand Position\" x=\"0\" y=\"0\" z=\"1\"/>\n"
                               "<Vector3 id=\"Candle to Candle Offset\" x=\"-2\" y=\"0\" z=\"0\"/>\n"
                               "<Vector3 id=\"Candle to Flame Offset\" x=\"0\" y=\"1.2\" z=\"0\"/>\n"
                               "<Float id=\"Match Flame Size\" val=\"3\"/>\n</Section>\n";
    const std::string candleVelocity = "<Section id=\"Flame Animation Settings\">\n"
                                       "<Float id=\"Max Flame Velocity\" val=\"60\"/>\n</Section>\n";
    // The section is left open on purpose: each slingshot seed must append the closing tag, and
    // one first adds a zero area width and a 0.1 table length inside it. From the centre the
    // points lie at (0, 0, 1) and (1, 0.3, 0), so the table plane is tilted rather than level.
    const std::string sling = "<Section id=\"Programmer Settings\">\n"
                              "<Vector3 id=\"Target Center\" x=\"30\" y=\"1.5\" z=\"0\"/>\n"
                              "<Vector3 id=\"Point 1 On Disc\" x=\"30\" y=\"1.5\" z=\"1\"/>\n"
                              "<Vector3 id=\"Point 2 On Disc\" x=\"31\" y=\"1.8\" z=\"0\"/>\n";
    // The stated number of control points has to agree with the points listed. The last one, at
    // (13, 4.6, 45), is the end of the run, which FuzzEisenbahn projects onto the track to get the
    // drop.
    std::string railway = "<Section id=\"Programmer Settings\">\n<Vector3 id=\"Track Center\" x=\"0\" y=\"0\" z=\"30\"/>\n"
                          "<Float id=\"Track Width\" val=\"40\"/>\n<Float id=\"Track Height\" val=\"30\"/>\n"
                          "<Float id=\"Track Corner Radius\" val=\"4\"/>\n<Section id=\"Marble Run Spline\">\n"
                          "<UInt32 id=\"Number of Control Points\" val=\"3\"/>\n"
                          "<Vector3 id=\"Control Point 1\" x=\"4\" y=\"2\" z=\"8\"/>\n"
                          "<Vector3 id=\"Control Point 2\" x=\"9\" y=\"5\" z=\"30\"/>\n"
                          "<Vector3 id=\"Control Point 3\" x=\"13\" y=\"4.6\" z=\"45\"/>\n</Section></Section>\n";
    // Claims 100000 points but lists none, against the limit of 64 that the target checks after
    // reading. The zero speeds aim at the check that speeds end up above 0, since the release
    // check divides by the train speed.
    const std::string railwayFaults = "<Float id=\"Max. Train Speed\" val=\"0\"/>\n<Float id=\"Ball Rolling Speed\" val=\"0\"/>\n"
                                      "<Section id=\"Programmer Settings\">\n<Float id=\"Track Corner Radius\" val=\"500\"/>\n"
                                      "<Section id=\"Marble Run Spline\">\n<UInt32 id=\"Number of Control Points\" val=\"100000\"/>\n"
                                      "</Section></Section>\n";
    // The first byte follows the order of tests in LLVMFuzzerTestOneInput, where combined bits win
    // over single ones: 0x16 is still the railway although bit 1 is set, and 0x99 is the candle
    // game although bit 0 is set, with 0x99 >> 6 = 2 picking "MiniGameInfo_wii". The
    // count-and-character constructor matters for '\0', which as a plain literal would give an
    // empty string and lose the byte. A seed longer than kFuzzInputLimit would be returned unread.
    const std::string seeds[] = {
        std::string(1, '\x14') + ActionSeedSettings(railway, ""),
        std::string(1, '\x16') + ActionSeedSettings(railwayFaults, ""),
        std::string(1, '\0') + ActionSeedSettings("<Float id=\"Accuracy Hard\" val=\"0.3\"/>\n" + disc, cursor),
        std::string(1, '\x40') + ActionSeedSettings(disc, cursor),
        std::string(1, '\x80') + ActionSeedSettings("", ""),
        std::string(1, '\x01') + ActionSeedSettings(airhockey, airhockeyPlatform + "<Bool id=\"Instant Braking\" val=\"1\"/>\n"),
        std::string(1, '\x81') + ActionSeedSettings(airhockey, airhockeyPlatform + "<Float id=\"Mallet Push Factor\" val=\"2\"/>\n"),
        std::string(1, '\x24') + ActionSeedSettings("<Int32 id=\"AI 1-Point Chance Hard\" val=\"70\"/>\n" + sling + "</Section>\n", cursor),
        std::string(1, '\x64') + ActionSeedSettings(sling + "<Float id=\"Three Point Area Width\" val=\"0\"/>\n"
                                                             "<Float id=\"Table Length\" val=\"0.1\"/></Section>\n",
                                                     ""),
        std::string(1, '\x41') + ActionSeedSettings("<Float id=\"Maximum AI Mallet Velocity Medium\" val=\"0\"/>\n",
                                                     "<Float id=\"Maximum Mallet Velocity\" val=\"-1\"/>\n"),
        std::string(1, '\x18') + ActionSeedSettings(candle, candleVelocity),
        std::string(1, '\x58') + ActionSeedSettings("<Section id=\"Blip Settings\">\n<UInt id=\"Min Blips Top Medium\" val=\"9\"/>\n"
                                                     "<UInt id=\"Max Blips Top Medium\" val=\"2\"/>\n"
                                                     "<Float id=\"Tolerance Blip Activating Medium\" val=\"0.4\"/>\n</Section>\n",
                                                     candleVelocity),
        std::string(1, '\x99') + ActionSeedSettings(candle + "<Section id=\"AI Settings\">\n"
                                                     "<Float id=\"AI Min time HARD closeup to wick\" val=\"0\"/>\n"
                                                     "<Float id=\"AI Max time HARD closeup to wick\" val=\"0\"/>\n</Section>\n",
                                                     "<Section id=\"Flame Animation Settings\">\n"
                                                     "<Float id=\"Min Flame Velocity\" val=\"0\"/>\n</Section>\n"),
        std::string(1, '\x0C') + ActionSeedSettings("<Float id=\"Max Velocity\" val=\"60\"/>\n<Float id=\"Min Velocity\" val=\"20\"/>\n"
                                                     "<Float id=\"Line Width\" val=\"0.5\"/>\n", ""),
        std::string(1, '\x4C') + ActionSeedSettings("<Float id=\"Seven Length\" val=\"0\"/>\n<Float id=\"Eight Width\" val=\"0\"/>\n"
                                                     "<Float id=\"Ten Length\" val=\"0\"/>\n", ""),
        std::string(1, '\x8C') + ActionSeedSettings("<Float id=\"Friction Coefficient\" val=\"0\"/>\n<Float id=\"Disc Mass\" val=\"-1\"/>\n"
                                                     "<Float id=\"Disc Radius\" val=\"40\"/>\n", ""),
        std::string(1, '\x02') + WoodChipSeed("5", "0.5"),
        std::string(1, '\x02') + WoodChipSeed("0", "0.5"),
        std::string(1, '\x02') + WoodChipSeed("-2", "1e30"),
        std::string(1, '\x06') + ActionSeedSettings("<Vector3 id=\"Tree to Tree Offset\" x=\"18\" y=\"0\" z=\"0\"/>\n"
                                                     "<Float id=\"Tree Orientation\" val=\"30\"/>\n",
                                                     "<Float id=\"Gesture Start Force\" val=\"10\"/>\n"
                                                     "<Float id=\"Gesture Sustain Force\" val=\"3\"/>\n"),
        std::string(1, '\x46') + ActionSeedSettings("<I id=\"AI Chance of Miss Hard\" val=\"100\"/>\n",
                                                     "<Float id=\"Gesture Start Force\" val=\"0.5\"/>\n"),
        std::string(1, '\x08') + ActionSeedSettings("<Float id=\"Easy Tamo Count - Mean\" val=\"0\"/>\n"
                                                     "<Float id=\"Hard Tamo Count - Maximimum Deviation\" val=\"1e30\"/>\n",
                                                     ""),
        std::string(1, '\x10') + ActionSeedSettings("<Vector3 id=\"Left Box Position\" x=\"20\" y=\"0\" z=\"3\"/>\n"
                                                     "<Vector3 id=\"Left Box Dimension\" x=\"2\" y=\"1\" z=\"2\"/>\n"
                                                     "<Vector3 id=\"Right Box Position\" x=\"20\" y=\"0\" z=\"-3\"/>\n"
                                                     "<Vector3 id=\"Right Box Dimension\" x=\"2\" y=\"1\" z=\"2\"/>\n"
                                                     "<Section id=\"Hard\"><Float id=\"Direction Cone Size\" val=\"1\"/></Section>\n",
                                                     ""),
        std::string(1, '\x20') + ActionSeedSettings("<Float id=\"Tie Time\" val=\"0.08\"/>\n"
                                                     "<Section id=\"Programmer Settings\">\n"
                                                     "<Vector3 id=\"Spaghetti Center\" x=\"0\" y=\"1\" z=\"0\"/>\n"
                                                     "<Float id=\"Desired Grab Time\" val=\"0\"/></Section>\n",
                                                     "<Float id=\"Gesture Start Force\" val=\"2\"/>\n"),
    };
    // Numbers follow the array order, from action0.bin on, so a seed inserted in the middle shifts
    // the names of all later files.
    int index = 0;
    // Data and size are passed separately because the crossbow seed starts with a zero byte, which
    // would end a C string at once. The first failed write stops the loop; files already written
    // stay in the folder.
    for (const std::string& seed : seeds)
        if (!WriteSeedFile(std::string(folder) + "/action" + std::to_string(index++) + ".bin", seed.data(), seed.size()))
            return 1;
    return 0;
}
