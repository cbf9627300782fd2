/*
 * Builds the six caption and value label pairs once, storing the value labels so that Show can
 * fill them from an analysis and Clear can empty them.
 */
#include "InfoPage.h"

#include <QLabel>
#include <QLocale>

#include "BuiltInTexts.h"
#include "FileSizeText.h"
#include "Placing.h"
#include "TimeText.h"

namespace {
QString EncodingText(double version, int layer)
{
    // FloatingPointShortest prints the fewest digits that read back as the same double, so 2.5
    // shows as "2.5" and 1.0 as "1", with the locale's decimal separator.
    const QString v = QLocale().toString(version, 'g', QLocale::FloatingPointShortest);
    return QStringLiteral("MPEG %1 Layer %2").arg(v).arg(layer);
}
}

TInfoPage::TInfoPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InfoPage"));
    const TEditorTexts t = BuiltInEditorTexts();
    struct Row {
        const char* captionName;
        // The reference points into t, which lives for the whole constructor and so outlasts the
        // rows array.
        const QString& caption;
        // Each row holds the address of the member to fill, so a single loop both places each
        // value label and stores its pointer.
        QLabel** value;
        const char* valueName;
        int top;
    };
    const Row rows[] = {
        {"FileSizeCaption", t.FileSizeCaption, &FFileSize, "FileSizeValue", 16},
        {"EncodingCaption", t.EncodingCaption, &FEncoding, "EncodingValue", 42},
        {"ChannelCaption", t.ChannelCaption, &FChannel, "ChannelValue", 70},
        {"SampleRateCaption", t.SampleRateCaption, &FSampleRate, "SampleRateValue", 98},
        {"BitrateCaption", t.BitrateCaption, &FBitrate, "BitrateValue", 126},
        {"LengthCaption", t.LengthCaption, &FLength, "LengthValue", 154},
    };
    for (const Row& row : rows) {
        // Captions end at x 104, values start at x 116.
        PlaceLabel(this, row.captionName, row.caption, 0, row.top, 104, Qt::AlignRight);
        *row.value = PlaceLabel(this, row.valueName, QString(), 116, row.top, 300);
    }
}

void TInfoPage::Show(const TMp3Analysis& info)
{
    // The mono and stereo words come from a freshly built table rather than from the window's
    // copy.
    const TMessageTable messages = BuiltInMessages();
    FEncoding->setText(EncodingText(info.MpegVersion, info.Layer));
    FChannel->setText(info.Mono ? messages.Ms_Mono : messages.Ms_Stereo);
    FSampleRate->setText(QStringLiteral("%1 Hz").arg(info.SampleRate));
    FBitrate->setText(QStringLiteral("%1 Kbps").arg(info.Bitrate));
    FLength->setText(QString::fromStdString(MsToTimeText(info.DurationMs)));
    // The size is formatted with the default locale's thousands separator.
    FFileSize->setText(FileSizeText(info.FileSize));
}

void TInfoPage::Clear()
{
    for (QLabel* l : {FFileSize, FEncoding, FChannel, FSampleRate, FBitrate, FLength})
        l->clear();
}
