/*
 * Keeps the user's work on each file from one run to the next, as a JSON file beside the settings
 * file. Each entry holds a file's stamp, its markers, its segments and its name template.
 * TRememberedWork holds the entries in memory, newest first. Remember moves a file's entry to the
 * front and trims the list to the limit. Find returns an entry only while the file's size and
 * modification time still match its stamp. FromJson drops entries that fail basic checks, and
 * RestoredList drops segments that do not fit the file's length when the work is put back.
 */
#include "RememberedWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <unistd.h>

#include "FileIdentity.h"
#include "SettingsFile.h"

namespace {
// A path is kept as its bytes, percent-encoded: a name need not be UTF-8.
QString PathText(const std::string& bytes)
{
    // Every byte except the unreserved characters, '/' and the space is percent-encoded. The
    // result is pure ASCII, so Latin-1 carries it without loss; for example, the bytes C3 A9
    // become "%C3%A9".
    return QString::fromLatin1(QByteArray::fromStdString(bytes).toPercentEncoding("/ "));
}

// The inverse of PathText: toLatin1 gives back the ASCII text byte for byte, and the
// percent-decoding then restores the original bytes.
std::string PathBytes(const QString& text) { return QByteArray::fromPercentEncoding(text.toLatin1()).toStdString(); }

// Millisecond times are written as qint64 JSON numbers. Text fields go through fromStdString,
// which reads the std::string as UTF-8.
QJsonObject SegmentObject(const TSegment& segment)
{
    return QJsonObject{{QStringLiteral("start"), static_cast<qint64>(segment.Start)},
                       {QStringLiteral("end"), static_cast<qint64>(segment.End)},
                       {QStringLiteral("title"), QString::fromStdString(segment.Title)},
                       {QStringLiteral("artist"), QString::fromStdString(segment.Artist)},
                       {QStringLiteral("album"), QString::fromStdString(segment.Album)}};
}

TSegment SegmentOf(const QJsonObject& object)
{
    TSegment segment;
    // A missing start or end reads as -1. SegmentOf does not check the values; RestoredList drops
    // such segments later.
    segment.Start = object.value(QStringLiteral("start")).toInteger(-1);
    segment.End = object.value(QStringLiteral("end")).toInteger(-1);
    segment.Title = object.value(QStringLiteral("title")).toString().toStdString();
    segment.Artist = object.value(QStringLiteral("artist")).toString().toStdString();
    segment.Album = object.value(QStringLiteral("album")).toString().toStdString();
    return segment;
}

// nameTemplate is written only when it is set, and WorkOf reads a missing key as empty, so the
// default template survives the round trip.
QJsonObject WorkObject(const TFileWork& work)
{
    QJsonArray segments;
    for (const TSegment& segment : work.Segments)
        segments.append(SegmentObject(segment));
    QJsonObject object{{QStringLiteral("path"), PathText(work.File.Path)},
                       {QStringLiteral("size"), static_cast<qint64>(work.File.Size)},
                       {QStringLiteral("modified"), static_cast<qint64>(work.File.ModifiedSec)},
                       {QStringLiteral("modifiedNs"), static_cast<qint64>(work.File.ModifiedNsec)},
                       {QStringLiteral("start"), static_cast<qint64>(work.Start)},
                       {QStringLiteral("end"), static_cast<qint64>(work.End)},
                       {QStringLiteral("segments"), segments}};
    if (!work.NameTemplate.empty())
        object.insert(QStringLiteral("nameTemplate"), QString::fromStdString(work.NameTemplate));
    return object;
}

std::optional<TFileWork> WorkOf(const QJsonObject& object)
{
    TFileWork work;
    work.File.Path = PathBytes(object.value(QStringLiteral("path")).toString());
    // A missing size reads as -1, the size of a file that does not exist, and the check below then
    // drops the entry.
    work.File.Size = object.value(QStringLiteral("size")).toInteger(-1);
    work.File.ModifiedSec = object.value(QStringLiteral("modified")).toInteger(0);
    work.File.ModifiedNsec = object.value(QStringLiteral("modifiedNs")).toInteger(0);
    work.Start = object.value(QStringLiteral("start")).toInteger(-1);
    work.End = object.value(QStringLiteral("end")).toInteger(-1);
    // An entry is dropped whole if it has no path, a negative size, a negative start, or an end
    // before its start; its segments are then not read.
    if (work.File.Path.empty() || work.File.Size < 0 || work.Start < 0 || work.End < work.Start)
        return std::nullopt;
    // A segments value that is not an array reads as empty. An element that is not an object gives
    // a segment at -1..-1, which RestoredList leaves out.
    for (const QJsonValue& segment : object.value(QStringLiteral("segments")).toArray())
        work.Segments.push_back(SegmentOf(segment.toObject()));
    work.NameTemplate = object.value(QStringLiteral("nameTemplate")).toString().toStdString();
    return work;
}
}

// A relative path is made absolute from the working folder, so stamps compare by one spelling. If
// getcwd fails, for example on a folder path longer than 4096 bytes, the path stays relative. The
// identity is read through the path as given, which names the same file.
TFileStamp StampOf(const std::string& path)
{
    TFileStamp stamp;
    stamp.Path = path;
    if (!path.empty() && path.front() != '/') {
        char here[4096];
        if (getcwd(here, sizeof here))
            stamp.Path = std::string(here) + "/" + path;
    }
    const TFileIdentity identity = IdentityOf(path);
    stamp.Size = identity.Size;
    stamp.ModifiedSec = identity.ModifiedSec;
    stamp.ModifiedNsec = identity.ModifiedNsec;
    return stamp;
}

// A limit of 0 is raised to 1, so the newest file can always be kept.
TRememberedWork::TRememberedWork(std::size_t limit) : FLimit(std::max<std::size_t>(1, limit)) {}

// The first entry with the path decides. A stamp that differs in size or in time gives none,
// without looking further down the list.
std::optional<TFileWork> TRememberedWork::Find(const TFileStamp& file) const
{
    for (const TFileWork& work : FEntries)
        if (work.File.Path == file.Path)
            return work.File == file ? std::optional<TFileWork>(work) : std::nullopt;
    return std::nullopt;
}

void TRememberedWork::Remember(const TFileWork& work, TMilliseconds length)
{
    // Any older entry for this path is removed first, so the file appears once and moves to the
    // front.
    std::erase_if(FEntries, [&](const TFileWork& entry) { return entry.File.Path == work.File.Path; });
    // Work that equals the untouched state is erased and not re-added. For example, a 180000 ms
    // file with Start 0, End 180000, no segments and no template leaves no entry.
    if (work.Start == 0 && work.End == length && work.Segments.empty() && work.NameTemplate.empty())
        return;
    FEntries.insert(FEntries.begin(), work);
    // Past the limit, the tail is cut; that is where the oldest entries are.
    if (FEntries.size() > FLimit)
        FEntries.resize(FLimit);
}

QByteArray TRememberedWork::ToJson() const
{
    QJsonArray files;
    for (const TFileWork& work : FEntries)
        files.append(WorkObject(work));
    return QJsonDocument(QJsonObject{{QStringLiteral("files"), files}}).toJson();
}

// Entries keep the file's order, which ToJson wrote newest first. Reading stops at the limit, so a
// smaller limit keeps only the newest. Text that does not parse gives an empty object, and so no
// entries.
TRememberedWork TRememberedWork::FromJson(const QByteArray& json, std::size_t limit)
{
    TRememberedWork remembered(limit);
    const QJsonArray files = QJsonDocument::fromJson(json).object().value(QStringLiteral("files")).toArray();
    for (const QJsonValue& file : files) {
        if (remembered.FEntries.size() == remembered.FLimit)
            break;
        if (std::optional<TFileWork> work = WorkOf(file.toObject()))
            remembered.FEntries.push_back(std::move(*work));
    }
    return remembered;
}

// A segment fits when 0 <= Start < End <= length, so empty, reversed or overlong segments are
// dropped. ListOf then applies the list's own rules.
TSegmentList RestoredList(const std::vector<TSegment>& segments, TMilliseconds length)
{
    std::vector<TSegment> fitting;
    for (const TSegment& segment : segments)
        if (segment.Start >= 0 && segment.Start < segment.End && segment.End <= length)
            fitting.push_back(segment);
    return ListOf(fitting);
}

QString RememberedWorkFileName()
{
    return QFileInfo(SettingsFileName()).absolutePath() + QStringLiteral("/TessaryWork.json");
}

TRememberedWork ReadRememberedWork(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives empty work with the default limit.
    if (!file.open(QIODevice::ReadOnly))
        return TRememberedWork();
    return TRememberedWork::FromJson(file.readAll());
}

bool WriteRememberedWork(const QString& path, const TRememberedWork& work)
{
    // The folder is made first, because the settings folder may not exist yet.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile out(path);
    // QSaveFile writes to a temporary file and renames it on commit. The fallback writes in place
    // where no temporary file can be made. A short write stops the chain before commit, so the old
    // file is left as it was.
    out.setDirectWriteFallback(true);
    const QByteArray json = work.ToJson();
    return out.open(QIODevice::WriteOnly) && out.write(json) == json.size() && out.commit();
}
