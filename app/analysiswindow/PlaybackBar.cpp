/*
 * Turns clicks, key presses and drags into requests, and shows the state it is told, without
 * playing anything itself. The slider counts whole seconds from m_startMs, so setRange() must come
 * before setPosition(). Positions set by the program are kept from coming back as seeks, while the
 * user's own moves end in seekRequested().
 */
#include "PlaybackBar.h"

#include "TimeFormat.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QSlider>

namespace {

inline constexpr int kSpeeds[] = {1, 10, 60};

QString clockText(qint64 timeMs)
{
    const QLocale locale;
    return locale.toString(QDateTime::fromMSecsSinceEpoch(timeMs).time(),
                           timeFormatWithSeconds(locale));
}

} // namespace

PlaybackBar::PlaybackBar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_play = new QPushButton(QStringLiteral("Lecture"), this);
    m_play->setObjectName(QStringLiteral("play"));
    m_play->setToolTip(QStringLiteral("Rejoue le fichier comme il a été reçu"));
    m_pause = new QPushButton(QStringLiteral("Pause"), this);
    m_pause->setObjectName(QStringLiteral("pause"));
    m_pause->setEnabled(false);
    layout->addWidget(m_play);
    layout->addWidget(m_pause);
    m_speed = new QComboBox(this);
    m_speed->setObjectName(QStringLiteral("playbackSpeed"));
    m_speed->setToolTip(QStringLiteral("Vitesse de lecture"));
    // The number goes along as the item's data, which speed() reads back; the label "×10" would
    // not convert to an int.
    for (const int speed : kSpeeds)
        m_speed->addItem(QStringLiteral("×%1").arg(speed), speed);
    layout->addWidget(m_speed);
    m_position = new QSlider(Qt::Horizontal, this);
    m_position->setObjectName(QStringLiteral("playbackPosition"));
    layout->addWidget(m_position, 1);

    connect(m_play, &QPushButton::clicked, this, &PlaybackBar::playRequested);
    connect(m_pause, &QPushButton::clicked, this, &PlaybackBar::pauseRequested);
    connect(m_speed, &QComboBox::currentIndexChanged, this, [this] { emit speedChosen(speed()); });
    // A drag goes there when let go: each seek reads up to an hour again.
    const auto seek = [this] {
        // Widened to 64 bits before use as a time: with a start at 5000 ms, value 90 asks for
        // 95000 ms.
        emit seekRequested(m_startMs + 1000 * qint64(m_position->value()));
    };
    connect(m_position, &QSlider::sliderReleased, this, seek);
    // valueChanged also comes during a drag; then only the tooltip follows, and sliderReleased
    // asks for the one seek.
    connect(m_position, &QSlider::valueChanged, this, [this, seek] {
        showTime(m_startMs + 1000 * qint64(m_position->value()));
        if (!m_position->isSliderDown())
            seek(); // a click beside the handle, a key
    });
}

void PlaybackBar::setRange(qint64 startMs, qint64 endMs)
{
    m_startMs = startMs;
    // A new range can clamp the slider's value and so emit valueChanged, which would ask for a
    // seek nobody made.
    const QSignalBlocker quiet(m_position);
    // The division drops the part of a second left at the end: 90500 ms give a maximum of 90.
    m_position->setRange(0, int((endMs - startMs) / 1000));
    // A page is a twentieth of the file, but at least a second: 3600 s give 180, while 10 s would
    // give 0 without the max.
    m_position->setPageStep(std::max(1, m_position->maximum() / 20));
}

void PlaybackBar::showTime(qint64 timeMs)
{
    m_position->setToolTip(QStringLiteral("%1 ; glissez pour aller à un autre moment du fichier")
                               .arg(clockText(timeMs)));
}

void PlaybackBar::setPosition(qint64 timeMs)
{
    showTime(timeMs);
    if (m_position->isSliderDown())
        return; // the user holds it
    // Without the blocker, each position shown during playback would be sent back as a seek.
    const QSignalBlocker quiet(m_position);
    m_position->setValue(int((timeMs - m_startMs) / 1000));
}

void PlaybackBar::setPlaying(bool playing)
{
    m_play->setEnabled(!playing);
    m_pause->setEnabled(playing);
}

int PlaybackBar::speed() const
{
    return m_speed->currentData().toInt();
}
