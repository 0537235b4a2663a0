#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// Every control carries the name the window gives it as its objectName ("Combo1", and
// "PAR(3)" for element 3 of a control array); whoever connects or checks a control finds it
// by that name.

inline QString elementName(const char* array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// The control of that name under `root`; a name that finds nothing, or a control of another
// kind, is a fault in the program and stops it.
template <typename T> T* findControl(const QObject* root, const QString& name)
{
    T* control = root->findChild<T*>(name);
    if (!control)
        qFatal("no control \"%s\" of the expected kind", qPrintable(name));
    return control;
}
