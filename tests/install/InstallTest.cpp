// The installed programs run from their prefix alone: they find their data there, or,
// copied elsewhere on their own, use what is built into them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "MarkerPictures.h"

namespace {
struct TRun {
    int Exit = -1;
    QByteArray Out, Err;
};

// Runs a program to its end without a screen or a sound device; the generous wait only
// keeps a hung program from hanging the test run.
TRun RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    TRun run;
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "did not start: " << program.toStdString();
        return run;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "did not finish: " << program.toStdString();
    }
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

QString Fixture(const char* name) { return QStringLiteral(TESSARY_FIXTURES "/") + QLatin1String(name); }

// Where the window shows the start marker's 16 x 16 picture.
const QPoint StartMarkerAt(129, 173);

class Installed : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Prefix.isValid() && Scratch.isValid());
        const TRun install = RunProgram(QStringLiteral(TESSARY_CMAKE),
                                 {QStringLiteral("--install"), QStringLiteral(TESSARY_BUILD_DIR),
                                  QStringLiteral("--prefix"), Prefix.path()},
                                 QProcessEnvironment::systemEnvironment());
        ASSERT_EQ(install.Exit, 0) << install.Out.toStdString() << install.Err.toStdString();
        Env = QProcessEnvironment::systemEnvironment();
        Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        Env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        Env.insert(QStringLiteral("XDG_CONFIG_HOME"), Scratch.filePath(QStringLiteral("config")));
    }

    QString InPrefix(const QString& relative) const { return Prefix.filePath(relative); }

    // Starts the window program, lets it grab its own picture once started, and returns it.
    QImage StartWindow(const QString& program, const QStringList& args = {})
    {
        const QString grab = Scratch.filePath(QStringLiteral("window.png"));
        QFile::remove(grab);
        QProcessEnvironment env = Env;
        env.insert(QStringLiteral("TESSARY_GRAB_AND_QUIT"), grab);
        const TRun run = RunProgram(program, args, env);
        EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
        return QImage(grab).convertToFormat(QImage::Format_RGB32);
    }

    // The opaque pixels of a marker picture as the window shows them at the start marker.
    static void ExpectStartMarker(const QImage& window, const QImage& picture)
    {
        ASSERT_FALSE(window.isNull());
        const QImage shown = WithTransparentBackground(picture);
        int compared = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qAlpha(shown.pixel(x, y)) == 255) {
                    ASSERT_EQ(window.pixel(StartMarkerAt + QPoint(x, y)), shown.pixel(x, y)) << x << "," << y;
                    ++compared;
                }
        EXPECT_GT(compared, 0);
    }

    QTemporaryDir Prefix, Scratch;
    QProcessEnvironment Env;
};

// A grey square with a blue middle: nothing like the built-in markers.
QImage OwnMarker()
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 200));
    return picture;
}
}  // namespace

TEST_F(Installed, PutsEachFileInItsPlace)
{
    for (const char* program : {"bin/tessary", "bin/tessary-cut"}) {
        const QFileInfo file(InPrefix(QLatin1String(program)));
        EXPECT_TRUE(file.isFile() && file.isExecutable()) << program;
    }
    for (TMarkerKind kind : {TMarkerKind::Start, TMarkerKind::End})
        for (bool enabled : {true, false}) {
            const QImage picture(InPrefix(QStringLiteral("share/tessary/") + MarkerFileName(kind, enabled)));
            EXPECT_EQ(picture.size(), QSize(16, 16)) << MarkerFileName(kind, enabled).toStdString();
        }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(InPrefix(QStringLiteral("share/icons/hicolor/%1x%1/apps/tessary.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size));
    }
    QFile svg(InPrefix(QStringLiteral("share/icons/hicolor/scalable/apps/tessary.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().startsWith("<svg "));

    QFile entry(InPrefix(QStringLiteral("share/applications/tessary.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = entry.readAll().split('\n');
    EXPECT_EQ(lines.value(0), "[Desktop Entry]");
    for (const char* line : {"Type=Application", "Exec=tessary %f", "Icon=tessary", "MimeType=audio/mpeg;audio/mp3;",
                             "Categories=AudioVideo;Audio;AudioVideoEditing;"})
        EXPECT_TRUE(lines.contains(line)) << line;

    QFile man(InPrefix(QStringLiteral("share/man/man1/tessary-cut.1")));
    ASSERT_TRUE(man.open(QIODevice::ReadOnly));
    const QByteArray page = man.readAll();
    EXPECT_TRUE(page.startsWith(".TH TESSARY\\-CUT 1 ")) << page.left(80).toStdString();
    for (const char* part : {".SH NAME\n", ".SH \"USAGE\"\n", ".SH \"EXIT STATUS\"\n", "\\-\\-start",
                             "tessary\\-cut " TESSARY_VERSION_TEXT})
        EXPECT_TRUE(page.contains(part)) << part;
    // A heading of the help that runs on to a second line opens one section, not two.
    EXPECT_TRUE(page.contains(".SH \"TAG OPTIONS OF CUT, JOIN AND SPLIT\"\n"));
    EXPECT_FALSE(page.contains(".SH \"START")) << "a heading's second line taken for a section";

    QFile windowMan(InPrefix(QStringLiteral("share/man/man1/tessary.1")));
    ASSERT_TRUE(windowMan.open(QIODevice::ReadOnly));
    const QByteArray windowPage = windowMan.readAll();
    EXPECT_TRUE(windowPage.startsWith(".TH TESSARY 1 \"\" \"tessary " TESSARY_VERSION_TEXT "\"")) << windowPage.left(80).toStdString();
    for (const char* part : {".SH NAME\n", ".SH SYNOPSIS\n", "TESSARY_GRAB_AND_QUIT", "tessary\\-cut (1)"})
        EXPECT_TRUE(windowPage.contains(part)) << part;
}

TEST_F(Installed, ToolRunsFromThePrefix)
{
    const QString tool = InPrefix(QStringLiteral("bin/tessary-cut"));
    const TRun version = RunProgram(tool, {QStringLiteral("--version")}, Env);
    EXPECT_EQ(version.Exit, 0);
    EXPECT_EQ(version.Out, QByteArray("tessary-cut " TESSARY_VERSION_TEXT "\n"));

    const TRun info = RunProgram(tool, {QStringLiteral("info"), Fixture("cbr128_stereo_44k_tag.mp3")}, Env);
    ASSERT_EQ(info.Exit, 0) << info.Err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(info.Out).object();
    EXPECT_EQ(o[QStringLiteral("valid")].toBool(), true);
    EXPECT_EQ(o[QStringLiteral("sampleRate")].toInt(), 44100);
}

// The installed window takes its marker pictures from the prefix's data folder: a picture
// put there in place of the grey start marker is the one it shows.
TEST_F(Installed, WindowFindsItsPicturesInTheDataFolder)
{
    ASSERT_TRUE(OwnMarker().save(InPrefix(QStringLiteral("share/tessary/MarkStartD.bmp")), "BMP"));
    ExpectStartMarker(StartWindow(InPrefix(QStringLiteral("bin/tessary"))), OwnMarker());
}

// A file named on the command line opens at start: the markers turn to their coloured
// pictures, which only a loaded file shows (taken from the data folder here, too).
TEST_F(Installed, WindowOpensTheFileOnItsCommandLine)
{
    ASSERT_TRUE(OwnMarker().save(InPrefix(QStringLiteral("share/tessary/MarkStart.bmp")), "BMP"));
    const QString program = InPrefix(QStringLiteral("bin/tessary"));
    ExpectStartMarker(StartWindow(program, {Fixture("cbr128_stereo_44k_tag.mp3")}), OwnMarker());
    // Without a file the markers stay grey.
    ExpectStartMarker(StartWindow(program), DrawMarkerPicture(TMarkerKind::Start, false));
}

// Copied on its own, away from any data folder, the window shows its built-in pictures.
TEST_F(Installed, LoneCopyOfTheWindowUsesItsBuiltInPictures)
{
    const QString lone = Scratch.filePath(QStringLiteral("lone/tessary"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lone).path()));
    ASSERT_TRUE(QFile::copy(InPrefix(QStringLiteral("bin/tessary")), lone));
    ExpectStartMarker(StartWindow(lone), DrawMarkerPicture(TMarkerKind::Start, false));
}
