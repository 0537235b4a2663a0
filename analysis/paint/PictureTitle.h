#pragma once

#include <QRect>
#include <QString>

class QPainter;

// A title line over the analysis picture: the companion's render names there what it drew
// and the time it covers. Needs a QGuiApplication (for its font).
namespace picture_title {

// The height of the band the title takes, in pixels.
int bandHeight();

// The title centred in the band, on the picture's ground; a title wider than the band is
// shortened in its middle, so that its start and its end stay.
void paint(QPainter& painter, const QRect& band, const QString& title);

} // namespace picture_title
