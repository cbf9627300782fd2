/*
 * Builds the timeline's built-in Chinese messages: refusals of typed times, notices of restored
 * work, undo and redo lines, and the names of undoable changes. Callers fill the placeholders with
 * QString::arg.
 */
#include "TimelineTexts.h"

#include "Utf8Text.h"

TTimelineTexts BuiltInTimelineTexts()
{
    TTimelineTexts t;
    t.UnreadableTime = U("无法识别时间“%1”，已恢复原值。可以写 1:44、61500 或 000:01:01.500");
    t.StartAfterEnd = U("起始点不能晚于结束点 %1，已恢复原值");
    t.EndBeforeStart = U("结束点不能早于起始点 %1，已恢复原值");
    t.PastTheLength = U("时间超出文件长度 %1，已恢复原值");
    t.WorkRestored = U("已恢复上次的起始点 %1 和结束点 %2");
    t.WorkRestoredWithSegments = U("已恢复上次的起始点 %1、结束点 %2 和 %3 个片段");
    // Undone and Redone take one of the change names set below as %1.
    t.Undone = U("已撤销：%1");
    t.Redone = U("已重做：%1");
    t.MoveStartChange = U("移动起始点");
    t.MoveEndChange = U("移动结束点");
    t.MoveMarkersChange = U("移动起始点和结束点");
    t.SegmentListChange = U("修改片段列表");
    t.TagFieldChange = U("修改标签");
    t.ViewRange = U("显示 %1 至 %2（每像素 %3 毫秒）");
    t.WholeView = U("显示整个文件（%1）");
    return t;
}
