#pragma once
#include <QColor>
#include <QImage>

// Pictures that carry a key colour instead of an alpha channel: every pixel of exactly
// that colour is see-through.

QImage WithKeyColourTransparent(const QImage& picture, QRgb key);
// The picture's bottom-left pixel gives the key (how small transparent pictures are drawn).
QImage WithBottomLeftTransparent(const QImage& picture);
