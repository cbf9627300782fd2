#include "Mp3Bytes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "FrameHeader.h"

TBytes HeaderBytes(const THeaderFields& s)
{
    return {0xFF, static_cast<std::uint8_t>(0xE0 | (s.VersionCode << 3) | ((4 - s.Layer) << 1) | 1),
            static_cast<std::uint8_t>((s.BitrateIndex << 4) | (s.RateIndex << 2) | (s.Padding << 1)),
            static_cast<std::uint8_t>(s.Mono ? 0xC0 : 0x00)};
}

TBytes Frame(const THeaderFields& fields, std::uint8_t fill)
{
    TBytes h = HeaderBytes(fields);
    TFrameHeader decoded = TFrameHeader::Decode(h.data());
    if (!decoded.Valid)
        throw std::logic_error("fixture frame with an invalid header");
    h.resize(static_cast<std::size_t>(decoded.FrameLength), fill);
    return h;
}

TBytes MarkerFrame(const THeaderFields& fields, const char* marker)
{
    TBytes f = Frame(fields, 0x00);
    std::size_t offset = 36;
    if (std::strcmp(marker, "VBRI") != 0) {
        bool mpeg1 = fields.VersionCode == 3;
        offset = 4 + (mpeg1 ? (fields.Mono ? 17 : 32) : (fields.Mono ? 9 : 17));
    }
    std::memcpy(f.data() + offset, marker, 4);
    return f;
}

TBytes Frames44k(int n)
{
    TBytes out;
    for (int i = 0; i < n; ++i) {
        TBytes f = Frame(Mpeg1Layer3(i % 3 == 0 ? 1 : 0), static_cast<std::uint8_t>(0x10 + i % 64));
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

TBytes ID3v2Tag(std::uint32_t bodySize)
{
    TBytes t = {'I', 'D', '3', 3, 0, 0,
                static_cast<std::uint8_t>((bodySize >> 21) & 0x7F),
                static_cast<std::uint8_t>((bodySize >> 14) & 0x7F),
                static_cast<std::uint8_t>((bodySize >> 7) & 0x7F),
                static_cast<std::uint8_t>(bodySize & 0x7F)};
    t.resize(10 + bodySize, 'x');
    return t;
}

TBytes ID3v1Bytes(const std::string& title, int track, int genre)
{
    TBytes t(128, 0);
    std::memcpy(t.data(), "TAG", 3);
    std::memcpy(t.data() + 3, title.data(), std::min<std::size_t>(title.size(), 30));
    if (track > 0)
        t[126] = static_cast<std::uint8_t>(track);
    t[127] = static_cast<std::uint8_t>(genre);
    return t;
}

TBytes APEFooter()
{
    TBytes f(32, 0);
    std::memcpy(f.data(), "APETAGEX", 8);
    f[8] = 0xD0;
    f[9] = 0x07; // version 2000
    f[12] = 32;  // tag size: the footer alone
    return f;
}

TBytes operator+(TBytes a, const TBytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::size_t OffsetOfFrame44k(int index)
{
    std::size_t pos = 0;
    for (int i = 0; i < index; ++i)
        pos += i % 3 == 0 ? 418 : 417;
    return pos;
}

TBytes Repeat(const TBytes& unit, int times)
{
    TBytes out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), unit.begin(), unit.end());
    return out;
}

TTempDir::TTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tessary-engine-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
}

TTempDir::~TTempDir()
{
    std::error_code ec;
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(FPath, ec);
}

std::string TTempDir::Write(const std::string& name, const TBytes& bytes) const
{
    std::string path = Path(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TBytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

TTestCutter::TTestCutter()
{
    Cutter = std::make_unique<TMp3Cutter>(std::make_unique<TFakePlayer>(Player));
}
