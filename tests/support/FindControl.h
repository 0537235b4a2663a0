#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// The control of that name under `root`; a name that finds nothing, or a control of another
// kind, is a fault in the test and stops it.
template <typename T> T* findControl(const QObject* root, const QString& name)
{
    T* control = root->findChild<T*>(name);
    if (!control)
        qFatal("no control \"%s\" of the expected kind", qPrintable(name));
    return control;
}

// The same for a test that holds the root itself.
template <typename T> T* control(const QObject& root, const QString& name)
{
    return findControl<T>(&root, name);
}
