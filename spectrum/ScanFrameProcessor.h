#pragma once

#include "SpectrumData.h"

#include <QByteArray>
#include <QObject>

class FrameSink;

// Runs one scan frame: tells that it begins (the diagram re-arms), resets the bars, stores
// each level the frame brings for channels 1 to 80 and shows it on its bar, then tells that
// it ends (the diagram step runs).
class ScanFrameProcessor : public QObject {
    Q_OBJECT
public:
    ScanFrameProcessor(LevelTable& tab_niveau, FrameSink& bars, QObject* parent = nullptr);

public slots:
    void traite_trame(const QByteArray& T);

signals:
    // Before anything of the frame is shown.
    void frameBegins();
    // The frame took up a channel number: the text it came in is used up. Comes after the
    // bars are reset and before any level is stored.
    void channelsTakenUp();
    // Every level of the frame is stored and shown.
    void frameEnds();

private:
    LevelTable& m_tab_niveau;
    FrameSink& m_bars;
};
