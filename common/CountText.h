#pragma once

#include <QLocale>
#include <QString>

// A count as a reader of any language reads it: plain digits with the C locale (for files and
// scripts); with a user's locale, its digits with thousands set apart by a narrow no-break
// space ("1 018"), never by a comma or a point that a French or an English reader would take
// for a decimal sign.
QString countNumber(qint64 count, const QLocale& locale = QLocale::c());

// A count and its words in French: the singular below 2 ("0 trame", "1 ligne illisible"),
// the plural from 2 on ("4 lignes illisibles"), the number as countNumber() writes it.
QString countText(qint64 count, const QString& singular, const QString& plural,
                  const QLocale& locale = QLocale::c());
