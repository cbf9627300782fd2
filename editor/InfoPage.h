#pragma once
#include <QWidget>

#include "Mp3Analysis.h"

class QLabel;

// The stream information page: file size, encoding, channels, sample rate, bitrate and
// length of the analysed file.
class TInfoPage : public QWidget {
    Q_OBJECT
public:
    explicit TInfoPage(QWidget* parent = nullptr);

    void Show(const TMp3Analysis& info);
    // Every value empty; the captions stay.
    void Clear();

private:
    QLabel* FFileSize = nullptr;
    QLabel* FEncoding = nullptr;
    QLabel* FChannel = nullptr;
    QLabel* FSampleRate = nullptr;
    QLabel* FBitrate = nullptr;
    QLabel* FLength = nullptr;
};
