#pragma once
#include <QColor>
#include <QImage>

// Pictures that carry a key colour instead of an alpha channel: every pixel of exactly
// that colour is see-through.

QImage WithKeyColourTransparent(const QImage& picture, QRgb key);
// The picture's background made see-through: its bottom-left pixel gives the key (how the
// marker pictures and the other small pictures are drawn).
QImage WithTransparentBackground(const QImage& picture);
