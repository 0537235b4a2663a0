#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own artwork, compiled in as resources. The sources are the SVG files
// in app/pictures/src; scripts/make-pictures renders them.
namespace pictures {

// The graphical buttons that carry a picture.
enum class Button {
    Connexion,
    Diagramme,
    Memorisation,
    Communication,
    Quitter,
    IdChip,
    Eeprom,
    Transferer
};

// The button's picture, with its 32 x 32 and 16 x 16 images.
QIcon button(Button which);

// Shown by "Connexion" and "Diagramme" while the left button holds them down.
QIcon heldDown();

// The banner above the bar display, 798 x 61, opaque.
QPixmap banner();

// Window and desktop icon, with 16, 32, 48 and 256 pixel images.
QIcon appIcon();

} // namespace pictures
