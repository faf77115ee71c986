#pragma once

#include <string>

// The file a path of the engine's form names, as it lies on disk: the file system's shortcuts replaced,
// then translated as every file call translates it (forward slashes, the disk's spelling of each name
// that exists; a name that is not there keeps its spelling). The file system installs it as the namer
// of the problem lines on standard error (foundation/diagnostics/DataProblemPaths.h) when it is made.
//   NameFileOnDisk("[PP]\\Common\\Text\\german.csv") == "DvdPc/Common/Text/german.csv"
std::string NameFileOnDisk(const std::string& path);
