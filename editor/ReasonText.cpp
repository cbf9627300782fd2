#include "ReasonText.h"

#include "FileNameBytes.h"
#include "Mp3Error.h"
#include "ReasonTexts.h"
#include "SaveResult.h"

namespace {

const TReasonTexts& Texts()
{
    static const TReasonTexts texts = BuiltInReasonTexts();
    return texts;
}

QString Name(const std::string& path) { return FileNameText(path); }

// The system's reason where there is an error number, else the library's own words.
QString Why(int err, const std::string& detail)
{
    return err != 0 ? SystemErrorText(err) : QString::fromStdString(detail);
}

} // namespace

QString ReasonText(const EMp3Error& error)
{
    const TReasonTexts& t = Texts();
    const QString name = Name(error.Subject());
    const QString why = Why(error.SystemError(), error.Detail());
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
    case TSaveRefusal::None: return {};
    case TSaveRefusal::NoValidFile: return refused.Path.empty() ? t.NothingAnalysed : t.NotAnMp3.arg(name);
    case TSaveRefusal::NoAudio: return t.NoAudio.arg(name);
    case TSaveRefusal::SourceGone: return t.SourceGone.arg(name);
    case TSaveRefusal::SourceChanged: return t.SourceChanged.arg(name);
    case TSaveRefusal::SourceChangedWhileSaving: return t.SourceChangedWhileSaving.arg(name);
    case TSaveRefusal::OutputIsSource: return t.OutputIsSource.arg(name);
    case TSaveRefusal::OutputIsFolder: return t.OutputIsFolder.arg(name);
    case TSaveRefusal::OutputNotRegularFile: return t.OutputNotRegularFile.arg(name);
    case TSaveRefusal::OutputNotWritable: return t.OutputNotWritable.arg(name, why);
    case TSaveRefusal::FolderMissing: return t.FolderMissing.arg(name, Name(refused.Folder));
    case TSaveRefusal::FolderNotWritable: return t.FolderNotWritable.arg(name, why);
    }
    return QString::fromStdString(refused.Reason);
}

QString NotAnMp3ReasonText(const QString& path) { return Texts().NotAnMp3.arg(path); }
QString NoAudioReasonText(const QString& path) { return Texts().NoAudio.arg(path); }

QString UnexpectedReasonText(const QString& what)
{
    return what.isEmpty() ? Texts().Unexpected : Texts().UnexpectedSaying.arg(what);
}
