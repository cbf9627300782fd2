/*
 * Builds the shared ground of the editor tests: EditorTest gives each test a shown window with
 * fake prompts, in a temporary program folder holding copies of the marker picture files.
 * TEditorParts finds the window's widgets by object name. Helpers open files by answering the fake
 * open prompt before clicking Open, type times into time fields, read files and build a ten-minute
 * MP3 once per run. Tests set the prompts' answers before clicking, since the window asks the
 * prompts for paths and choices.
 */
#include "EditorTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "AppFolder.h"
#include "MarkerPictures.h"
#include "PictureButton.h"
#include "TimeField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "MarkerImage.h"
#include "SegmentBar.h"
#include "SidePageControl.h"
#include "TitleBar.h"
#include "TrackBar.h"

namespace {
// Throws rather than returning null, so a renamed or missing widget fails the test at once and
// names the widget.
template <typename T>
T* Find(const QObject& root, const char* name)
{
    T* part = root.findChild<T*>(QString::fromLatin1(name));
    if (!part)
        throw std::runtime_error(std::string("the window has no part named ") + name);
    return part;
}
}

// Initialises each member from the child whose object name is spelled like the member.
#define PART(type, name) name(Find<type>(w, #name))
TEditorParts::TEditorParts(const QWidget& w)
    : PART(TTitleBar, TitleStrip), PART(QLabel, ProductLabel), PART(TPictureButton, MinimiseButton),
      PART(TPictureButton, CloseButton), PART(TPictureButton, OpenButton), PART(TPictureButton, SaveButton),
      PART(TPictureButton, AboutButton), PART(QPushButton, PlayButton), PART(QPushButton, StopButton),
      Segment(Find<TSegmentBar>(w, "SegmentBar")), PART(QLabel, StartTimeCaption), PART(QLabel, EndTimeCaption),
      PART(TTimeField, StartTimeEdit), PART(TTimeField, EndTimeEdit), PART(TMarkerImage, StartMarker),
      PART(TMarkerImage, EndMarker), PART(QLabel, PositionTime), PART(TTrackBar, PositionBar),
      PART(TSidePageControl, FilePages), PART(QWidget, InfoPage), PART(QWidget, TagPage),
      PART(QLabel, FileSizeCaption), PART(QLabel, FileSizeValue), PART(QLabel, EncodingCaption),
      PART(QLabel, EncodingValue), PART(QLabel, ChannelCaption), PART(QLabel, ChannelValue),
      PART(QLabel, SampleRateCaption), PART(QLabel, SampleRateValue), PART(QLabel, BitrateCaption),
      PART(QLabel, BitrateValue), PART(QLabel, LengthCaption), PART(QLabel, LengthValue),
      PART(QCheckBox, IncludeTagCheck), PART(QLabel, TitleCaption), PART(QLabel, ArtistCaption),
      PART(QLabel, AlbumCaption), PART(QLabel, GenreCaption), PART(QLabel, TrackCaption), PART(QLabel, YearCaption),
      PART(QLabel, CommentCaption), PART(QLineEdit, TitleEdit), PART(QLineEdit, ArtistEdit),
      PART(QLineEdit, AlbumEdit), PART(QLineEdit, TrackEdit), PART(QLineEdit, YearEdit),
      PART(QLineEdit, CommentEdit), PART(QComboBox, GenreCombo), PART(QWidget, BusyPanel), PART(QLabel, BusyGround),
      PART(QLabel, BusyText), PART(QLabel, LoadedIcon), PART(QLabel, NoFileIcon), PART(QLabel, StatusLine),
      PART(QTimer, PreviewTimer)
{
}
#undef PART

// TESSARY_FIXTURES is a string literal, joined to the slash at compile time.
QString Fixture(const char* name) { return QStringLiteral(TESSARY_FIXTURES "/") + QString::fromLatin1(name); }

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    // An unreadable or missing file gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TenMinuteFile()
{
    // The folder is static and lasts for the whole run, so later calls find the file and return at
    // once.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ten-minutes.mp3"));
    if (QFile::exists(path))
        return path;
    // The fixture starts with an "Info" frame that states its length; only the plain audio
    // frames behind it are repeated. 128 kbit/s at 44100 Hz: 417 bytes plus the padding byte.
    const QByteArray source = ReadFile(Fixture("cbr128_stereo_44k_notag.mp3"));
    QList<QByteArray> frames;
    qsizetype pos = 0;
    // Steps from frame to frame while each one starts with the 0xFF sync byte; a padded frame is
    // 418 bytes and an unpadded one 417.
    while (pos + 4 <= source.size() && static_cast<unsigned char>(source[pos]) == 0xFF) {
        // The padding flag is bit 1 of the third header byte.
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
    // Copies the four marker picture files, start and end in both states, from the build folder
    // into the program folder.
    for (TMarkerKind kind : {TMarkerKind::Start, TMarkerKind::End})
        for (bool enabled : {true, false}) {
            const QString name = MarkerFileName(kind, enabled);
            ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARY_BIN "/") + name, Folder.filePath(name)));
        }
    SetAppFolder(Folder.path() + QLatin1Char('/'));
    auto prompts = std::make_unique<TFakePrompts>();
    // Kept before ownership moves into the window, so tests can set answers and read messages.
    Prompts = prompts.get();
    Editor = std::make_unique<TEditorWindow>(std::move(prompts));
    Editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor.get(), 60000)); // bounds a failure only
}

void EditorTest::TearDown()
{
    // Editor may be null if SetUp stopped early.
    if (Editor)
        Editor->close();
    Editor.reset();
}

void EditorTest::Open(const QString& path)
{
    Prompts->OpenAnswers = {path};
    Parts().OpenButton->click();
}

// Selecting all first makes the typed text replace the old value, and Return commits it.
void EnterTime(TTimeField* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void OpenedEditorTest::SetUp()
{
    EditorTest::SetUp();
    Open(Fixture("cbr128_stereo_44k_tag.mp3"));
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    // Activated so that keyboard input in the tests reaches the window.
    Editor->activateWindow();
}
