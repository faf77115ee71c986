#pragma once

#include <string>

// How the problem lines that LogDataProblem writes on standard error (Log.h) name files. The engine's
// paths are written with folder shortcuts ("[PP]/Common/Text/german.csv") and "\" separators, which a
// player cannot paste into a shell; each word of such a line that is a path of that form (it starts
// with a shortcut "[...]" or holds a "\") is handed to the installed namer, and the line shows what
// the namer gives: the file as it lies on disk. The file system installs its namer when it is made;
// with none installed the lines show the paths as the engine wrote them. The log's own messages (the
// sink, and --log) keep the engine's form.
using DataProblemPathNamer = std::string (*)(const std::string& path);
void SetDataProblemPathNamer(DataProblemPathNamer namer);
