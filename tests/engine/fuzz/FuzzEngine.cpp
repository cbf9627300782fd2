// libFuzzer target: analysis and cut of arbitrary bytes must neither crash, hang nor
// read out of bounds. The first four input bytes choose the cut's start and end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "FrameCensus.h"
#include "TagText.h"
#include "TimeText.h"
#include "WrenMp3.h"

namespace {

class TSilentPlayer : public TMediaPlayer {
public:
    void SetFileName(const std::string&) override {}
    void Open() override {}
    std::int32_t Length() override { return 0; }
    void SetPosition(std::int32_t) override {}
    void SetEndPos(std::int32_t) override {}
    void Play() override {}
    TPlayerMode Mode() override { return TPlayerMode::Stopped; }
    std::int32_t Position() override { return 0; }
    void Close() override {}
};

const std::string& Folder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/tessary-fuzz-XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const std::int32_t start = (data[0] << 8 | data[1]) * 10;
    const std::int32_t end = start + (data[2] << 8 | data[3]) * 10;
    const std::string in = Folder() + "/in.mp3";
    const std::string out = Folder() + "/out.mp3";
    FILE* f = std::fopen(in.c_str(), "wb");
    std::fwrite(data + 4, 1, size - 4, f);
    std::fclose(f);

    TWrenMP3 engine(std::make_unique<TSilentPlayer>());
    engine.AnalyseFile(in);
    CountFrames(engine.DataInfo);
    std::int64_t bytes = 0, duration = 0;
    TID3v1Tag tag = engine.DataInfo.Tag;
    engine.SaveSegment(start, end, out, tag, bytes, duration);

    // The text helpers take whatever a tag field or a typed field holds.
    std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
    GbkToUtf8(text);
    Utf8ToGbk(text);
    CutToBytes(text, data[0] % 40);
    ReadTrackNumber(text);
    TimeTextToMs(NormalizeTimeText(text));
    return 0;
}
