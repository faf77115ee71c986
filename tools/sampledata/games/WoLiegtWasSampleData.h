#pragma once

#include <string>

// The map quiz's generated region map "CodedMap.raw" (336,000 bytes) and its question table, for the
// fuzz seeds.
std::string WoLiegtWasSampleMap();
std::string WoLiegtWasQuestionsCsv();
