#pragma once

#include <QLocale>
#include <QString>

// A count and its words in French: the singular below 2 ("0 trame", "1 ligne illisible"),
// the plural from 2 on ("4 lignes illisibles"). The number is written by `locale`: plain
// digits by default, "1 234" in a French locale.
QString countText(qint64 count, const QString& singular, const QString& plural,
                  const QLocale& locale = QLocale::c());
