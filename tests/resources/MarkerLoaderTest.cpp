#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AppFolder.h"
#include "MarkerLoader.h"

namespace {
// An install laid out under a temporary prefix: the program in bin/, its data in share/.
class MarkerLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Prefix.isValid());
        ASSERT_TRUE(QDir(Prefix.path()).mkpath(QStringLiteral("bin")));
        ASSERT_TRUE(QDir(Prefix.path()).mkpath(QStringLiteral("share/tessary")));
        SetAppFolder(Prefix.filePath(QStringLiteral("bin")) + QLatin1Char('/'));
    }
    void TearDown() override { SetAppFolder(GetAppFolder()); }

    QString Bin() const { return Prefix.filePath(QStringLiteral("bin/")); }
    QString Share() const { return Prefix.filePath(QStringLiteral("share/tessary/")); }

    QTemporaryDir Prefix;
};

// A picture told apart by the colour of its middle pixel, on a white ground that the
// bottom-left pixel makes see-through.
QImage Marked(QRgb mark)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(8, 8, mark);
    return picture;
}

constexpr QRgb BesideProgram = 0xFF0000C0;
constexpr QRgb InDataFolder = 0xFFC0C000;
}  // namespace

TEST_F(MarkerLoader, FoldersAreBesideTheProgramThenTheInstalledDataFolder)
{
    EXPECT_EQ(MarkerPictureFolders(), QStringList({Bin(), Share()}));
}

// Beside the program first, then the data folder, then the built-in drawing; a file that is
// not a picture counts as missing.
TEST_F(MarkerLoader, TakesTheFirstReadablePictureInOrder)
{
    enum class TFile { None, Picture, Broken };
    struct Case {
        TFile Beside, Data;
        QRgb Middle;  // 0: the built-in drawing
    };
    const Case cases[] = {
        {TFile::Picture, TFile::Picture, BesideProgram},
        {TFile::None, TFile::Picture, InDataFolder},
        {TFile::Broken, TFile::Picture, InDataFolder},
        {TFile::Picture, TFile::Broken, BesideProgram},
        {TFile::None, TFile::None, 0},
        {TFile::Broken, TFile::Broken, 0},
    };
    for (TMarkerKind kind : {TMarkerKind::Start, TMarkerKind::End})
        for (bool enabled : {true, false})
            for (const Case& c : cases) {
                const QString name = MarkerFileName(kind, enabled);
                for (auto [folder, file, mark] :
                     {std::tuple(Bin(), c.Beside, BesideProgram), std::tuple(Share(), c.Data, InDataFolder)}) {
                    QFile::remove(folder + name);
                    if (file == TFile::Picture) {
                        ASSERT_TRUE(Marked(mark).save(folder + name, "BMP"));
                    }
                    QFile broken(folder + name);
                    if (file == TFile::Broken) {
                        ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("BM\x10 broken") > 0);
                    }
                }
                const QImage loaded = LoadMarkerPicture(kind, enabled);
                const auto what = name.toStdString() + " " + std::to_string(int(c.Beside)) + std::to_string(int(c.Data));
                if (c.Middle == 0) {
                    EXPECT_EQ(loaded, WithTransparentBackground(DrawMarkerPicture(kind, enabled))) << what;
                } else {
                    ASSERT_EQ(loaded.size(), QSize(16, 16)) << what;
                    EXPECT_EQ(loaded.pixel(8, 8), c.Middle) << what;
                    EXPECT_EQ(qAlpha(loaded.pixel(0, 15)), 0) << what;
                }
            }
}
