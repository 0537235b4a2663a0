/*
 * Turns button identifiers and fixed names into icons and a pixmap loaded from the compiled-in
 * resources; each call builds a new object, and QPixmap needs the application object to exist
 * first.
 */
#include "Pictures.h"

namespace pictures {

namespace {

QString resource(const QString& name)
{
    // For example "connexion-32" gives ":/pictures/connexion-32.png".
    return QStringLiteral(":/pictures/%1.png").arg(name);
}

// Every button picture comes as "<name>-32.png" and "<name>-16.png".
QIcon buttonIcon(const QString& name)
{
    QIcon icon;
    icon.addFile(resource(name + QStringLiteral("-32")));
    icon.addFile(resource(name + QStringLiteral("-16")));
    return icon;
}

QString fileName(Button which)
{
    switch (which) {
    case Button::Connexion:
        return QStringLiteral("connexion");
    case Button::Diagramme:
        return QStringLiteral("diagramme");
    case Button::Memorisation:
        return QStringLiteral("memorisation");
    case Button::Communication:
        return QStringLiteral("communication");
    case Button::Quitter:
        return QStringLiteral("quitter");
    case Button::IdChip:
        return QStringLiteral("id");
    case Button::Eeprom:
        return QStringLiteral("eeprom");
    case Button::Transferer:
        return QStringLiteral("transferer");
    }
    // The switch has no default, so a compiler can warn when a new Button lacks a case; a value
    // outside the enum must never get here, as that is undefined behaviour.
    Q_UNREACHABLE();
}

} // namespace

QIcon button(Button which)
{
    return buttonIcon(fileName(which));
}

QIcon heldDown()
{
    return buttonIcon(QStringLiteral("enfonce"));
}

QPixmap banner()
{
    return QPixmap(resource(QStringLiteral("banner")));
}

QIcon appIcon()
{
    QIcon icon;
    for (const char* size : {"16", "32", "48", "256"})
        icon.addFile(resource(QStringLiteral("icon-") + QLatin1String(size)));
    return icon;
}

} // namespace pictures
