/*
 * Registers fallback families for the built-in family and for Tahoma in QFont's substitution
 * table, which QFont tries in order where a family is missing. It also builds the two fonts the
 * window uses, each at a fixed point size.
 */
#include "EditorFonts.h"

#include <QStringList>

#include "BuiltInTexts.h"

void InstallFontSubstitutes()
{
    QFont::insertSubstitutions(BuiltInFontFamily(), BuiltInFontStandIns());
    const QStringList latin = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                               QStringLiteral("Noto Sans"), QStringLiteral("WenQuanYi Zen Hei")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), latin);
}

QFont LayoutFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    return font;
}

QFont BuiltInFont()
{
    QFont font(BuiltInFontFamily());
    font.setPointSize(BuiltInFontPoints);
    return font;
}
