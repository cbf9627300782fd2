/*
 * Builds the fixed Chinese texts of the editor window, its play-start dialog and its About box,
 * along with the font names and the design titles that stay in English. Each builder fills a fresh
 * struct and returns it by value on every call. The close hint and the OK caption each come from
 * one helper, so every window shows the same words. Version text joins its neighbouring string
 * literal at compile time.
 */
#include "BuiltInTexts.h"

#include "TessaryVersion.h"
#include "Utf8Text.h"

namespace {

// Texts that more than one window shows.
QString CloseHint() { return U("关闭"); }
// The ampersand marks O as the button's mnemonic key in Qt.
QString OkCaption() { return U("确定(&O)"); }
}

TMessageTable BuiltInMessages()
{
    TMessageTable m;
    m.Ms_Opening = U("正在打开......");
    m.Ms_Waiting = U("请稍等......");
    m.Ms_Error = U("错误");
    m.Ms_Mono = U("单声道");
    m.Ms_Stereo = U("立体声");
    m.Ms_Info = U("信息");
    m.Ms_NotMP3 = U("不是MP3文件");
    m.Ms_NotSaveName = U("请使用其他文件名，不能保存为：\r\n");
    m.Ms_NotSave = U("不能保存MP3文件");
    m.Ms_NotSaveSettings = U("不能写入设置文件：\r\n");
    // QString::arg fills %1 and %2 in that order.
    m.Ms_Saved = U("已保存：%1，长度 %2");
    m.Ms_PreviewEnded = U("试听结束");
    m.Ms_OpenCancelled = U("已取消打开：%1");
    m.Ms_SaveCancelled = U("已取消保存，没有写入任何文件");
    return m;
}

TEditorTexts BuiltInEditorTexts()
{
    TEditorTexts t;
    // TESSARY_VERSION is used here as a string literal, so " " and the version join into one
    // literal before QStringLiteral wraps it.
    t.ProductTitle = ApplicationTitle() + QStringLiteral(" " TESSARY_VERSION);
    t.MinimiseHint = U("最小化");
    t.CloseHint = CloseHint();
    t.PlayCaption = U("播 放");
    t.StopCaption = U("停 止");
    t.PlayHint = U("试听，先选择起点（%1：只试听选段）");
    t.StartCaption = U("起始点");
    t.EndCaption = U("结束点");
    t.ZeroTime = U("000:00:00.000");
    t.StandardTab = U("常规");
    t.FileSizeCaption = U("文件大小:");
    t.EncodingCaption = U("编码:");
    t.ChannelCaption = U("声道:");
    t.SampleRateCaption = U("频率:");
    t.BitrateCaption = U("码率:");
    t.LengthCaption = U("播放时长:");
    t.IncludeCaption = U("包含");
    t.TitleCaption = U("标题:");
    t.ArtistCaption = U("艺术家:");
    t.AlbumCaption = U("专辑:");
    t.GenreCaption = U("流派:");
    t.TrackCaption = U("音轨:");
    t.YearCaption = U("年代:");
    t.CommentCaption = U("备注:");
    t.ShortenedInID3v1 = U("ID3v1 标签将截短：%1（ID3v2 标签保留全文）");
    t.FieldNameSeparator = U("、");
    t.StartMarkerHint = U("用鼠标拖动设定起始点");
    t.EndMarkerHint = U("用鼠标拖动设定结束点");
    t.Instructions = U("点击“打开”选择MP3文件，拖动①和②设定起止点，然后点击“保存”新MP3文件。");
    t.OpenButton = U("打开");
    t.SaveButton = U("保存");
    t.AboutButton = U("关于");
    t.SelectionLengthCaption = U("选段长度:");
    t.OpenName = U("打开MP3文件");
    t.SaveName = U("保存选段");
    t.AboutName = U("关于");
    t.PositionName = U("播放位置");
    t.StartMarkerName = U("起始标志");
    t.EndMarkerName = U("结束标志");
    t.WaveformName = U("波形");
    t.PagesName = U("文件信息");
    t.StatusName = U("状态");
    return t;
}

TPlayStartTexts BuiltInPlayStartTexts()
{
    TPlayStartTexts t;
    t.Name = U("选择试听起点");
    t.FromStart = U("从起始标志开始播放");
    t.FromEnd = U("从结束标志开始播放");
    t.FromCurrent = U("从当前位置开始播放");
    t.Ok = OkCaption();
    t.Cancel = U("取消(&C)");
    t.CloseHint = CloseHint();
    return t;
}

TAboutTexts BuiltInAboutTexts()
{
    TAboutTexts t;
    // A Chinese prefix followed by the untranslated product name.
    t.Name = U("关于 ") + ApplicationTitle();
    t.ProductName = ApplicationTitle();
    // Here the version literal joins the Chinese literal before U converts the whole.
    t.Edition = U("免费版 " TESSARY_VERSION);
    t.Homepage = QStringLiteral("https://tessary.example.org");
    // The captions copy the addresses set just above, so Homepage and Email must be assigned
    // before them.
    t.HomepageCaption = QStringLiteral("Homepage: ") + t.Homepage;
    t.Email = QStringLiteral("tessary@example.org");
    t.EmailCaption = QStringLiteral("Email: ") + t.Email;
    t.Notice = QStringLiteral("Tessary is free software; it cuts without re-encoding.");
    t.Ok = OkCaption();
    t.CloseHint = CloseHint();
    return t;
}

QString BuiltInFontFamily() { return U("宋体"); }

QStringList BuiltInFontStandIns()
{
    return {QStringLiteral("SimSun"), QStringLiteral("NSimSun"), QStringLiteral("WenQuanYi Zen Hei"),
            QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")};
}

// These stay in English whatever the built-in texts are, and ApplicationTitle also feeds the
// product title and the About names above.
QString ApplicationTitle() { return QStringLiteral("Tessary"); }
QString Id3TabCaption() { return QStringLiteral("ID3Tags V1"); }
QString OpenDialogTitle() { return QStringLiteral("Open MP3 file"); }
QString SaveDialogTitle() { return QStringLiteral("Save Mp3 file"); }
QString Mp3DialogFilter() { return QStringLiteral("MP3(*.mp3)"); }
