#pragma once
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>

// The editor window's own pictures, drawn by code in the skin's blues.

enum class TBigButton { Open, Save, About };
enum class TFaceState { Normal, Hot, Disabled };

// A 64 x 64 button face: its icon with the caption in white beneath it, on a clear ground.
QPixmap DrawButtonFace(TBigButton button, TFaceState state, const QString& caption, const QFont& font);

// The seven faces of the large buttons in image-list order: open normal and hot, save
// normal, hot and disabled, about normal and hot.
struct TButtonCaptions {
    QString Open, Save, About;
};
QList<QPixmap> DrawButtonImageList(const TButtonCaptions& captions, const QFont& font);

// Headphones drawn into the skin at the left of the title band, reaching into the body.
void PaintHeadphones(QImage& skin, const QPoint& topLeft);

QPixmap DrawBusyPanel(const QSize& size);           // ground of the busy notice (white text on it)
QPixmap DrawFileStateIcon(bool loaded);             // 16 x 16 note: coloured when a file is loaded
QPixmap DrawTrackBarThumbs();                       // 54 x 18: normal, hot and pressed, 18 pixels each
QPixmap DrawChromeButton(bool closeButton, bool hot);  // close 40 x 20, minimise 27 x 20
QPixmap DrawPreviewGlyph(bool play);                // 16 x 16 glyph of the play and stop buttons
