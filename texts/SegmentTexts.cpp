/*
 * Builds the segment page's captions, column names, dialog titles and status messages from
 * built-in Chinese UTF-8 literals. Placeholders are filled later by the page with QString::arg.
 */
#include "SegmentTexts.h"

#include "Utf8Text.h"

TSegmentTexts BuiltInSegmentTexts()
{
    // Every field is assigned, and each call returns a fresh copy.
    TSegmentTexts t;
    t.Tab = U("分段");
    t.StartColumn = U("开始");
    t.EndColumn = U("结束");
    t.LengthColumn = U("长度");
    t.TitleColumn = U("标题");
    t.Add = U("添加");
    t.Remove = U("删除");
    t.SaveAll = U("全部保存");
    t.SaveJoined = U("保存为一个文件");
    t.ReadSheet = U("读取CUE");
    t.WriteSheet = U("保存CUE");
    t.SplitAtSilences = U("按静音分段");
    t.ThresholdCaption = U("静音门限(dB):");
    t.MinLengthCaption = U("最短(毫秒):");
    t.NameCaption = U("文件名:");
    t.DefaultTemplate = U("都有标题时 %1，否则 %2");
    t.ListName = U("分段列表");
    t.ChooseFolderTitle = U("选择保存分段的文件夹");
    t.SheetFilter = U("CUE(*.cue)");
    t.ReadSheetTitle = U("读取CUE文件");
    t.WriteSheetTitle = U("保存CUE文件");
    t.Scanning = U("正在查找静音......");
    t.SavedAll = U("已保存 %1 个文件到：%2");
    t.SaveAllCancelled = U("已取消保存，已写完的 %1 个文件保留");
    t.SavedJoined = U("已保存为一个文件：%1，长度 %2");
    t.SheetWritten = U("已保存CUE文件：%1");
    t.SilencesFound = U("按静音分为 %1 段");
    t.NoSegments = U("分段列表是空的");
    t.NotSheet = U("不能使用CUE文件");
    t.BadTemplate = U("文件名模板有误：");
    t.TargetExists = U("以下文件已存在，没有保存：\r\n");
    // For a source named song, %1 gives the suggested name song_合并.mp3.
    t.JoinedName = U("%1_合并.mp3");
    t.SilenceFailed = U("不能查找静音");
    return t;
}
