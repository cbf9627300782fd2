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

// Start offsets of the frames of a clean CBR MPEG 1 layer 3 file at 44.1 kHz.
inline std::vector<std::size_t> FrameStarts(const std::vector<std::uint8_t>& bytes, int bitrate)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
        starts.push_back(at);
        at += 144 * bitrate / 44100 + ((bytes[at + 2] >> 1) & 1);
    }
    return starts;
}

// Two LAME encodings joined as `cat a.mp3 b.mp3` joins them: the second "Info" frame
// stands in the middle of the audio.
inline std::vector<std::uint8_t> JoinedLameFiles()
{
    auto bytes = ReadBytes(FixturePath("cbr128_stereo_44k_notag.mp3"));
    auto joined = bytes;
    joined.insert(joined.end(), bytes.begin(), bytes.end());
    return joined;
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
