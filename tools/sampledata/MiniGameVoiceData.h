#pragma once

#include "tools/voicetable/VoiceTableWriter.h"

#include <string>
#include <utility>
#include <vector>

class SampleFolder;

// A minigame's own voice-over lines in the sample data: one table row per description (the id without
// "ID_" and the moderator's text), each with a silent recording named by the prefix and the lower-case
// description ("knoepfchen_start"), and silent sound effects.
//
//   const auto rows = MiniGameVoiceRows({{"START", "Los!"}}, "knoepfchen_");
//   WriteMiniGameVoiceOvers(folder, "DvdPc/Common/MiniGames/X/VoiceOvers/", "X.csv", rows);
std::vector<VoiceTableWriter::Row> MiniGameVoiceRows(const std::vector<std::pair<std::string, std::string>>& lines,
                                                     const std::string& filePrefix);
// The table and one 0.6-s silent recording per row into the folder.
bool WriteMiniGameVoiceOvers(const SampleFolder& folder, const std::string& voiceFolder, const std::string& table,
                             const std::vector<VoiceTableWriter::Row>& rows);
// A 0.2-s silent effect per name, "<folder><name>.wav".
bool WriteSilentSounds(const SampleFolder& folder, const std::string& soundFolder, const std::vector<std::string>& names);
