/*
 * Moves the ID3v1 record between its 128 file bytes and the packed TID3v1Tag, and maps genre names
 * to numbers. The struct's first 127 bytes match the file, but its Track and Genre sit one byte
 * later than the file's, so the text block is copied whole and track and genre are placed by hand.
 */
#include "ID3v1Tag.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "ID3v1Io.h"
#include "SafeOutput.h"

// Indexed by the genre byte at file offset 127; TagValuesOf shows any number at or past
// Mp3GenreCount as no genre.
const std::array<const char*, Mp3GenreCount> Mp3Genres = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz",
    "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno",
    "Industrial", "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno",
    "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical",
    "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "AlternRock",
    "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock",
    "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance",
    "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap",
    "Pop/Funk", "Jungle", "Native American", "Cabaret", "New Wave", "Psychadelic", "Rave",
    "Showtunes", "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro",
    "Musical", "Rock & Roll", "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing",
    "Fast Fusion", "Bebob", "Latin", "Revival", "Celtic", "Bluegrass", "Avantgarde",
    "Gothic Rock", "Progressive Rock", "Psychedelic Rock", "Symphonic Rock", "Slow Rock",
    "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera",
    "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire",
    "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad",
    "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock", "Drum Solo", "Acapella", "Euro-House",
    "Dance Hall", "Goa", "Drum & Bass", "Club-House", "Hardcore", "Terror", "Indie", "BritPop",
    "Negerpunk", "Polsk Punk", "Beat", "Christian Gangsta Rap", "Heavy Metal", "Black Metal",
    "Crossover", "Contemporary Christian", "Christian Rock", "Merengue", "Salsa",
    "Trash Metal", "Anime", "Jpop", "Synthpop",
};

bool HasTagHeader(const TID3v1Tag& tag)
{
    return std::memcmp(tag.Header, "TAG", 3) == 0;
}

namespace {
// 3 + 30 + 30 + 30 + 4 + 30 bytes; offsets 125 and 126 are the comment's last two bytes.
constexpr std::size_t TextBytes = 127; // Header to Comment, as in the file
constexpr std::size_t ZeroOffset = 125;
constexpr std::size_t TrackOffset = 126;
} // namespace

TID3v1Tag ReadID3v1Tag(const TID3v1Bytes& bytes)
{
    TID3v1Tag tag{};
    std::memcpy(&tag, bytes.data(), TextBytes);
    // A zero at 125 marks version 1.1, where comment bytes 28 and 29 hold the zero and the track,
    // so they are cleared from the text. A track byte of 0 still means no track.
    if (bytes[ZeroOffset] == 0) {
        tag.Comment[28] = 0;
        tag.Comment[29] = 0;
        tag.Track = bytes[TrackOffset];
    } else {
        tag.Track = 0;
    }
    tag.Genre = bytes[127];
    return tag;
}

TID3v1Bytes ID3v1TagBytes(const TID3v1Tag& tag)
{
    TID3v1Bytes bytes{};
    std::memcpy(bytes.data(), &tag, TextBytes);
    // Without a track, the comment keeps all 30 bytes; with one, its last two bytes are
    // overwritten.
    if (tag.Track > 0) {
        bytes[ZeroOffset] = 0;
        bytes[TrackOffset] = tag.Track;
    }
    bytes[127] = tag.Genre;
    return bytes;
}

void WriteID3v1Tag(TSafeOutput& output, const TID3v1Tag& tag)
{
    TID3v1Bytes bytes = ID3v1TagBytes(tag);
    output.Write(bytes.data(), bytes.size());
}

int GenreNumber(std::string_view name)
{
    const auto sameLetters = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    for (int i = 0; i < Mp3GenreCount; ++i) {
        const std::string_view genre = Mp3Genres[i];
        // Sizes are compared first so std::equal stays within name. No genre name is empty, so an
        // empty name gives -1.
        if (genre.size() == name.size() && std::equal(genre.begin(), genre.end(), name.begin(), sameLetters))
            return i;
    }
    return -1;
}
