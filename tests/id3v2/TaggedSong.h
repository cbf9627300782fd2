#pragma once
#include <functional>
#include <memory>
#include <string>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>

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
