/*
 * Paints the editor window's pictures with QPainter at run time: large button faces, headphones
 * drawn into the skin, the busy panel, small icons, track bar thumbs, chrome buttons and preview
 * glyphs. Each function makes its own pixmap or paints into the image it is given, so they share
 * no state and can be called in any order. DrawButtonFace picks one of three icon helpers by
 * button and takes its colour from InkFor; DrawButtonImageList calls it seven times to build the
 * image list.
 */
#include "EditorPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "SkinColours.h"

namespace {
// A closed outline in the ink, lightly filled.
void DrawOutline(QPainter& p, const QColor& ink, const QPolygonF& corners)
{
    // The fill is white at alpha 60 whatever the state, so a disabled icon keeps the same faint
    // body and only its ink changes.
    p.setPen(QPen(ink, 2));
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawPolygon(corners);
}

void DrawOpenIcon(QPainter& p, const QColor& ink)
{
    // A page with a folded corner and a music note on it.
    DrawOutline(p, ink, {{18, 6}, {38, 6}, {46, 14}, {46, 42}, {18, 42}});
    // These two lines draw the folded flap: down from the cut corner at (38, 6), then across to
    // (46, 14), closing the triangle the outline's diagonal began.
    p.drawLine(38, 6, 38, 14);
    p.drawLine(38, 14, 46, 14);
    // The brush must change here, since DrawOutline left the translucent white one; the note heads
    // are filled ink with no outline.
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(23, 31, 7, 5.5));
    p.drawEllipse(QRectF(33, 28, 7, 5.5));
    p.setPen(QPen(ink, 2));
    // Each stem rises from its head's right side: the head spanning x 23 to 30 gets its stem at x
    // 29, the one spanning 33 to 40 at x 39.
    p.drawLine(QPointF(29, 33), QPointF(29, 19));
    p.drawLine(QPointF(39, 30), QPointF(39, 16));
    // A thicker beam joins the stem tops, sloping from y 19 to 16 as the heads are offset.
    p.setPen(QPen(ink, 3));
    p.drawLine(QPointF(29, 19), QPointF(39, 16));
}

void DrawSaveIcon(QPainter& p, const QColor& ink)
{
    // A floppy disk: body, shutter and label.
    DrawOutline(p, ink, {{15, 6}, {44, 6}, {49, 11}, {49, 42}, {15, 42}});
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawRect(21, 7, 20, 11);
    // A fully transparent brush leaves the label as an outline only.
    p.setBrush(QColor(0, 0, 0, 0));
    p.setPen(QPen(ink, 2));
    p.drawRect(20, 26, 24, 15);
    p.setPen(Qt::NoPen);
    // The slot lies inside the ink shutter drawn at (21, 7); deep blue at alpha 200 lets it show
    // against the ink.
    QColor shutterSlot = SkinDeepBlue;
    shutterSlot.setAlpha(200);
    p.setBrush(shutterSlot);
    p.drawRect(35, 9, 4, 7);
}

void DrawAboutIcon(QPainter& p, const QColor& ink)
{
    // A round information sign.
    p.setPen(QPen(ink, 2.5));
    p.setBrush(QColor(255, 255, 255, 60));
    // Radius 17 around (32, 24) spans y 7 to 41, clear of the caption strip that starts at y 45.
    p.drawEllipse(QPointF(32, 24), 17, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The dot and the rounded bar below it form the letter i, both centred on x 32.
    p.drawEllipse(QPointF(32, 14.5), 2.6, 2.6);
    p.drawRoundedRect(QRectF(29.6, 20, 4.8, 14), 1.5, 1.5);
}

QColor InkFor(TFaceState state)
{
    // Only Disabled dims the ink; Normal and Hot both draw white and differ only in the hot plate.
    return state == TFaceState::Disabled ? QColor(170, 190, 205) : QColor(Qt::white);
}
}

QPixmap DrawButtonFace(TBigButton button, TFaceState state, const QString& caption, const QFont& font)
{
    QPixmap face(64, 64);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offset puts the 1-pixel pen on pixel centres, so the plate's edge stays sharp
    // inside 64 x 64.
    if (state == TFaceState::Hot) {
        p.setPen(QPen(QColor(255, 255, 255, 150), 1));
        p.setBrush(QColor(255, 255, 255, 55));
        p.drawRoundedRect(QRectF(0.5, 0.5, 63, 63), 6, 6);
    }
    const QColor ink = InkFor(state);
    switch (button) {
    case TBigButton::Open: DrawOpenIcon(p, ink); break;
    case TBigButton::Save: DrawSaveIcon(p, ink); break;
    case TBigButton::About: DrawAboutIcon(p, ink); break;
    }
    QFont captionFont = font;
    // A pixel size keeps the bold caption fitting the 17-pixel strip whatever the screen; only the
    // family and the rest come from font.
    captionFont.setPixelSize(13);
    captionFont.setBold(true);
    p.setFont(captionFont);
    p.setPen(ink);
    p.drawText(QRect(0, 45, 64, 17), Qt::AlignCenter, caption);
    return face;
}

QList<QPixmap> DrawButtonImageList(const TButtonCaptions& captions, const QFont& font)
{
    // The order is the image-list order; only Save gets a Disabled face.
    return {
        DrawButtonFace(TBigButton::Open, TFaceState::Normal, captions.Open, font),
        DrawButtonFace(TBigButton::Open, TFaceState::Hot, captions.Open, font),
        DrawButtonFace(TBigButton::Save, TFaceState::Normal, captions.Save, font),
        DrawButtonFace(TBigButton::Save, TFaceState::Hot, captions.Save, font),
        DrawButtonFace(TBigButton::Save, TFaceState::Disabled, captions.Save, font),
        DrawButtonFace(TBigButton::About, TFaceState::Normal, captions.About, font),
        DrawButtonFace(TBigButton::About, TFaceState::Hot, captions.About, font),
    };
}

void PaintHeadphones(QImage& skin, const QPoint& at)
{
    QPainter p(&skin);
    p.setRenderHint(QPainter::Antialiasing);
    // Translating makes every coordinate below relative to at; the glow disc reaches from x -2 to
    // 142.
    p.translate(at);
    // Soft light disc behind, so the picture reads on the band and on the white body.
    QRadialGradient glow(QPointF(70, 62), 72);
    glow.setColorAt(0, QColor(255, 255, 255, 90));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(70, 62), 72, 72);
    // Headband.
    QPainterPath band;
    // arcMoveTo puts the path's start at 180 degrees, the left end, without a line; the sweep of
    // -180 then runs clockwise over the top to the right end, an upper half-ellipse.
    band.arcMoveTo(QRectF(18, 8, 104, 110), 180);
    band.arcTo(QRectF(18, 8, 104, 110), 180, -180);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 40, 55), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(band);
    // The same path again, thinner and lighter, lays a highlight along the middle of the dark
    // band.
    p.setPen(QPen(QColor(120, 130, 145), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(band);
    // Ear cups.
    for (const qreal x : {8.0, 104.0}) {
        QLinearGradient cup(x, 0, x + 28, 0);
        cup.setColorAt(0, QColor(50, 60, 75));
        cup.setColorAt(1, QColor(15, 20, 30));
        p.setPen(QPen(QColor(10, 12, 18), 1.5));
        p.setBrush(cup);
        p.drawRoundedRect(QRectF(x, 58, 28, 58), 11, 11);
        p.setBrush(QColor(210, 40, 40));
        p.setPen(Qt::NoPen);
        // The red pad goes on each cup's inner side: the left cup at x 8 gets it at x 30, its
        // right edge; the right cup at x 104 gets it at x 104, its left edge.
        p.drawRoundedRect(QRectF(x + (x < 50 ? 22 : 0), 66, 6, 42), 3, 3);
    }
}

QPixmap DrawBusyPanel(const QSize& size)
{
    QPixmap panel(size);
    // White first, so the corners outside the rounded rectangle are white.
    panel.fill(Qt::white);
    QPainter p(&panel);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, SkinBandLight);
    fill.setColorAt(1, SkinBandDark);
    p.setPen(QPen(SkinDeepBlue, 1));
    p.setBrush(fill);
    // Inset by half a pixel and one pixel smaller, so the 1-pixel frame lies wholly inside the
    // pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    // An hourglass at the left of the text.
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(QColor(255, 255, 255, 80));
    // Six points pass the waist at (16, 25) twice, so one polygon draws both bulbs.
    const QPolygonF glass({QPointF(10, 14), QPointF(22, 14), QPointF(16, 25), QPointF(22, 36), QPointF(10, 36),
                           QPointF(16, 25)});
    p.drawPolygon(glass);
    return panel;
}

QPixmap DrawFileStateIcon(bool loaded)
{
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // Gold when loaded, grey otherwise; the note's shape is the same either way.
    const QColor ink = loaded ? QColor(255, 210, 40) : QColor(170, 170, 170);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QRectF(1.5, 10.5, 5.5, 4.5));
    p.drawEllipse(QRectF(8.5, 9, 5.5, 4.5));
    p.setPen(QPen(ink, 1.6));
    p.drawLine(QPointF(6.5, 12.5), QPointF(6.5, 3));
    p.drawLine(QPointF(13.5, 11), QPointF(13.5, 1.5));
    p.setPen(QPen(ink, 2.6));
    p.drawLine(QPointF(6.5, 3), QPointF(13.5, 1.5));
    return icon;
}

QPixmap DrawTrackBarThumbs()
{
    // Three 18-pixel cells side by side; i picks the cell and its rim colour.
    QPixmap strip(54, 18);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor rims[3] = {SkinControlFrame, SkinBandLight, SkinDeepBlue};
    for (int i = 0; i < 3; ++i) {
        // The gradient's centre sits up and left of the knob's centre at (i * 18 + 9, 9), lighting
        // it from the top left; cell 2, the pressed one, gets a darker outer tint.
        QRadialGradient knob(QPointF(i * 18 + 7, 6), 10);
        knob.setColorAt(0, Qt::white);
        knob.setColorAt(1, i == 2 ? QColor(170, 205, 228) : QColor(205, 228, 242));
        p.setPen(QPen(rims[i], 1.5));
        p.setBrush(knob);
        p.drawEllipse(QRectF(i * 18 + 2, 2, 14, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(rims[i]);
        p.drawEllipse(QPointF(i * 18 + 9, 9), 2.5, 2.5);
    }
    return strip;
}

QPixmap DrawChromeButton(bool closeButton, bool hot)
{
    const QSize size = closeButton ? QSize(40, 20) : QSize(27, 20);
    QPixmap face(size);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    if (hot) {
        p.setPen(Qt::NoPen);
        // A hot close button turns solid red; a hot minimise button gets only a faint white wash.
        p.setBrush(closeButton ? QColor(215, 60, 50) : QColor(255, 255, 255, 70));
        p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 3, 3);
    }
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // The close face centres its cross at (20, 10), the minimise face its bar on x 13.5.
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    if (closeButton) {
        p.drawLine(c + QPointF(-4.5, -4.5), c + QPointF(4.5, 4.5));
        p.drawLine(c + QPointF(-4.5, 4.5), c + QPointF(4.5, -4.5));
    } else {
        // Minimise is one horizontal bar 4 pixels below the centre.
        p.drawLine(c + QPointF(-5, 4), c + QPointF(5, 4));
    }
    return face;
}

QPixmap DrawPreviewGlyph(bool play)
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (play) {
        p.setBrush(QColor(0, 140, 60));
        p.drawPolygon(QPolygonF({QPointF(4, 2.5), QPointF(13.5, 8), QPointF(4, 13.5)}));
    } else {
        p.setBrush(QColor(200, 30, 30));
        p.drawRoundedRect(QRectF(3, 3, 10, 10), 1.5, 1.5);
    }
    return glyph;
}
