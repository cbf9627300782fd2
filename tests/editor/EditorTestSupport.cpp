#include "EditorTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "AppFolder.h"
#include "MarkerPictures.h"
#include "PictureButton.h"
#include "TimeField.h"

QString Fixture(const char* name) { return QStringLiteral(TESSARY_FIXTURES "/") + QString::fromLatin1(name); }

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TenMinuteFile()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ten-minutes.mp3"));
    if (QFile::exists(path))
        return path;
    // The fixture starts with an "Info" frame that states its length; only the plain audio
    // frames behind it are repeated. 128 kbit/s at 44100 Hz: 417 bytes plus the padding byte.
    const QByteArray source = ReadFile(Fixture("cbr128_stereo_44k_notag.mp3"));
    QList<QByteArray> frames;
    qsizetype pos = 0;
    while (pos + 4 <= source.size() && static_cast<unsigned char>(source[pos]) == 0xFF) {
        const int padding = (static_cast<unsigned char>(source[pos + 2]) >> 1) & 1;
        frames.append(source.mid(pos, 417 + padding));
        pos += 417 + padding;
    }
    frames.removeFirst();
    QByteArray audio;
    // 1152 samples a frame: 600 s need 22968 frames.
    while (audio.size() < 22968 * 418) {
        for (const QByteArray& f : frames)
            audio += f;
    }
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(audio);
    return path;
}

void EditorTest::SetUp()
{
    ASSERT_TRUE(Folder.isValid());
    for (TMarkerKind kind : {TMarkerKind::Start, TMarkerKind::End})
        for (bool enabled : {true, false}) {
            const QString name = MarkerFileName(kind, enabled);
            ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARY_BIN "/") + name, Folder.filePath(name)));
        }
    SetAppFolder(Folder.path() + QLatin1Char('/'));
    auto prompts = std::make_unique<TFakePrompts>();
    Prompts = prompts.get();
    Editor = std::make_unique<TFrmMP3Editor>(std::move(prompts));
    Editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor.get()));
}

void EditorTest::TearDown()
{
    if (Editor)
        Editor->close();
    Editor.reset();
}

void EditorTest::Open(const QString& path)
{
    Prompts->OpenAnswers = {path};
    Editor->BtnOpenMp3->click();
}

void EditorTest::TypeAt(TTimeField* field, int position, const QString& text)
{
    field->setFocus();
    field->setCursorPosition(position);
    QTest::keyClicks(field, text);
}
