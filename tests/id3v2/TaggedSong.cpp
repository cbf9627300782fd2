#include "TaggedSong.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <taglib/id3v2framefactory.h>
#include <taglib/unknownframe.h>

namespace {

void PutSyncSafe(std::string& bytes, std::size_t at, std::size_t size)
{
    for (int i = 3; i >= 0; --i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(size & 0x7F);
        size >>= 7;
    }
}

std::size_t SyncSafe(const std::string& bytes, std::size_t at)
{
    std::size_t size = 0;
    for (std::size_t i = 0; i < 4; ++i)
        size = size * 128 + (static_cast<unsigned char>(bytes[at + i]) & 0x7F);
    return size;
}

} // namespace

std::string SongBytes()
{
    std::ifstream in(std::string(TESSARY_FIXTURES) + "/cbr128_stereo_44k_notag.mp3", std::ios::binary);
    if (!in)
        throw std::runtime_error("fixture missing");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string TagWithTagLib(const std::string& song, TagLib::ID3v2::Version version,
                          const std::function<void(TagLib::ID3v2::Tag&)>& fill)
{
    TagLib::ByteVectorStream stream(TagLib::ByteVector(song.data(), static_cast<unsigned int>(song.size())));
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    fill(*file.ID3v2Tag(true));
    file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version);
    const TagLib::ByteVector* data = stream.data();
    return std::string(data->data(), data->size());
}

std::string WithFooter(const std::string& tagged)
{
    const std::size_t tagEnd = 10 + SyncSafe(tagged, 6);
    std::size_t pos = 10;
    while (pos + 10 <= tagEnd && tagged[pos] != '\0')
        pos += 10 + SyncSafe(tagged, pos + 4);
    std::string header = tagged.substr(0, 10);
    header[5] = static_cast<char>(header[5] | 0x10);
    PutSyncSafe(header, 6, pos - 10);
    std::string footer = header;
    footer.replace(0, 3, "3DI");
    return header + tagged.substr(10, pos - 10) + footer + tagged.substr(tagEnd);
}

TagLib::ID3v2::Frame* UnknownFrame(const std::string& id, const std::string& payload)
{
    std::string bytes = id + std::string(6, '\0') + payload;
    PutSyncSafe(bytes, 4, payload.size());
    return new TagLib::ID3v2::UnknownFrame(TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size())));
}

TReadBack::TReadBack(const std::string& file)
    : FData(file.data(), static_cast<unsigned int>(file.size()))
    , FStream(FData)
    , FFile(&FStream, TagLib::ID3v2::FrameFactory::instance(), false)
{
}

std::string TReadBack::Text(const char* id)
{
    TagLib::ID3v2::Tag* tag = Tag();
    if (!tag || tag->frameList(id).isEmpty())
        return {};
    return tag->frameList(id).front()->toString().to8Bit(true);
}

TagLib::String U(const std::string& utf8)
{
    return TagLib::String(utf8, TagLib::String::UTF8);
}
