/*
 * Fills the cue-sheet fault table with its built-in Chinese messages and returns it by value.
 */
#include "CueFaultTexts.h"

#include "Utf8Text.h"

TCueFaultTexts BuiltInCueFaultTexts()
{
    TCueFaultTexts t;
    // AtLine and InSheet wrap another message: %2 takes a fault already formatted, so a line
    // number or a sheet name can be placed around it.
    t.AtLine = U("第%1行：%2");
    t.InSheet = U("CUE文件“%1”：%2");
    t.UnclosedQuote = U("引号没有结束");
    t.FileNeedsName = U("FILE 缺少文件名");
    t.TrackNeedsNumber = U("TRACK 需要不小于 1 的编号");
    t.CommandNeedsText = U("%1 缺少文字");
    t.IndexBeforeTrack = U("INDEX 出现在任何 TRACK 之前");
    t.IndexNeedsNumber = U("INDEX 需要 0 到 99 的编号");
    // The frame range 0-74 matches cue timing's 75 frames a second.
    t.IndexNeedsTime = U("INDEX 需要 分:秒:帧 形式的时间（帧 0-74，秒 0-59）");
    t.SecondIndex01 = U("第 %1 轨有两个 INDEX 01");
    t.UnknownCommand = U("不认识的命令“%1”");
    t.NoTrack = U("文件里没有 TRACK");
    t.NoIndex01 = U("第 %1 轨没有 INDEX 01");
    t.IndexNotAfter = U("INDEX 01 %1 不在前一轨（%2）之后");
    t.NoTrackOfFile = U("文件列出了多个音频文件，但没有“%1”的轨");
    t.IndexPastEnd = U("INDEX 01 %1 超出了文件的结尾");
    t.IndexLeavesEmpty = U("INDEX 01 %1 使第 %2 轨为空");
    t.TooLarge = U("文件太大，不是CUE文件");
    return t;
}
