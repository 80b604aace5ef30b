#pragma once
#include <chrono>
#include <filesystem>
#include <string>

// Where a desktop keeps the player's pictures: the XDG pictures folder named in
// user-dirs.dirs, else ~/Pictures, else the game's own data folder.
std::filesystem::path PicturesFolder();

// A new file name in `folder` for a picture taken at `when`: munchlane-YYYYMMDD-HHMMSS.png,
// with -2, -3... when that name is taken.
std::filesystem::path NewPictureFile(const std::filesystem::path& folder, std::chrono::system_clock::time_point when);
