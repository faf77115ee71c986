/*
 * Holds the credits table and two cast files as text, so the sample data and the seed programs get
 * identical content. The functions take no input and touch no files; the caller chooses where the
 * text goes. Only the end screen's four character placements are computed, the rest is literal.
 */
#include "tools/sampledata/CastTexts.h"

// The two rows match by column, so the third headline, "Studio", belongs to the third body, "Halle
// 7". An entry has to be added to both rows at the same position. One headline is split after its
// umlaut because the "f" that follows would be read as part of the hex escape.
std::string CreditsTable()
{
    // Ten entries: headlines in row 0, bodies in row 1, UTF-8 with umlauts, CR LF line ends.
    return "Regie;Moderation;Studio;Kamera;Licht;Ton;Maske;Kost\xC3\xBCme;Redaktion;Gesch\xC3\xA4" "ftsf\xC3\xBChrung\r\n"
           "Jana B\xC3\xB6hm;Marvik;Halle 7;Tom Kr\xC3\xA4mer;Lea Wei\xC3\x9F;Ole Sch\xC3\xBCtz;Mia Roth;Ida K\xC3\xB6nig;"
           "Paul Vogt;Eva M\xC3\xBCller\r\n";
}

std::string GameEndInfoXml()
{
    // Seven sections are opened here and stay open while the fields are appended; the closing tags
    // at the end of the function must match them.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
                      "<Section id=\"Cast_0\"><T id=\"Name\" val=\"GameEndInfo\"/><I id=\"CastType\" val=\"0\"/>\n"
                      "<Section id=\"Cast\"><Section id=\"GameEndInfo\">\n"
                      "<Section id=\"Member_0\"><T id=\"Name\" val=\"GameEndInfo\"/><T id=\"Type\" val=\"GameEndInfo\"/>\n"
                      "<I id=\"MemberType\" val=\"0\"/><Section id=\"Object\">\n";
    // Places the characters on a diagonal: x is -1 - c and z is c, so character 1 stands at (-2,
    // 0, 1) and character 4 at (-5, 0, 4). The numbers are part of the field ids and start at 1.
    for (int c = 1; c <= 4; ++c)
    {
        const std::string n = std::to_string(c);
        xml += "<V3 id=\"Character " + n + " Position\" x=\"" + std::to_string(-1 - c) + "\" y=\"0\" z=\"" +
               std::to_string(c) + "\"/>\n";
        // w 0.966 and y 0.259 are the cosine and sine of 15 degrees, a turn of 30 degrees about y.
        // The Tamo placement below negates y and so turns the other way.
        xml += "<Q id=\"Character " + n + " Rotation\" w=\"0.966\" x=\"0\" y=\"0.259\" z=\"0\"/>\n";
    }
    xml += "<V3 id=\"Host Character Position\" x=\"0\" y=\"0\" z=\"-2\"/>\n"
           "<Q id=\"Host Character Rotation\" w=\"1\" x=\"0\" y=\"0\" z=\"0\"/>\n"
           "<V3 id=\"Tamo Character Position\" x=\"3\" y=\"0\" z=\"1\"/>\n"
           "<Q id=\"Tamo Character Rotation\" w=\"0.966\" x=\"0\" y=\"-0.259\" z=\"0\"/>\n"
           "<V3 id=\"Suitcase0 Position\" x=\"-1\" y=\"0\" z=\"2\"/>\n"
           "<Q id=\"Suitcase0 Rotation\" w=\"1\" x=\"0\" y=\"0\" z=\"0\"/>\n"
           "<V3 id=\"Suitcase1 Position\" x=\"1\" y=\"0\" z=\"2\"/>\n"
           "<Q id=\"Suitcase1 Rotation\" w=\"1\" x=\"0\" y=\"0\" z=\"0\"/>\n"
           "<Section id=\"Logo settings\"><F id=\"Scale logos\" val=\"1\"/><F id=\"Frame logo X\" val=\"5\"/>"
           "<F id=\"Frame logo Y\" val=\"5\"/></Section>\n"
           "<Section id=\"Credits settings\"><F id=\"Feed time step\" val=\"3\"/></Section>\n"
           "<Section id=\"Camera settings\"><S id=\"Camera animation\" val=\"[CP]/Cameras/Intro_Cam_Game_01.gr2\"/></Section>\n"
           "<F id=\"ScrollTime\" val=\"9.0\"/>\n"
           "<S id=\"Light Setup\" val=\"Finale\"/>\n"
           "</Section></Section>\n</Section></Section></Section>\n</Section></Section></Root>\n";
    return xml;
}

// The right side mirrors the left by the sign of x. From character 1 at 2 from the middle, each
// next one stands 0.8 further out and 0.4 further along z, ending at 4.4 and 1.2.
std::string IntroScreenInfoXml()
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="IntroScreenInfo"/><I id="CastType" val="0"/>
<Section id="Cast"><Section id="IntroScreenInfo">
<Section id="Member_0"><T id="Name" val="IntroScreenInfo"/><T id="Type" val="IntroScreenInfo"/>
<I id="MemberType" val="0"/><Section id="Object">
<V3 id="Character 1 Position left" x="-2" y="0" z="0"/>
<V3 id="Character 2 Position left" x="-2.8" y="0" z="0.4"/>
<V3 id="Character 3 Position left" x="-3.6" y="0" z="0.8"/>
<V3 id="Character 4 Position left" x="-4.4" y="0" z="1.2"/>
<V3 id="Character 1 Position right" x="2" y="0" z="0"/>
<V3 id="Character 2 Position right" x="2.8" y="0" z="0.4"/>
<V3 id="Character 3 Position right" x="3.6" y="0" z="0.8"/>
<V3 id="Character 4 Position right" x="4.4" y="0" z="1.2"/>
<V3 id="Host Character Position" x="0" y="0" z="-1"/>
<S id="LightSetup" val="LightingIntro"/>
</Section></Section>
</Section></Section></Section>
</Section></Section></Root>
)";
}
