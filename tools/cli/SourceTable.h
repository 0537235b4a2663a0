#pragma once

#include "Source.h"

#include <QLocale>
#include <QStringList>

// The source list for people on a terminal: when, where, what, how often, how strong and why,
// in French, numbers in their locale.
QStringList sourceTableText(const QList<Source>& sources, const QLocale& locale = QLocale());
