/*
 * Keeps the window's key names in one table and builds from it the grouped key list, the key list
 * dialog's texts and the tooltips that name keys. BuiltInKeyList reads its names from
 * BuiltInKeyNames, so renaming a key there changes both the list and any tooltip built with those
 * names. The dialog borrows its OK and close captions from the About and editor texts, so the same
 * words appear in each window.
 */
#include "KeyListTexts.h"

#include "BuiltInTexts.h"
#include "Utf8Text.h"

TKeyNames BuiltInKeyNames()
{
    TKeyNames k;
    k.Open = QStringLiteral("Ctrl+O");
    k.Save = QStringLiteral("Ctrl+S");
    k.Quit = QStringLiteral("Ctrl+Q");
    k.KeyList = QStringLiteral("F1");
    k.Space = QStringLiteral("Space");
    k.Escape = QStringLiteral("Esc");
    k.StartToPosition = QStringLiteral("I");
    k.EndToPosition = QStringLiteral("O");
    k.PositionToStart = QStringLiteral("[");
    k.PositionToEnd = QStringLiteral("]");
    k.AddSegment = QStringLiteral("Ins");
    k.RemoveSelection = QStringLiteral("X");
    k.RemoveSegment = QStringLiteral("Del");
    k.EditTitle = QStringLiteral("F2");
    // "Return" is Qt's name for the main Enter key and "Enter" is the keypad's; both press the
    // focused button.
    k.Enter = QStringLiteral("Return");
    k.EnterKeypad = QStringLiteral("Enter");
    k.Undo = QStringLiteral("Ctrl+Z");
    // Redo and ZoomIn hold two keys each, so their key list line shows both side by side; single
    // keys are wrapped in braces where a one-item list is needed.
    k.Redo = {QStringLiteral("Ctrl+Y"), QStringLiteral("Ctrl+Shift+Z")};
    k.ZoomIn = {QStringLiteral("Ctrl++"), QStringLiteral("Ctrl+=")};
    k.ZoomOut = QStringLiteral("Ctrl+-");
    k.WholeFile = QStringLiteral("Ctrl+0");
    k.ZoomSelection = QStringLiteral("Ctrl+E");
    k.ZoomMarker = QStringLiteral("Ctrl+M");
    return k;
}

QList<TKeyListGroup> BuiltInKeyList()
{
    const TKeyNames k = BuiltInKeyNames();
    // The steps of a marker and of the thumb: alone, with Shift, with Ctrl, with both.
    auto arrows = [](const char* modifiers) {
        const QString with = QString::fromLatin1(modifiers);
        return QStringList{with + QStringLiteral("Left"), with + QStringLiteral("Right")};
    };
    // Each group is {title, entries} and each entry is {keys, action}; mouse gestures sit in the
    // keys column as plain text beside real keys.
    return {
        {U("文件"),
         {{{k.Open}, U("打开MP3文件")},
          {{k.Save}, U("把选段保存为新文件")},
          {{k.Quit}, U("关闭窗口")},
          {{U("拖放MP3文件")}, U("打开拖到窗口上的文件")}}},
        {U("起始点和结束点"),
         {{{k.StartToPosition}, U("起始点移到播放位置")},
          {{k.EndToPosition}, U("结束点移到播放位置")},
          {{k.PositionToStart}, U("播放位置跳到起始点")},
          {{k.PositionToEnd}, U("播放位置跳到结束点")},
          {{U("拖动①"), U("拖动②")}, U("用鼠标设定起始点、结束点")},
          {arrows(""), U("标志有焦点时：向前、向后移动一帧")},
          {arrows("Shift+"), U("标志有焦点时：移动 1 秒")},
          {arrows("Ctrl+"), U("标志有焦点时：移动 10 秒")},
          {arrows("Ctrl+Shift+"), U("标志有焦点时：移动 1 分钟")},
          {{k.Enter}, U("时间框中：采用输入的时间（离开时也采用）")},
          {{k.Escape}, U("时间框中：恢复原来的时间")}}},
        {U("播放位置"),
         {{arrows(""), U("滑块有焦点时：移动 1 毫秒")},
          {{QStringLiteral("PgDown"), QStringLiteral("PgUp")}, U("滑块有焦点时：移动 1 秒")},
          {arrows("Ctrl+"), U("滑块有焦点时：移动 10 秒")},
          {arrows("Ctrl+Shift+"), U("滑块有焦点时：移动 1 分钟")},
          {{QStringLiteral("Home"), QStringLiteral("End")}, U("滑块有焦点时：到文件开头、结尾")},
          {{U("单击"), U("拖动")}, U("在滑块上设定播放位置")}}},
        {U("试听"),
         {{{k.Space}, U("试听选段；试听时停止")},
          {{k.Escape}, U("停止试听；打开或保存时取消")}}},
        {U("缩放和滚动"),
         {{{U("Ctrl+滚轮")}, U("以鼠标处为中心放大、缩小")},
          {k.ZoomIn, U("放大")},
          {{k.ZoomOut}, U("缩小")},
          {{k.WholeFile}, U("显示整个文件")},
          {{k.ZoomSelection, U("双击波形")}, U("放大到选段")},
          {{k.ZoomMarker}, U("放大到有焦点的标志（每像素 1 毫秒）")},
          {{U("滚轮"), U("Shift+滚轮")}, U("放大后向前、向后滚动")}}},
        {U("分段列表"),
         {{{k.AddSegment}, U("把选段加入列表")},
          {{k.RemoveSelection}, U("从列表中去掉选段，保留其余部分")},
          {{k.RemoveSegment}, U("列表中：删除选中的分段")},
          {{k.EditTitle, U("双击")}, U("列表中：修改标题")},
          {{k.Enter, U("单击")}, U("列表中：标志移到该段（回车并修改标题）")},
          {{QStringLiteral("Up"), QStringLiteral("Down")}, U("列表中：到上一段、下一段")}}},
        {U("撤销"),
         {{{k.Undo}, U("撤销")},
          {k.Redo, U("重做")}}},
        {U("其他"),
         {{{k.KeyList}, U("显示本按键一览")},
          {{k.Enter, k.EnterKeypad, k.Space}, U("按下有焦点的按钮")},
          {{QStringLiteral("Tab"), QStringLiteral("Shift+Tab")}, U("到下一个、上一个控件")},
          {{QStringLiteral("Up"), QStringLiteral("Down")}, U("页面标签有焦点时：切换页面")}}},
    };
}

TKeyListTexts BuiltInKeyListTexts()
{
    TKeyListTexts t;
    t.Title = U("按键一览");
    t.KeyColumn = U("按键");
    t.ActionColumn = U("作用");
    t.KeySeparator = QStringLiteral(" / ");
    t.Ok = BuiltInAboutTexts().Ok;
    t.CloseHint = BuiltInEditorTexts().CloseHint;
    return t;
}

QString HintWithKeys(const QString& hint, const QStringList& keys)
{
    // An empty key list returns the hint unchanged; otherwise a hint with keys {"Ctrl+Y",
    // "Ctrl+Shift+Z"} becomes the hint followed by "（Ctrl+Y / Ctrl+Shift+Z）". Each call builds the
    // whole key list text table just to read the separator.
    return keys.isEmpty() ? hint : U("%1（%2）").arg(hint, keys.join(BuiltInKeyListTexts().KeySeparator));
}
