/*
 * Builds the reason-message table from built-in Chinese UTF-8 literals and turns system error
 * numbers into Chinese phrases. The messages carry %1 and %2 placeholders that callers fill with
 * QString::arg, and SystemErrorText supplies the %2 reason where one applies.
 */
#include "ReasonTexts.h"

#include <cerrno>
#include <cstring>

#include "Utf8Text.h"

TReasonTexts BuiltInReasonTexts()
{
    // Returned by value, so each call builds a fresh table with every field assigned and the
    // caller owns its copy.
    TReasonTexts t;
    t.OpenFile = U("无法打开文件“%1”：%2");
    t.NotRegularFile = U("无法打开“%1”：它不是普通文件");
    t.ReadFile = U("无法读取文件“%1”：%2");
    t.WriteFile = U("无法写入文件“%1”：%2");
    t.DecodeFile = U("无法解码文件“%1”：%2");
    t.NotAnMp3 = U("“%1”不是有效的MP3文件（找不到MPEG音频帧）");
    t.NoAudio = U("“%1”没有音频：它只有编码器的信息帧");
    t.NothingAnalysed = U("尚未打开MP3文件");
    t.SourceGone = U("“%1”在打开后已被删除或移走");
    t.SourceChanged = U("“%1”在打开后已被修改，请重新打开");
    t.SourceChangedWhileSaving = U("“%1”在剪切时被修改，未保存任何文件");
    t.SourceShrank = U("源文件在剪切时变短了，未保存任何文件");
    t.OutputIsSource = U("不能写入“%1”：它就是源文件，请换一个文件名");
    t.OutputIsFolder = U("无法创建“%1”：这是一个文件夹");
    t.OutputNotRegularFile = U("无法创建“%1”：它已存在且不是普通文件");
    t.OutputNotWritable = U("无法创建“%1”：%2");
    t.FolderMissing = U("无法创建“%1”：文件夹“%2”不存在");
    t.FolderNotWritable = U("无法创建“%1”：%2");
    t.OutputExists = U("无法创建“%1”：同名文件已存在");
    t.NothingKept = U("片段“%1”中没有音频帧，未保存任何文件");
    t.CommitFailed = U("无法保存“%1”：%2");
    t.Withdrawn = U("“%1”未保存：同一次保存中的另一个文件失败");
    t.NoFileOpen = U("播放器没有打开文件");
    t.SoundSystem = U("无法启动声音系统：%1");
    t.SoundDevice = U("无法打开音频设备：%1");
    t.Unexpected = U("意外错误");
    t.UnexpectedSaying = U("意外错误：%1");
    return t;
}

QString SystemErrorText(int err)
{
    // Only the listed error numbers get a built-in wording. EMFILE and ENFILE share one phrase
    // because both mean too many open files.
    switch (err) {
    case ENOENT: return U("没有那个文件或目录");
    case EACCES: return U("权限不够");
    case EPERM: return U("不允许的操作");
    case EISDIR: return U("这是一个目录");
    case ENOTDIR: return U("路径中有一部分不是目录");
    case ENOSPC: return U("设备上没有空间");
    case EDQUOT: return U("超出磁盘配额");
    case EROFS: return U("只读文件系统");
    case EIO: return U("输入/输出错误");
    case ENAMETOOLONG: return U("文件名过长");
    case EFBIG: return U("文件过大");
    case EMFILE:
    case ENFILE: return U("打开的文件过多");
    case ELOOP: return U("符号链接层数过多");
    case ENXIO: return U("没有那个设备或地址");
    case ENODEV: return U("没有那个设备");
    case EBUSY: return U("设备或资源忙");
    case ETXTBSY: return U("文本文件忙");
    case ENOMEM: return U("内存不足");
    case ESTALE: return U("文件句柄已失效");
    // Any other number, including 0, falls back to the C library's own message, decoded from the
    // local 8-bit encoding, so an unlisted reason is still shown as the system words it.
    default: return QString::fromLocal8Bit(std::strerror(err));
    }
}
