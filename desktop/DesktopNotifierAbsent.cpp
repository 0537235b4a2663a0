#include "DesktopNotifier.h"

// Systems without D-Bus: no notification service the program knows how to reach.

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {}

void DesktopNotifier::notify(const QString&, const QString&, const QString&)
{
    QMetaObject::invokeMethod(
        this, [this] { emit notified(false); }, Qt::QueuedConnection);
}
