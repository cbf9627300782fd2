// The window words every reason of the engine and the player in Chinese, from the facts
// the failure keeps, and loses none of them.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <cerrno>
#include <cstring>

#include "CueFile.h"
#include "FileErrorText.h"
#include "Mp3Error.h"
#include "ReasonText.h"
#include "ReasonTexts.h"
#include "SaveResult.h"

namespace {

const std::string Path = "/music/歌曲.mp3";
const QString Name = QString::fromUtf8("/music/歌曲.mp3");

// The engine's English would show as lower-case words beyond the file's and folder's names
// (the format's names, MP3 and MPEG, stay as they are).
bool HasEnglishWords(QString text)
{
    text.remove(Name);
    text.remove(QStringLiteral("/music"));
    return text.contains(QRegularExpression(QStringLiteral("[a-z]{3,}")));
}

} // namespace

TEST(ReasonText, EveryEngineFailureIsWordedInChineseWithItsFileAndWhy)
{
    struct TCase {
        EMp3Error Error;
        const char* Expected;
    };
    const TCase cases[] = {
        {FileError(TMp3Failure::OpenFile, Path, ENOENT), "无法打开文件“/music/歌曲.mp3”：没有那个文件或目录"},
        {FileError(TMp3Failure::OpenFile, Path, EACCES), "无法打开文件“/music/歌曲.mp3”：权限不够"},
        {FileError(TMp3Failure::NotRegularFile, Path, "Not a regular file"), "无法打开“/music/歌曲.mp3”：它不是普通文件"},
        {FileError(TMp3Failure::ReadFile, Path, EIO), "无法读取文件“/music/歌曲.mp3”：输入/输出错误"},
        {FileError(TMp3Failure::WriteFile, Path, ENOSPC), "无法写入文件“/music/歌曲.mp3”：设备上没有空间"},
        {EMp3Error(TMp3Failure::NotAnMp3, "English", Path), "“/music/歌曲.mp3”不是有效的MP3文件（找不到MPEG音频帧）"},
        {EMp3Error(TMp3Failure::NoAudio, "English", Path), "“/music/歌曲.mp3”没有音频：它只有编码器的信息帧"},
        {EMp3Error(TMp3Failure::SourceShrank, "English"), "源文件在剪切时变短了，未保存任何文件"},
        {EMp3Error(TMp3Failure::NoFileOpen, "English"), "播放器没有打开文件"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Error.what());
        EXPECT_EQ(ReasonText(c.Error), QString::fromUtf8(c.Expected));
    }
}

// A library's own words (the decoder's, the sound library's) follow the window's, as they are.
TEST(ReasonText, ALibrarysWordsAreKeptAfterTheWindowsOwn)
{
    EXPECT_EQ(ReasonText(EMp3Error(TMp3Failure::SoundDevice, "Cannot open the audio device. x", {}, 0, "No such device")),
              QString::fromUtf8("无法打开音频设备：No such device"));
    EXPECT_EQ(ReasonText(EMp3Error(TMp3Failure::SoundSystem, "Cannot start the sound system. x", {}, 0, "dlopen failed")),
              QString::fromUtf8("无法启动声音系统：dlopen failed"));
    EXPECT_EQ(ReasonText(FileError(TMp3Failure::DecodeFile, Path, "bad frame")),
              QString::fromUtf8("无法解码文件“/music/歌曲.mp3”：bad frame"));
    // A failure with nothing to go on keeps its own text after the window's word for it.
    EXPECT_EQ(ReasonText(EMp3Error("something odd")), QString::fromUtf8("意外错误：something odd"));
    EXPECT_EQ(UnexpectedReasonText({}), QString::fromUtf8("意外错误"));
}

TEST(ReasonText, EveryRefusalOfASaveIsWordedInChinese)
{
    const TSaveRefusal all[] = {
        TSaveRefusal::NoValidFile,   TSaveRefusal::NoAudio,           TSaveRefusal::SourceGone,
        TSaveRefusal::SourceChanged, TSaveRefusal::SourceChangedWhileSaving, TSaveRefusal::OutputIsSource,
        TSaveRefusal::OutputIsFolder, TSaveRefusal::OutputNotRegularFile, TSaveRefusal::OutputNotWritable,
        TSaveRefusal::FolderMissing, TSaveRefusal::FolderNotWritable,
    };
    for (TSaveRefusal why : all) {
        const TSaveResult refused = TSaveResult::Refused(why, Path, EACCES, "/music");
        SCOPED_TRACE(refused.Reason);
        const QString text = ReasonText(refused);
        EXPECT_TRUE(text.contains(Name)) << text.toStdString();
        EXPECT_FALSE(HasEnglishWords(text)) << text.toStdString();
    }
    EXPECT_EQ(ReasonText(TSaveResult::Refused(TSaveRefusal::OutputNotWritable, Path, EROFS)),
              QString::fromUtf8("无法创建“/music/歌曲.mp3”：只读文件系统"));
    EXPECT_EQ(ReasonText(TSaveResult::Refused(TSaveRefusal::FolderMissing, Path, 0, "/music")),
              QString::fromUtf8("无法创建“/music/歌曲.mp3”：文件夹“/music”不存在"));
    EXPECT_EQ(ReasonText(TSaveResult::Refused(TSaveRefusal::NoValidFile, {})), QString::fromUtf8("尚未打开MP3文件"));
    EXPECT_TRUE(ReasonText(TSaveResult{}).isEmpty());
}

// An error number without a Chinese wording keeps the system's reason rather than none.
TEST(ReasonText, AnErrorNumberWithoutChineseWordsKeepsTheSystems)
{
    EXPECT_EQ(SystemErrorText(EXDEV), QString::fromLocal8Bit(std::strerror(EXDEV)));
    EXPECT_FALSE(SystemErrorText(EXDEV).isEmpty());
}

// A cue sheet's faults are worded in Chinese with their line and sheet, from the facts the
// engine keeps; the times stay the sheet's own.
TEST(ReasonText, CueSheetFaultsAreWordedInChineseWithTheirLine)
{
    struct TCase {
        const char* Sheet;
        const char* Expected;
    };
    const TCase cases[] = {
        {"TRACK 01 AUDIO\n  INDEX 01 00:xx:00\n", "第2行：INDEX 需要 分:秒:帧 形式的时间（帧 0-74，秒 0-59）"},
        {"TRACK 01 AUDIO\n  INDEX 01 00:01:00\nTRACK 02 AUDIO\n  INDEX 01 00:00:50\n",
         "第4行：INDEX 01 00:00:50 不在前一轨（00:01:00）之后"},
        {"REM only\n", "第1行：文件里没有 TRACK"},
        {"TRACK 01 AUDIO\n  BOGUS x\n", "第2行：不认识的命令“BOGUS”"},
        {"TITLE \"open\n", "第1行：引号没有结束"},
        // Control characters of the sheet shown escaped, never as they are.
        {"X\x1b]0;pwned\a\x1b[2J \"a\"\n", "第1行：不认识的命令“X\\x1b]0;pwned\\x07\\x1b[2J”"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sheet);
        const TCueParse parse = ParseCueSheet(c.Sheet);
        ASSERT_FALSE(parse.Sheet);
        EXPECT_EQ(ReasonText(parse.Fault), QString::fromUtf8(c.Expected));
    }

    // The pieces' own faults, and the sheet's file before them.
    const TCueParse late = ParseCueSheet("TRACK 01 AUDIO\n  INDEX 01 00:00:00\nTRACK 02 AUDIO\n  INDEX 01 02:00:00\n");
    ASSERT_TRUE(late.Sheet);
    TCueFault past = CuePieces(*late.Sheet, 60000, "x.mp3").Fault;
    past.Path = "/music/歌曲.CUE";
    EXPECT_EQ(ReasonText(past), QString::fromUtf8("CUE文件“/music/歌曲.CUE”：第4行：INDEX 01 02:00:00 超出了文件的结尾"));

    // Every kind has words of its own, in Chinese.
    for (int kind = static_cast<int>(TCueFaultKind::UnclosedQuote); kind <= static_cast<int>(TCueFaultKind::TooLarge);
         ++kind) {
        TCueFault fault;
        fault.Kind = static_cast<TCueFaultKind>(kind);
        fault.Line = 7;
        fault.Word = "TITLE";
        fault.Path = Path;
        fault.SystemError = ENOENT;
        const QString text = ReasonText(fault);
        SCOPED_TRACE(CueFaultText(fault));
        EXPECT_TRUE(text.contains(Name)) << text.toStdString();
        EXPECT_FALSE(HasEnglishWords(text)) << text.toStdString();
        EXPECT_GT(text.size(), Name.size() + 8) << text.toStdString();
    }
}
