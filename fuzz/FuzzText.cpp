// The text helpers behind the tag fields and the command line: GBK conversion, byte
// cutting, track numbers, time arguments and JSON strings.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "Json.h"
#include "TagText.h"
#include "TimeArg.h"
#include "TimeText.h"

namespace {

bool ValidUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);

    std::string utf8 = GbkToUtf8(text);
    FUZZ_CHECK(ValidUtf8(JsonString(utf8)));
    FUZZ_CHECK(ValidUtf8(JsonString(text)));

    std::string gbk = Utf8ToGbk(text);
    for (std::size_t n : {0, 1, 4, 28, 29, 30}) {
        std::string cut = CutToBytes(gbk, n);
        FUZZ_CHECK(cut.size() <= n && gbk.compare(0, cut.size(), cut) == 0);
    }

    int track = ReadTrackNumber(text);
    FUZZ_CHECK(track >= 0 && track <= 255);

    char field[30] = {};
    std::memcpy(field, data, std::min<std::size_t>(size, sizeof field));
    TagFieldText(field, sizeof field);

    // Whatever a time field may hold when text is pasted into it; a sign may make the
    // time negative, which the field's clamping takes care of.
    TimeTextToMs(NormalizeTimeText(text));

    if (auto ms = ParseTimeArg(text))
        FUZZ_CHECK(*ms >= 0 && *ms <= INT32_MAX);
    return 0;
}
