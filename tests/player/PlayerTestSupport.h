#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::string FixturePath(const std::string& name)
{
    return std::string(TESSARY_FIXTURES) + "/" + name;
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file in a fresh temporary folder, removed with the folder when the object goes.
class TScratchFile {
public:
    explicit TScratchFile(const std::vector<std::uint8_t>& bytes, const std::string& name = "file.mp3")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessary-player-XXXXXX").string();
        FFolder = mkdtemp(pattern.data());
        FPath = (FFolder / name).string();
        std::ofstream out(FPath, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~TScratchFile() { std::filesystem::remove_all(FFolder); }
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;

    const std::string& Path() const { return FPath; }

private:
    std::filesystem::path FFolder;
    std::string FPath;
};
