/*
 * Writes sources as semicolon-separated text, one row each in the order given. Numbers go through
 * QByteArray::number, which ignores the locale, and the free text is cleaned first so that it
 * cannot break a row.
 */
#include "SourceCsv.h"

#include <QByteArrayList>
#include <QDateTime>

namespace {

inline constexpr int kPercentDecimals = 1;
inline constexpr int kDbmDecimals = 2;

QByteArray localTime(qint64 ms)
{
    // The text carries no UTC offset, so it can only be read back in the same time zone.
    return QDateTime::fromMSecsSinceEpoch(ms)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
        .toLatin1();
}

// A French line for people: no separator may end a field early.
QByteArray textField(const QString& text)
{
    // Works on a copy: "a;b" becomes "a,b" and a line break becomes a space, which keeps one
    // source on one row.
    QString field = text;
    field.replace(QLatin1Char(';'), QLatin1Char(','));
    field.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return field.toUtf8();
}

} // namespace

QByteArray sourceListCsv(const QList<Source>& sources)
{
    QByteArray csv = "first_seen;last_seen;first_channel;last_channel;kind;detail;active_pct;"
                     "peak_level;peak_dbm;why\n";
    for (const Source& source : sources) {
        // The order must match the header above; a kind without a plan channel still gets an empty
        // field, so later columns do not shift.
        const QByteArrayList fields{
            localTime(source.firstSeenMs),
            localTime(source.lastSeenMs),
            QByteArray::number(source.firstChannel),
            QByteArray::number(source.lastChannel),
            sourceKindKey(source.kind).toLatin1(),
            kindHasPlanChannel(source.kind) ? QByteArray::number(source.planChannel) : QByteArray(),
            QByteArray::number(source.activePercent(), 'f', kPercentDecimals),
            QByteArray::number(source.peakLevel),
            QByteArray::number(source.peakDbm(), 'f', kDbmDecimals),
            textField(source.why)};
        csv += fields.join(';') + '\n';
    }
    return csv;
}
