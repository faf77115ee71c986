#pragma once

#include <string>
#include <string_view>

// The folder in which the build generated the sample data (the files the game reads), followed by the
// relative path given, so that tests can read what the game reads.
//
//   FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc/").c_str());
std::string SampleDataPath(std::string_view relative = {});

// The folder in which the build generated the tests' own data (the sample minigames' folders below
// "/MiniGames/", never part of the game's data), followed by the relative path given.
//
//   const std::string folder = TestDataPath("/MiniGames/SampleAction01MiniGame");
std::string TestDataPath(std::string_view relative = {});
