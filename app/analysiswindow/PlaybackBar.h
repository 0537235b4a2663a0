#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;
class QSlider;

// The controls that play a loaded recording back: "Lecture", "Pause", the speed (×1, ×10, ×60)
// and a slider over the whole file, the moment shown in its tooltip. Narrow enough to share the
// file buttons' row. It shows the player's state and asks for changes; the
// window does them.
class PlaybackBar : public QWidget {
    Q_OBJECT
public:
    explicit PlaybackBar(QWidget* parent = nullptr);

    // The file's first and last times; the slider's steps are seconds.
    void setRange(qint64 startMs, qint64 endMs);
    void setPosition(qint64 timeMs); // without seekRequested
    void setPlaying(bool playing);
    int speed() const;

signals:
    void playRequested();
    void pauseRequested();
    void speedChosen(int speed);
    void seekRequested(qint64 timeMs);

private:
    void showTime(qint64 timeMs);

    QPushButton* m_play = nullptr;  // "Lecture"
    QPushButton* m_pause = nullptr; // "Pause"
    QComboBox* m_speed = nullptr;
    QSlider* m_position = nullptr;
    qint64 m_startMs = 0;
};
