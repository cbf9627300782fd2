#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>

#include "ID3v1Tag.h"
#include "Id3v2Tag.h"
#include "TagText.h"

// The committed untagged song the tests put tags on.
std::string SongBytes();

// song with an ID3v2 tag that TagLib writes in the given version after fill adds frames.
std::string TagWithTagLib(const std::string& song, TagLib::ID3v2::Version version,
                          const std::function<void(TagLib::ID3v2::Tag&)>& fill);

// A version 2.4 tagged file with the tag's padding replaced by a footer (TagLib writes
// none itself).
std::string WithFooter(const std::string& tagged);

// A frame of a kind TagLib does not know, for a version 2.4 tag.
TagLib::ID3v2::Frame* UnknownFrame(const std::string& id, const std::string& payload);

// A file's tags as TagLib reads them back.
class TReadBack {
public:
    explicit TReadBack(const std::string& file);
    TagLib::ID3v2::Tag* Tag() { return FFile.ID3v2Tag(false); }
    // The first frame's text, "" when there is none.
    std::string Text(const char* id);

private:
    TagLib::ByteVector FData;
    TagLib::ByteVectorStream FStream;
    TagLib::MPEG::File FFile;
};

TagLib::String U(const std::string& utf8);

// 24 characters: more than a 30-byte ID3v1 field holds in GBK.
extern const std::string LongChineseTitle;
extern const std::string Lyrics;
// A cover picture: JPEG's start, then size bytes of every value.
std::string PictureBytes(std::size_t size = 4000);

// The song with a version 2.3 tag (UTF-16 texts, a long Chinese title), a version 2.4 tag
// (UTF-8 texts, two artists, a footer, a short frame last), or a version 2.2 tag built byte
// by byte (TagLib writes none). Each also carries a picture and the album artist; the 2.3
// and 2.4 ones lyrics, a replay gain, a described comment, an unknown frame and a length.
std::string V23Song(const std::string& picture = PictureBytes());
std::string V24FooterSong();
std::string V22Song();

// A tagged song with its tag unsynchronised: as a whole (2.2, 2.3) or frame by frame (2.4).
std::string Unsynchronised(const std::string& tagged);
// A tagged song with an extended header at its tag's start (a CRC in version 2.3).
std::string WithExtendedHeader(const std::string& tagged);
// A tagged song with the given frame's bytes before its tag's first frame.
std::string WithFrameFirst(const std::string& tagged, const std::string& frame);

// The one picture's bytes, or how many pictures there are instead.
std::string PictureOf(TReadBack& back);
// The tag before the song's audio.
std::string Cut(const std::vector<std::uint8_t>& tag);
// The tag's first four bytes: "ID3" and the version.
std::string Head(const std::vector<std::uint8_t>& tag);

// Fields as a user types them, and checks that a tag read back holds them.
extern const TTagValues TypedFields;
void ExpectTypedFields(TReadBack& back);
// How a cut of part of a song without chapters renders its tag: no chapters, the song's
// loudness values left out.
extern const TTagRendering PartOfTheSong;

// The frames of V23Song and V24FooterSong other than the edited fields are all there, as
// they were; the length frame is gone, and so is the replay gain when the audio changed.
void ExpectOtherFramesKept(TReadBack& back, const std::string& picture = PictureBytes(), bool audioChanged = false);

// The songs of every tag version, with the tag forms readers trip over: a footer,
// unsynchronisation, an extended header, a tag larger than a megabyte.
struct TTaggedSong {
    const char* Name;
    std::string Bytes;
    bool OtherFrames; // carries the frames ExpectOtherFramesKept looks for
    std::string Picture = PictureBytes();
};
std::vector<TTaggedSong> TaggedSongs();

// The tagged cut is the ID3v2 tag, the very bytes of the same cut without tags, the ID3v1
// tag; TagLib reads the tag back with the fields as typed and every other frame kept.
void ExpectTaggedCut(const TTaggedSong& song, const std::string& tagged, const std::string& bare,
                     const std::vector<std::uint8_t>& id3v2, const TID3v1Tag& id3v1, bool audioChanged = false);
