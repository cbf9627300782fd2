#pragma once
#include <QColor>
#include <QImage>
#include <QPixmap>

// Pictures that carry a key colour instead of an alpha channel: every pixel of exactly
// that colour is see-through.

constexpr QRgb OliveKey = 0xFF808000;  // red 128, green 128, blue 0: the button pictures' key

QImage WithKeyColourTransparent(const QImage& picture, QRgb key);
// The picture's bottom-left pixel gives the key (how small transparent pictures are drawn).
QImage WithBottomLeftTransparent(const QImage& picture);
QPixmap KeyedPixmap(const QImage& picture, QRgb key = OliveKey);
