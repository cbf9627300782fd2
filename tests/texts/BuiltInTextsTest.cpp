/*
 * Pins down the built-in Chinese texts: message texts are compared exactly, while captions and
 * accessible names are checked by shape, either a trailing ASCII colon or at least one CJK
 * character. It also checks that the build's version string reaches the editor and About titles.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BuiltInTexts.h"
#include "TessaryVersion.h"

// The message texts are shown verbatim to the user, so each is pinned down exactly.
TEST(BuiltInMessages, HoldTheTexts)
{
    const TMessageTable m = BuiltInMessages();
    // Each pair couples a table field with its expected text as a UTF-8 literal, which fromUtf8
    // decodes before the comparison.
    const std::pair<QString, const char*> cases[] = {
        {m.Ms_Opening, "正在打开......"}, {m.Ms_Waiting, "请稍等......"},
        {m.Ms_Error, "错误"},             {m.Ms_Mono, "单声道"},
        {m.Ms_Stereo, "立体声"},          {m.Ms_Info, "信息"},
        {m.Ms_NotMP3, "不是MP3文件"},     {m.Ms_NotSaveName, "请使用其他文件名，不能保存为：\r\n"},
        {m.Ms_NotSave, "不能保存MP3文件"},     {m.Ms_NotSaveSettings, "不能写入设置文件：\r\n"},
        {m.Ms_Saved, "已保存：%1，长度 %2"}, {m.Ms_PreviewEnded, "试听结束"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, QString::fromUtf8(expected));
}

TEST(BuiltInEditorTexts, CaptionsUseAsciiColonsAndSpacedButtonTexts)
{
    const TEditorTexts t = BuiltInEditorTexts();
    EXPECT_EQ(t.PlayCaption, QString::fromUtf8("播 放"));
    EXPECT_EQ(t.StopCaption, QString::fromUtf8("停 止"));
    // The check asks for an ASCII ':', so a full-width colon, which looks alike, fails here.
    for (const QString& caption : {t.FileSizeCaption, t.EncodingCaption, t.ChannelCaption, t.SampleRateCaption,
                                   t.BitrateCaption, t.LengthCaption, t.TitleCaption, t.ArtistCaption,
                                   t.AlbumCaption, t.GenreCaption, t.TrackCaption, t.YearCaption, t.CommentCaption})
        EXPECT_TRUE(caption.endsWith(QLatin1Char(':'))) << caption.toStdString();
}

// The build's version reaches every window that shows it.
TEST(BuiltInTexts, ShowTheBuildsVersion)
{
    // TESSARY_VERSION is joined to the preceding literal at compile time, so any change to the
    // version shows up here.
    EXPECT_EQ(BuiltInEditorTexts().ProductTitle, QStringLiteral("Tessary " TESSARY_VERSION));
    EXPECT_EQ(BuiltInAboutTexts().Edition, QStringLiteral("免费版 " TESSARY_VERSION));
    EXPECT_EQ(BuiltInAboutTexts().ProductName, ApplicationTitle());
}

TEST(BuiltInEditorTexts, AccessibleNamesAreChineseAndNotEmpty)
{
    const TEditorTexts t = BuiltInEditorTexts();
    for (const QString& name : {t.OpenName, t.SaveName, t.AboutName, t.PositionName, t.StartMarkerName,
                                t.EndMarkerName, t.WaveformName, t.PagesName, t.StatusName}) {
        SCOPED_TRACE(name.toStdString());
        // 0x4e00 starts the CJK Unified Ideographs block, so a name passes once any character is
        // at or above it. An empty or purely ASCII name fails.
        EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x4e00; }));
    }
    EXPECT_TRUE(t.SelectionLengthCaption.endsWith(QLatin1Char(':')));
}
