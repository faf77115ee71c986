#pragma once

#include <string>
#include <string_view>

// The folder in which the build generated the sample data (the files the game reads), followed by the
// relative path given, so that tests can read what the game reads.
//
//   FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc/").c_str());
std::string SampleDataPath(std::string_view relative = {});
