/*
 * Builds the window's fonts through one helper, which gives Qt the families in order of preference
 * and a style hint to guide the fallback when none of them is installed.
 */
#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace fonts {

namespace {

QFont pick(const QStringList& families, double points, QFont::StyleHint hint)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    // Set as a real number, since setPointSize takes an int and would lose the quarter in 8.25.
    font.setPointSizeF(points);
    return font;
}

} // namespace

QFont sansSerif(bool italic)
{
    QFont font = pick({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"},
                      8.25, QFont::SansSerif);
    font.setItalic(italic);
    return font;
}

QFont fixedPitch()
{
    QFont font = pick({"Fixedsys", "Liberation Mono", "DejaVu Sans Mono"}, 9, QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QFont serif()
{
    return pick({"Times New Roman", "Liberation Serif", "DejaVu Serif"}, 8.25, QFont::Serif);
}

} // namespace fonts
