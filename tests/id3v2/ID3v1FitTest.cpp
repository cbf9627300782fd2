/*
 * Checks which text fields ID3v1ShortenedFields names as not fitting an ID3v1 tag whole. Fifteen
 * Chinese characters fit a 30-byte title and sixteen do not, and text with no GBK form, or with an
 * emoji, is named. A 30-byte comment fits only without a track, a track of "3/12" or "300" is
 * named, and so is a year longer than four characters.
 */
#include <gtest/gtest.h>

#include "ID3v1Fit.h"

TEST(ID3v1Fit, NamesTheFieldsTheTagCannotHoldWhole)
{
    using F = TTagField;
    // Album "专辑" is two Chinese characters and always fits, so it appears in no expected list.
    auto texts = [](std::string title, std::string comment, std::string track, std::string year = "2026") {
        TTagValues t;
        t.Title = std::move(title);
        t.Artist = "Artist";
        t.Album = "专辑";
        t.Year = std::move(year);
        t.Comment = std::move(comment);
        t.Track = std::move(track);
        return t;
    };
    struct TCase {
        const char* Name;
        TTagValues Texts;
        std::vector<TTagField> Expected;
    };
    const TCase cases[] = {
        {"all fit", texts("Title", "c", "7"), {}},
        {"15 Chinese characters fill 30 bytes", texts("春眠不觉晓处处闻啼鸟夜来风雨声", "", ""), {}},
        {"16 do not", texts("春眠不觉晓处处闻啼鸟夜来风雨声花", "", ""), {F::Title}},
        {"no GBK form", texts("Ünïcødé Äß", "", ""), {F::Title}},
        {"emoji", texts("a🎵", "", ""), {F::Title}},
        {"30-byte comment", texts("t", std::string(30, 'c'), ""), {}},
        {"30-byte comment with a track", texts("t", std::string(30, 'c'), "7"), {F::Comment}},
        {"track with a total", texts("t", "", "3/12"), {F::Track}},
        {"track too large", texts("t", "", "300"), {F::Track}},
        {"long year", texts("t", "", "", "2024-05-06"), {F::Year}},
    };
    // Compared as whole vectors, so both which fields are named and their order must match.
    for (const auto& c : cases)
        EXPECT_EQ(ID3v1ShortenedFields(c.Texts), c.Expected) << c.Name;
    // Unset fields are empty; a genre, even one the list lacks, is no text field.
    TTagValues few;
    // Only Genre is set here, and the other fields are left unset.
    few.Genre = "华语流行";
    EXPECT_TRUE(ID3v1ShortenedFields(few).empty());
}
