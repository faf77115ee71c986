#pragma once

#include <string>

// The one place where the engine's Windows-style paths become Linux paths. Every file and folder call
// of the services layer translates its paths here:
// - "\" becomes "/";
// - a drive prefix ("C:") is replaced by the folder mapped to that drive letter (any case), or by "/"
//   when no folder is mapped;
// - when the translated path does not exist as spelled, it is looked up component by component, each
//   component that is not found as spelled taking the first entry of its folder whose name differs
//   only in ASCII letter case. Components from the first one that matches nothing on stay as spelled,
//   so new files and folders keep the caller's spelling.

// Maps a drive letter to a folder; an empty folder removes the mapping.
void MapDriveToFolder(char driveLetter, const std::string& folder);

std::string TranslatePath(const char* path);
