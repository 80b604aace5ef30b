#pragma once
#include <filesystem>
#include <string>

// A fresh folder under the system temp dir, removed with its contents at the end of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    static std::string Read(const std::string& file);
    static void Write(const std::string& file, const std::string& text);

private:
    std::filesystem::path path_;
};
