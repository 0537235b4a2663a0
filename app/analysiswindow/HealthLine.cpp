/*
 * Shows the state of the link as one line of counters, with a hint and a notice below that appear
 * only when they have text. A timer, or a change of connection, leads to refresh(), which has the
 * HealthWatch take a sample of the counters at the clock's time and turns the report into text.
 * The notice follows its own path and is left alone by refresh().
 */
#include "HealthLine.h"

#include "CountText.h"
#include "DurationText.h"
#include "LinkHealth.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// Dark red on the window's ground: it must be seen, yet it is advice, not an alarm.
inline constexpr QRgb kHintColour = 0xFFA01010;

// A dash stands for a rate not yet known, which differs from a measured 0.
QString rateText(const std::optional<double>& rate, const QLocale& locale)
{
    return rate ? locale.toString(*rate, 'f', 1) : QStringLiteral("-");
}

QString countersText(const HealthReport& report, const QLocale& locale)
{
    const QString link =
        report.connected ? QStringLiteral("Liaison ouverte") : QStringLiteral("Liaison fermée");
    const QString last = report.sinceLastFrameMs
                             ? QStringLiteral("dernière trame il y a %1")
                                   .arg(durationText(*report.sinceLastFrameMs, locale))
                             : QStringLiteral("aucune trame reçue");
    // All five texts go into a single arg() call, so a "%" inside one of them is not taken for
    // another place marker.
    return QStringLiteral("%1 : %2 trames/s reçues, %3/s affichées par les barres, %4, %5")
        .arg(link, rateText(report.framesPerSecond, locale),
             rateText(report.shownPerSecond, locale),
             countText(report.damagedFrames, QStringLiteral("abîmée"), QStringLiteral("abîmées"),
                       locale),
             last);
}

// An empty result means there is nothing to advise, and refresh() hides the label on it.
QString hintText(const HealthReport& report, const QLocale& locale)
{
    const QString quiet = durationText(report.quietMs, locale);
    // There is no default case, so that a compiler can warn when a new LinkHint is not handled
    // here. Each value must return, since running on to Q_UNREACHABLE() is undefined behaviour.
    switch (report.hint) {
    case LinkHint::None:
        return {};
    case LinkHint::NoFrame:
        return QStringLiteral("Aucune trame depuis %1 : vérifiez le port choisi, que la carte "
                              "est alimentée et que la vitesse est de 38400 bit/s.")
            .arg(quiet);
    case LinkHint::BytesWithoutFrames:
        return QStringLiteral("Des octets arrivent mais aucune trame depuis %1 : la vitesse "
                              "n'est sans doute pas de 38400 bit/s, ou ce port n'est pas "
                              "celui de la carte.")
            .arg(quiet);
    }
    Q_UNREACHABLE();
}

} // namespace

// Only a reference to the counters is kept, so they must outlive this widget. The timer is set up
// but not started: setWatching() does that.
HealthLine::HealthLine(const LinkHealth& health, QWidget* parent)
    : QWidget(parent), m_health(health),
      m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }), m_counters(new QLabel(this)),
      m_hint(new QLabel(this)), m_notice(new QLabel(this))
{
    m_counters->setObjectName(QStringLiteral("healthCounters"));
    // With the width ignored, a long line of counters does not force the window to be wider.
    m_counters->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // may be cut
    m_hint->setObjectName(QStringLiteral("healthHint"));
    m_notice->setObjectName(QStringLiteral("windowNotice"));
    for (QLabel* advice : {m_hint, m_notice}) {
        advice->setWordWrap(true);
        // Left to itself, a QLabel would take text that looks like HTML for markup.
        advice->setTextFormat(Qt::PlainText); // file names
        QPalette palette = advice->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(kHintColour));
        advice->setPalette(palette);
        advice->hide();
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_counters);
    layout->addWidget(m_hint);
    layout->addWidget(m_notice);

    m_timer.setInterval(kHealthRefreshMs);
    connect(&m_timer, &QTimer::timeout, this, &HealthLine::refresh);
    refresh();
}

void HealthLine::setConnected(bool connected)
{
    // The watch learns of the change before refresh() samples it, so the new state shows at once
    // and not at the next tick.
    m_watch.setConnected(connected, m_health, m_clock());
    refresh();
}

void HealthLine::setWatching(bool watching)
{
    if (watching) {
        // Refreshes first, as the timer's first tick comes only after 500 ms and the text may be
        // old. After a long pause, the rates from this sample are averages over the whole pause.
        refresh();
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

void HealthLine::setNotice(const QString& notice)
{
    m_notice->setText(notice);
    m_notice->setVisible(!notice.isEmpty());
}

void HealthLine::refresh()
{
    // Sampling also moves the watch's own baselines forward, so this is more than a read.
    const HealthReport report = m_watch.sample(m_health, m_clock());
    const QLocale locale;
    m_counters->setText(countersText(report, locale));
    const QString hint = hintText(report, locale);
    m_hint->setText(hint);
    m_hint->setVisible(!hint.isEmpty());
}
