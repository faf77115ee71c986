#pragma once

#include "audio/voice/VoiceOverId.h"
#include "audio/voice/VoiceOverVariant.h"
#include "foundation/text/String.h"

#include <array>
#include <cstdint>
#include <vector>

class CsvTable;

// The lines of the voice-over tables: for each description its variants, the further parts of
// multi-part lines, and the players' names and short names. A table is a CSV sheet of eight columns,
// below a header row:
//
//   0 description without "ID_" (or "NAME"), 1 line number, 2 mode ('x' host, 'y' not host),
//   3 file name without extension, 4 text, 5 speaker, 6 gender ('f', 'm'), 7 name ('x', 's', 'X', 'S')
//
// Rows of one description numbered alike form one line: the first is a variant, the others its parts
// (a line's link is where its parts start in the parts list). Rows numbered below 1 are single lines.
// "NAME" rows whose file name starts with the name prefix are the names, with the short-name prefix the
// short names, each list in file order. Missing cells read as empty.
//
//   VoiceOverTables tables;
//   tables.Load("[PP]/Common/MiniGames/Common/General.csv", "[PP]/Common/MiniGames/Common/VoiceOvers", false);
//   const VoiceOverDescription& lines = tables.GetDescription(VoiceOverId::ID_PWIN);
class VoiceOverTables
{
public:
    using Descriptions = std::array<VoiceOverDescription, VOICE_OVER_ID_COUNT>;

    static constexpr const char* DEFAULT_NAME_PREFIX = "GEN_NAME_";
    static constexpr const char* DEFAULT_SHORT_NAME_PREFIX = "GEN_SNAME_";

    // For the tables loaded afterwards.
    void SetNamePrefixes(const String& namePrefix, const String& shortNamePrefix);

    // Without merge the tables are replaced by the file's. With merge, each description the file gives
    // lines replaces the old one and the parts and names are appended. False, with the tables unchanged,
    // when the file cannot be loaded.
    bool Load(const String& tablePath, const String& folder, bool merge);
    void Clear();

    const VoiceOverDescription& GetDescription(VoiceOverId id) const;
    const std::vector<VoiceOverVariant>& GetParts() const { return m_parts; }
    const std::vector<VoiceOverVariant>& GetNames() const { return m_names; }
    const std::vector<VoiceOverVariant>& GetShortNames() const { return m_shortNames; }

private:
    class Reading;

    // Reads the file's descriptions into the given set; parts and names go to this object's lists.
    bool Read(const String& tablePath, const String& folder, Descriptions& descriptions);

    Descriptions m_descriptions;
    std::vector<VoiceOverVariant> m_parts;
    std::vector<VoiceOverVariant> m_names;
    std::vector<VoiceOverVariant> m_shortNames;
    String m_namePrefix = DEFAULT_NAME_PREFIX;
    String m_shortNamePrefix = DEFAULT_SHORT_NAME_PREFIX;
};
