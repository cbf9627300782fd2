/*
 * Turns the engine's failures (an EMp3Error, a save refusal, a cue sheet fault) into the window's
 * text. Each overload picks a template from a built-in table by the failure's kind and fills its
 * placeholders with the file's name and, where the template has room for one, the reason. Both
 * tables are built once, on first use, and shared by every later call. A kind with no template
 * falls back: an error to the unexpected text carrying its what(), a refusal to its stored Reason.
 * A cue fault's text is then wrapped with its line and its sheet's file.
 */
#include "ReasonText.h"

#include "CueFault.h"
#include "CueFaultTexts.h"
#include "CueSheet.h"
#include "FileNameBytes.h"
#include "Mp3Error.h"
#include "PrintableText.h"
#include "ReasonTexts.h"
#include "SaveResult.h"

namespace {

// A function-local static: BuiltInReasonTexts runs on the first call only, and every later call
// returns the same table; C++ makes that first initialisation thread-safe.
const TReasonTexts& Texts()
{
    static const TReasonTexts texts = BuiltInReasonTexts();
    return texts;
}

// Every path in a reason goes through FileNameText, so all the overloads show a file's name in one
// way.
QString Name(const std::string& path) { return FileNameText(path); }

// The system's reason where there is an error number, else the library's own words.
QString Why(int err, const std::string& detail)
{
    // A zero error number means the system gave none; then the library's detail is used. The save
    // and cue callers pass an empty detail, so their reason is empty unless there is an error
    // number.
    return err != 0 ? SystemErrorText(err) : QString::fromStdString(detail);
}

} // namespace

// The name and the reason are worked out once, for every kind, even for templates that use
// neither; one-argument templates get only the name.
QString ReasonText(const EMp3Error& error)
{
    const TReasonTexts& t = Texts();
    const QString name = Name(error.Subject());
    const QString why = Why(error.SystemError(), error.Detail());
    // Other, and any value not listed, leaves the switch and falls to the generic text with the
    // exception's own what(), so a failure always shows something.
    switch (error.Kind()) {
    case TMp3Failure::OpenFile: return t.OpenFile.arg(name, why);
    case TMp3Failure::NotRegularFile: return t.NotRegularFile.arg(name);
    case TMp3Failure::ReadFile: return t.ReadFile.arg(name, why);
    case TMp3Failure::WriteFile: return t.WriteFile.arg(name, why);
    case TMp3Failure::DecodeFile: return t.DecodeFile.arg(name, why);
    case TMp3Failure::NotAnMp3: return t.NotAnMp3.arg(name);
    case TMp3Failure::NoAudio: return t.NoAudio.arg(name);
    case TMp3Failure::SourceShrank: return t.SourceShrank;
    case TMp3Failure::NoFileOpen: return t.NoFileOpen;
    // The sound failures name no file: their template gets the library's detail directly, not Why,
    // so an error number is not consulted here.
    case TMp3Failure::SoundSystem: return t.SoundSystem.arg(QString::fromStdString(error.Detail()));
    case TMp3Failure::SoundDevice: return t.SoundDevice.arg(QString::fromStdString(error.Detail()));
    case TMp3Failure::Other: break;
    }
    return UnexpectedReasonText(QString::fromUtf8(error.what()));
}

QString ReasonText(const TSaveResult& refused)
{
    const TReasonTexts& t = Texts();
    const QString name = Name(refused.Path);
    const QString why = Why(refused.SystemError, {});
    switch (refused.Refusal) {
    // None is no refusal at all and gives the empty text.
    case TSaveRefusal::None: return {};
    // With an empty path nothing has been analysed yet; with a path the refusal reads as that file
    // not being an MP3.
    case TSaveRefusal::NoValidFile: return refused.Path.empty() ? t.NothingAnalysed : t.NotAnMp3.arg(name);
    case TSaveRefusal::NoAudio: return t.NoAudio.arg(name);
    case TSaveRefusal::SourceGone: return t.SourceGone.arg(name);
    case TSaveRefusal::SourceChanged: return t.SourceChanged.arg(name);
    case TSaveRefusal::SourceChangedWhileSaving: return t.SourceChangedWhileSaving.arg(name);
    case TSaveRefusal::OutputIsSource: return t.OutputIsSource.arg(name);
    case TSaveRefusal::OutputIsFolder: return t.OutputIsFolder.arg(name);
    case TSaveRefusal::OutputNotRegularFile: return t.OutputNotRegularFile.arg(name);
    case TSaveRefusal::OutputNotWritable: return t.OutputNotWritable.arg(name, why);
    // FolderMissing names both the output file and its folder, each through FileNameText.
    case TSaveRefusal::FolderMissing: return t.FolderMissing.arg(name, Name(refused.Folder));
    case TSaveRefusal::FolderNotWritable: return t.FolderNotWritable.arg(name, why);
    case TSaveRefusal::OutputExists: return t.OutputExists.arg(name);
    case TSaveRefusal::NothingKept: return t.NothingKept.arg(name);
    case TSaveRefusal::CommitFailed: return t.CommitFailed.arg(name, why);
    case TSaveRefusal::Withdrawn: return t.Withdrawn.arg(name);
    }
    // Reached only for a value not in the switch; the refusal's own Reason text then stands.
    return QString::fromStdString(refused.Reason);
}

namespace {
const TCueFaultTexts& CueTexts()
{
    static const TCueFaultTexts texts = BuiltInCueFaultTexts();
    return texts;
}

// A text of the sheet or its name as the window shows it: control characters escaped.
QString Printable(const QString& text) { return QString::fromStdString(PrintableText(text.toStdString())); }

// The fault's text alone, without its line or file. Word is escaped before it reaches a template,
// so control characters from the sheet do not reach the window raw.
QString CueWhatIsWrong(const TCueFault& f)
{
    const TCueFaultTexts& t = CueTexts();
    // At and Before are counts of frames; CueTimeText renders them as text.
    const auto time = [](std::int64_t frames) { return QString::fromStdString(CueTimeText(frames)); };
    const QString word = Printable(QString::fromStdString(f.Word));
    switch (f.Kind) {
    case TCueFaultKind::None: return {};
    case TCueFaultKind::UnclosedQuote: return t.UnclosedQuote;
    case TCueFaultKind::FileNeedsName: return t.FileNeedsName;
    case TCueFaultKind::TrackNeedsNumber: return t.TrackNeedsNumber;
    case TCueFaultKind::CommandNeedsText: return t.CommandNeedsText.arg(word);
    case TCueFaultKind::IndexBeforeTrack: return t.IndexBeforeTrack;
    case TCueFaultKind::IndexNeedsNumber: return t.IndexNeedsNumber;
    case TCueFaultKind::IndexNeedsTime: return t.IndexNeedsTime;
    case TCueFaultKind::SecondIndex01: return t.SecondIndex01.arg(f.Track);
    case TCueFaultKind::UnknownCommand: return t.UnknownCommand.arg(word);
    case TCueFaultKind::NoTrack: return t.NoTrack;
    case TCueFaultKind::NoIndex01: return t.NoIndex01.arg(f.Track);
    case TCueFaultKind::IndexNotAfter: return t.IndexNotAfter.arg(time(f.At), time(f.Before));
    // Here Word is a file name taken from the sheet, so it goes through FileNameText and is then
    // escaped.
    case TCueFaultKind::NoTrackOfFile: return t.NoTrackOfFile.arg(Printable(Name(f.Word)));
    case TCueFaultKind::IndexPastEnd: return t.IndexPastEnd.arg(time(f.At));
    // Chained arg calls fill the lowest-numbered placeholder first: the time, then the track
    // number.
    case TCueFaultKind::IndexLeavesEmpty: return t.IndexLeavesEmpty.arg(time(f.At)).arg(f.Track);
    case TCueFaultKind::TooLarge: return t.TooLarge;
    // CannotRead gets no text here; ReasonText answers it with the reading template before calling
    // this.
    case TCueFaultKind::CannotRead: break;
    }
    return {};
}
} // namespace

QString ReasonText(const TCueFault& fault)
{
    const TCueFaultTexts& t = CueTexts();
    if (fault.Kind == TCueFaultKind::CannotRead)
        return Texts().ReadFile.arg(Printable(Name(fault.Path)), Why(fault.SystemError, {}));
    QString text = CueWhatIsWrong(fault);
    // A line of 0 or less means no line applies, so no line prefix is added.
    if (fault.Line > 0)
        text = t.AtLine.arg(fault.Line).arg(text);
    // A sheet not read from a file has no path and gets no file wrapper.
    if (!fault.Path.empty())
        text = t.InSheet.arg(Printable(Name(fault.Path)), text);
    return text;
}

// These two take a path already turned into text, so it is used as it is, with no FileNameText
// step.
QString NotAnMp3ReasonText(const QString& path) { return Texts().NotAnMp3.arg(path); }
QString NoAudioReasonText(const QString& path) { return Texts().NoAudio.arg(path); }

QString UnexpectedReasonText(const QString& what)
{
    // An empty what() gets the bare text rather than a template with an empty hole in it.
    return what.isEmpty() ? Texts().Unexpected : Texts().UnexpectedSaying.arg(what);
}
