#pragma once
#include <QLocale>
#include <QString>
#include <cstdint>

// A file size in whole kilobytes for the information page: "1 KB" below 1024 bytes, else
// the rounded count (halves away from zero) with the locale's thousands separator.
QString FileSizeText(std::int64_t size, const QLocale& locale = QLocale());
