/*
 * Shows the sweeps of the live link or of an opened recording as a picture, with tables, alerts
 * and markers beside it. A set m_recording means that a file is in view, and most reads go through
 * shownModel(). Live sweeps enter the picture as they come, while a recording's come from a player
 * driven by m_playTicks; timers pace the repaints and the tables. A change of source ends in
 * showSource(), which gives the picture its history again and notes how far it has been fed.
 * Hiding the window stops the timers, but the live model goes on.
 */
#include "AnalysisWindow.h"

#include "AdviceLine.h"
#include "AlertsPanel.h"
#include "CountText.h"
#include "Diagnosis.h"
#include "LiveAlerts.h"
#include "MarkerPanel.h"
#include "NetworkTable.h"
#include "OccupancyTable.h"
#include "PictureView.h"
#include "PlaybackBar.h"
#include "ReadingText.h"
#include "RecordingFiles.h"
#include "SourceList.h"
#include "TraceSwitches.h"
#include "WindowPlace.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

inline constexpr QSize kFirstSize(1100, 800);
// The picture takes what the side panel, at its preferred width, leaves.
inline constexpr int kSideWidth = 400;

// The reading line while the pointer is off the plots.
const QString kReadingPrompt =
    QStringLiteral("Pointez la cascade ou les courbes pour lire canal, fréquence et niveaux ; "
                   "cliquez ou glissez dans la cascade pour revoir une trame, cliquez sur les "
                   "courbes pour placer un marqueur.");

const QString kMainSplitter = QStringLiteral("mainSplitter");
// Named anew when it went from two sections to three: the sizes kept for two would leave the
// third closed.
const QString kSideSplitter = QStringLiteral("sideColumn");

// A panel scrolled when the window is small rather than holding it tall.
QWidget* scrolled(QWidget* panel, QWidget* parent)
{
    // The area takes ownership of the panel, and being resizable it widens the panel to fill it
    // instead of leaving it at its preferred size.
    auto* area = new QScrollArea(parent);
    area->setWidget(panel);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

QWidget* titled(const QString& title, QWidget* content, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(title, box);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    layout->addWidget(content, 1);
    return box;
}

// A line of text that may be cut rather than hold the window wide.
void letShrink(QLabel& label)
{
    label.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

} // namespace

AnalysisWindow::AnalysisWindow(AnalysisModel& live, LiveAlerts& alerts, const LinkHealth& health,
                               QWidget* parent)
    : AnalysisWindow(live, &alerts, health, parent)
{
}

AnalysisWindow::AnalysisWindow(AnalysisModel& live, const LinkHealth& health, QWidget* parent)
    : AnalysisWindow(live, nullptr, health, parent)
{
}

// Both public constructors end here. Without alerts from the caller the window makes its own
// LiveAlerts, so the reference m_alerts is bound in either case and the code below never has to
// test for it.
AnalysisWindow::AnalysisWindow(AnalysisModel& live, LiveAlerts* alerts, const LinkHealth& health,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), m_live(live), m_alerts(alerts ? *alerts : *new LiveAlerts(this))
{
    setObjectName(QStringLiteral("analysisWindow"));
    setWindowTitle(QString::fromUtf8(kAnalysisWindowTitle));
    m_repaint.setSingleShot(true);
    m_tables.setSingleShot(true);
    m_tables.setInterval(kTablesRefreshMs);
    m_playTicks.setInterval(kPlayTickMs);
    // Started once and left running: every time given to the player is read from this one clock,
    // so the times can be compared with each other.
    m_playClock.start();
    // Callbacks and not values, because the model and the picture in view change when the user
    // goes from live to a file and back.
    m_files = new RecordingFiles(m_settings,
                                 {[this]() -> const AnalysisModel& { return shownModel(); },
                                  [this] { return pictureImage(); }},
                                 this);
    m_files->setPrompts(standardFilePrompts(this));
    m_health = new HealthLine(health, this);

    buildControls();
    buildLayout();
    // Restoring the span and the trace switches changes those controls; already connected, they
    // would run setSpan() and write to the settings halfway through the set-up. The splitters must
    // exist by now, so the layout comes first.
    restoreSettings(); // before the controls' signals are connected
    connectControls();
}

QString AnalysisWindow::settingsRefusedNotice() const
{
    return QStringLiteral("Le fichier de réglages de la fenêtre %1 n'est pas utilisé : %2. La "
                          "fenêtre s'ouvre avec ses réglages par défaut et ne remplacera pas ce "
                          "fichier.")
        .arg(QDir::toNativeSeparators(m_settings.path()), m_settings.refusal());
}

AnalysisWindow::~AnalysisWindow()
{
    if (isVisible()) // closed with the program: no hide event comes
        saveLayout();
}

void AnalysisWindow::setFilePrompts(FilePrompts prompts)
{
    m_files->setPrompts(std::move(prompts));
}

void AnalysisWindow::setClock(HealthLine::Clock clock)
{
    m_health->setClock(std::move(clock));
}

void AnalysisWindow::setWifiScanner(std::unique_ptr<WifiScanner> scanner)
{
    m_diagnosis->setScanner(std::move(scanner));
}

void AnalysisWindow::buildControls()
{
    m_span = new QComboBox(this);
    m_span->setObjectName(QStringLiteral("span"));
    m_span->setToolTip(QStringLiteral("Durée montrée par la cascade, le tableau d'occupation et "
                                      "les sources"));
    // The choice travels as item data, so restoreSettings() and the change handler don't depend on
    // the order of the rows.
    for (SpanChoice span : kSpanChoices)
        m_span->addItem(spanLabel(span), int(span));
    m_switches = new TraceSwitches(this);
    m_switches->setObjectName(QStringLiteral("traces"));
    m_resetHolds = new QPushButton(QStringLiteral("Remise à zéro"), this);
    m_resetHolds->setObjectName(QStringLiteral("resetHolds"));
    m_resetHolds->setToolTip(QStringLiteral("Recommence le maximum, le minimum et la moyenne"));
    m_follow = new QPushButton(QStringLiteral("Suivre"), this);
    m_follow->setObjectName(QStringLiteral("follow"));
    m_follow->setToolTip(QStringLiteral("Quitte la trame choisie et suit la plus récente (Échap)"));
    // refreshPicture() enables it while the picture has a cursor, that is, while a chosen sweep is
    // shown.
    m_follow->setEnabled(false);

    m_open = new QPushButton(QStringLiteral("Ouvrir ..."), this);
    m_open->setObjectName(QStringLiteral("open"));
    m_open->setToolTip(QStringLiteral("Analyse un journal brut (log.txt) ou un enregistrement "
                                      "CSV ; le direct continue d'enregistrer"));
    m_goLive = new QPushButton(QStringLiteral("Direct"), this);
    m_goLive->setObjectName(QStringLiteral("live"));
    m_goLive->setToolTip(QStringLiteral("Revient aux trames reçues de la carte"));
    // refreshSourceLine() enables it when a recording is in view or a file is being read.
    m_goLive->setEnabled(false);
    m_exportRecording = new QPushButton(QStringLiteral("Exporter CSV"), this);
    m_exportRecording->setObjectName(QStringLiteral("exportRecording"));
    m_exportRecording->setToolTip(
        QStringLiteral("Enregistre les trames de la durée choisie dans un fichier CSV"));
    m_exportPicture = new QPushButton(QStringLiteral("Exporter PNG"), this);
    m_exportPicture->setObjectName(QStringLiteral("exportPicture"));
    m_exportPicture->setToolTip(QStringLiteral("Enregistre la cascade et les courbes en image"));
    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("source"));
    letShrink(*m_source); // a long file path
    m_playback = new PlaybackBar(this);
    m_playback->setObjectName(QStringLiteral("playback"));
    m_playback->setEnabled(false); // a recording's

    m_view = new PictureView(this);
    m_occupancy = new OccupancyTable(this);
    m_occupancy->setObjectName(QStringLiteral("occupancy"));
    m_diagnosis = new Diagnosis(m_settings, this);
    m_alertsPanel = new AlertsPanel(m_alerts, this);
    m_alertsPanel->setObjectName(QStringLiteral("alerts"));
    m_markers = new MarkerPanel(this);
    m_markers->setObjectName(QStringLiteral("markers"));
    m_reading = new QLabel(kReadingPrompt, this);
    m_reading->setObjectName(QStringLiteral("reading"));
    letShrink(*m_reading);
    m_health->setObjectName(QStringLiteral("health"));
}

void AnalysisWindow::buildLayout()
{
    auto* viewRow = new QHBoxLayout;
    viewRow->addWidget(new QLabel(QStringLiteral("Durée :"), this));
    viewRow->addWidget(m_span);
    viewRow->addSpacing(12);
    viewRow->addWidget(m_switches);
    viewRow->addWidget(m_resetHolds);
    viewRow->addWidget(m_follow);
    viewRow->addStretch(1);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_open);
    fileRow->addWidget(m_goLive);
    fileRow->addWidget(m_exportRecording);
    fileRow->addWidget(m_exportPicture);
    fileRow->addSpacing(12);
    fileRow->addWidget(m_playback, 1);
    fileRow->addSpacing(12);
    fileRow->addWidget(m_source, 1);

    m_sideSplitter = new QSplitter(Qt::Vertical, this);
    m_sideSplitter->setObjectName(kSideSplitter);
    const Diagnosis::Controls diagnosis = m_diagnosis->controls();
    // The advice and the occupancy table share one widget, so that the splitter moves them as one
    // section.
    auto* bands = new QWidget(m_sideSplitter);
    auto* bandsLayout = new QVBoxLayout(bands);
    bandsLayout->setContentsMargins(0, 0, 0, 0);
    bandsLayout->addWidget(&diagnosis.advice);
    bandsLayout->addWidget(m_occupancy, 1);
    m_sideSplitter->addWidget(
        titled(QStringLiteral("Sources"), &diagnosis.sources, m_sideSplitter));
    m_sideSplitter->addWidget(
        titled(QStringLiteral("Occupation des bandes"), bands, m_sideSplitter));
    // The networks, the markers and the alerts share a place, so that the window still fits a
    // small screen.
    auto* more = new QTabWidget(m_sideSplitter);
    more->setObjectName(QStringLiteral("sideTabs"));
    more->setDocumentMode(true);
    more->addTab(&diagnosis.networks, QStringLiteral("Réseaux Wi-Fi"));
    more->addTab(scrolled(m_markers, more), QStringLiteral("Marqueurs"));
    more->addTab(scrolled(m_alertsPanel, more), QStringLiteral("Alertes"));
    m_sideSplitter->addWidget(more);
    m_sideSplitter->setStretchFactor(0, 2); // the sources, then the bands' 32 rows
    m_sideSplitter->setStretchFactor(1, 2);
    m_sideSplitter->setStretchFactor(2, 1);
    m_mainSplitter = new QSplitter(Qt::Horizontal, this);
    m_mainSplitter->setObjectName(kMainSplitter);
    m_mainSplitter->addWidget(m_view);
    m_mainSplitter->addWidget(m_sideSplitter);
    // Extra width goes to the picture, while the side column keeps its own.
    m_mainSplitter->setStretchFactor(0, 1);
    // 1100 less 400 leaves 700 for the picture at the first size; a stored splitter state replaces
    // this in restoreSettings().
    m_mainSplitter->setSizes({kFirstSize.width() - kSideWidth, kSideWidth});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(viewRow);
    layout->addLayout(fileRow);
    layout->addWidget(m_mainSplitter, 1);
    layout->addWidget(m_reading);
    layout->addWidget(m_health);
}

void AnalysisWindow::connectControls()
{
    connect(&m_repaint, &QTimer::timeout, this, &AnalysisWindow::refreshPicture);
    connect(&m_tables, &QTimer::timeout, this, &AnalysisWindow::refreshTables);
    connect(&m_clock, &SpanClock::ticked, this, &AnalysisWindow::clockTicked);
    connect(&m_playTicks, &QTimer::timeout, this, &AnalysisWindow::playTicked);
    connect(m_playback, &PlaybackBar::playRequested, this, &AnalysisWindow::play);
    connect(m_playback, &PlaybackBar::pauseRequested, this, &AnalysisWindow::pausePlaying);
    connect(m_playback, &PlaybackBar::seekRequested, this, &AnalysisWindow::seek);
    // There is no player while live is shown; showRecording() reads the speed from the bar when it
    // makes one.
    connect(m_playback, &PlaybackBar::speedChosen, this, [this](int speed) {
        if (m_player)
            m_player->setSpeed(speed, m_playClock.elapsed());
    });
    connect(m_span, &QComboBox::currentIndexChanged, this,
            [this](int index) { setSpan(SpanChoice(m_span->itemData(index).toInt())); });
    connect(m_switches, &TraceSwitches::shownChanged, this, [this](TraceKinds kinds) {
        m_settings.setShownTraces(kinds);
        refreshPicture();
    });
    connect(m_resetHolds, &QPushButton::clicked, this, [this] {
        shown().resetHolds();
        refreshPicture();
    });
    connect(m_follow, &QPushButton::clicked, this, &AnalysisWindow::followNewest);
    // A window shortcut, so it works whichever control of this window has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &AnalysisWindow::followNewest);

    // The file is read with the threshold and span in view; showRecording() sets them once more in
    // case they change meanwhile.
    connect(m_open, &QPushButton::clicked, this,
            [this] { m_files->open(shownModel().threshold(), shownModel().span()); });
    connect(m_goLive, &QPushButton::clicked, this, &AnalysisWindow::showLive);
    connect(m_exportRecording, &QPushButton::clicked, m_files, &RecordingFiles::exportRecording);
    connect(m_exportPicture, &QPushButton::clicked, m_files, &RecordingFiles::exportPicture);
    connect(m_occupancy, &OccupancyTable::exportRequested, m_files,
            &RecordingFiles::exportOccupancy);
    connect(m_files, &RecordingFiles::readingChanged, this, &AnalysisWindow::refreshSourceLine);
    connect(m_files, &RecordingFiles::recordingRead, this, &AnalysisWindow::showRecording);

    connect(m_view, &PictureView::cursorPicked, this, &AnalysisWindow::refreshPicture);
    connect(m_view, &PictureView::pointerMoved, this, &AnalysisWindow::showReading);
    // Forgetting the channel matters as much as the text: with it still set, the next
    // refreshPicture() would write a reading over the prompt.
    connect(m_view, &PictureView::pointerLeft, m_reading, [this] {
        m_pointedChannel.reset();
        m_reading->setText(kReadingPrompt);
    });
    connect(m_diagnosis, &Diagnosis::sweepPicked, this, &AnalysisWindow::pickSerial);
    connect(m_diagnosis, &Diagnosis::timePicked, this, &AnalysisWindow::pickTime);
    connect(m_diagnosis, &Diagnosis::marksChanged, this, [this] {
        m_view->picture().setMarks(m_diagnosis->marks());
        m_view->repaintChanged();
    });

    connect(m_alertsPanel, &AlertsPanel::timePicked, this, &AnalysisWindow::pickTime);
    // Nothing is lost by skipping this while hidden or on a recording, since showSource() runs
    // showAlerts() when the window shows again or goes back to live.
    connect(&m_alerts, &LiveAlerts::logChanged, this, [this] {
        if (isVisible() && !m_recording)
            showAlerts();
    });
    // The rules are stored whether or not the window is visible, and before a recording's alerts
    // are worked out again.
    connect(&m_alerts, &LiveAlerts::rulesChanged, this, [this] {
        m_alerts.store(m_settings);
        alertRulesChanged();
    });
    connect(&m_alerts, &LiveAlerts::thresholdChanged, this, &AnalysisWindow::alertRulesChanged);

    connect(m_view, &PictureView::tracesClicked, m_markers, &MarkerPanel::placeAt);
    connect(m_markers, &MarkerPanel::markersChanged, this, [this](const MarkerSet& markers) {
        m_view->picture().setMarkers(markers);
        m_view->repaintChanged();
    });
    auto* remove = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    connect(remove, &QShortcut::activated, m_markers, &MarkerPanel::removeSelected);
}

// Applies the stored place, splitters, traces and span. The size is fitted to the screens before
// the window state is set, and nothing here relies on the controls' signals, which are not
// connected yet.
void AnalysisWindow::restoreSettings()
{
    if (!m_settings.refusal().isEmpty())
        m_health->setNotice(settingsRefusedNotice());
    const std::optional<WindowPlace> stored = readWindowPlace(m_settings.geometry());
    // Tells bringOntoScreens() whether to set a position too or just a size.
    m_placed = stored.has_value();
    if (stored)
        setGeometry(stored->geometry);
    else
        resize(kFirstSize);
    bringOntoScreens();
    if (stored) // the native window is made now, at a size the screens hold
        setWindowState(windowState()
                           .setFlag(Qt::WindowMaximized, stored->maximized)
                           .setFlag(Qt::WindowFullScreen, stored->fullScreen));
    // A state that Qt can't read changes nothing, so the sizes given in buildLayout() stay.
    m_mainSplitter->restoreState(m_settings.splitterState(kMainSplitter));
    m_sideSplitter->restoreState(m_settings.splitterState(kSideSplitter));
    m_switches->setShown(m_settings.shownTraces());
    const SpanChoice span = m_settings.span();
    // No handler hears this change yet, so the live model and the picture are given the span by
    // hand below.
    m_span->setCurrentIndex(m_span->findData(int(span)));
    m_live.setSpan(span);
    m_view->picture().setSpan(spanLengthMs(span));
}

void AnalysisWindow::bringOntoScreens()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return; // the screen gives its size
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    // Before the window is first shown its frame is not known yet (none is counted): the
    // next show fits it again.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    // The width of the window's frame on each side. An inner area of 1100 by 800 at (8, 31) in a
    // frame of 1116 by 839 at (0, 0) gives 8 left, 31 top, 8 right and 8 bottom.
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    // Grown to the smallest size the layout accepts before fitting, so that the size fitted is one
    // the window can take.
    const QRect wanted(inner.topLeft(), inner.size().expandedTo(minimumSizeHint()));
    // Fitted with its frame, so that the title bar counts too, then taken back to the inner area,
    // which is what setGeometry() and resize() expect.
    const QRect fitted = fitOnScreens(wanted.marginsAdded(margins), areas).marginsRemoved(margins);
    if (m_placed)
        setGeometry(fitted);
    else
        resize(fitted.size()); // the window system places it
}

void AnalysisWindow::saveLayout()
{
    m_settings.setGeometry(saveGeometry());
    m_settings.setSplitterState(kMainSplitter, m_mainSplitter->saveState());
    m_settings.setSplitterState(kSideSplitter, m_sideSplitter->saveState());
    m_settings.save();
}

void AnalysisWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    bringOntoScreens(); // its frame is known now, and the screens may have changed
    // From now on the window has a place of its own, so later fits keep its position and not just
    // its size.
    m_placed = true;
    showSource(); // the live model went on without the window
    m_health->setWatching(true);
    m_diagnosis->setWatching(true);
}

void AnalysisWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_repaint.stop();
    m_tables.stop();
    m_clock.stop();
    // Playback stays paused when the window is shown again, until the user starts it.
    pausePlaying();
    m_health->setWatching(false);
    m_diagnosis->setWatching(false);
    saveLayout();
}

void AnalysisWindow::sweepAdded()
{
    const SweepHistory& history = m_live.history();
    // Told before the checks below, so that the clock hears of each sweep even while the window is
    // hidden or shows a recording.
    if (!history.isEmpty())
        m_clock.sweepCame(history.newest().timeMs);
    if (!isVisible() || m_recording)
        return; // caught up when shown again, or back to the live history
    // Fed up to 120, the picture can take one sweep when the history ends at 121. An end of 123
    // means that two others were missed, so the whole history is given again.
    if (history.endSerial() != m_fedEndSerial + 1) {
        showSource(); // the model went on without a call, or started over
        return;
    }
    // Every sweep goes into the picture at once, so that its rows and cursor stay in step
    // with the history; the repaint waits for the timer.
    m_view->picture().addSweep(history.newest());
    m_fedEndSerial = history.endSerial();
    scheduleRepaint();
}

// Spaces repaints at least kRepaintMs apart without delaying one that is due. If that were 50 ms,
// a repaint 20 ms ago would give a wait of 30 ms, and one 70 ms ago a wait of 0.
void AnalysisWindow::scheduleRepaint()
{
    // A pending repaint is left alone; starting the timer again at each sweep could put it off
    // without end.
    if (m_repaint.isActive())
        return;
    // Before the first repaint there is no time to measure, so a full interval is taken as gone
    // and the wait is 0.
    const qint64 sinceRepaint =
        m_sinceRepaint.isValid() ? m_sinceRepaint.elapsed() : qint64(kRepaintMs);
    m_repaint.start(int(std::max<qint64>(0, kRepaintMs - sinceRepaint)));
}

void AnalysisWindow::followClock()
{
    if (!isVisible() || m_recording) {
        m_clock.stop();
        return;
    }
    // A row's pace, but no faster than the repaints.
    const double sliceMs = m_view->picture().waterfall().sliceMs();
    // If kRepaintMs were 50, a slice of 500 ms would tick every 500 ms, and one of 10.4 ms,
    // rounded to 10, every 50 ms.
    m_clock.start(std::max(kRepaintMs, int(std::lround(sliceMs))));
}

// Moves the live time on between sweeps, so that the picture keeps scrolling and old sweeps age
// out even when none arrive.
void AnalysisWindow::clockTicked(qint64 nowMs)
{
    if (m_recording)
        return;
    m_live.moveTo(nowMs); // older sweeps leave the holds and the tables too
    // Reads the time back from the model, so that the picture and the tables work with the same
    // one.
    m_view->picture().moveTo(m_live.nowMs());
    scheduleRepaint();
}

void AnalysisWindow::setThreshold(int level)
{
    // The live model is told even while a recording is in view, so that it is up to date when the
    // user goes back to it.
    m_live.setThreshold(level);
    if (m_recording)
        m_recording->setThreshold(level);
    // The line moves at once; the tables, whose sources are found again over the whole
    // history, follow at their own pace while the line is dragged.
    if (isVisible())
        refreshPicture();
}

void AnalysisWindow::setLinkState(bool connected)
{
    m_health->setConnected(connected);
}

void AnalysisWindow::setSpan(SpanChoice span)
{
    m_settings.setSpan(span);
    m_live.setSpan(span);
    if (m_recording)
        m_recording->setSpan(span);
    m_view->picture().setSpan(spanLengthMs(span));
    // Comes after the picture has its new span, because the clock's pace is read from the
    // picture's waterfall.
    followClock();
    refreshPicture();
    // A span chosen by the user updates the tables at once; this also cancels the delayed refresh
    // that refreshPicture() has just started.
    refreshTables();
}

void AnalysisWindow::followNewest()
{
    // Without a cursor, traces() takes the newest sweep as the current one.
    m_view->picture().setCursor(std::nullopt);
    refreshPicture();
}

// Goes back to the live model, and also gives up a file still being read. The order matters: the
// player holds a reference to the recording's model, so it goes first, and the diagnosis is told
// to forget the model before it is destroyed.
void AnalysisWindow::showLive()
{
    m_files->cancelReading();
    m_playTicks.stop();
    m_player.reset();
    m_diagnosis->forgetModel();
    m_recording.reset();
    m_recordingAlerts.clear();
    refreshPlayback();
    // Must come before the picture is used again, since setSource() was last given a pointer into
    // the recording just destroyed.
    showSource();
}

void AnalysisWindow::showRecording()
{
    // Before the line below replaces a recording that the diagnosis may still be showing.
    m_diagnosis->forgetModel();
    m_recording = m_files->takeRecording();
    replayRecordingAlerts();
    // The threshold or the span may have changed while the file was read.
    m_recording->setThreshold(m_live.threshold());
    m_recording->setSpan(m_live.span());
    const RecordingLoader& loader = m_files->loader();
    m_recordingLine = QStringLiteral("Fichier « %1 » : %2")
                          .arg(QDir::toNativeSeparators(loader.path()),
                               countText(loader.sweepsRead(), QStringLiteral("trame"),
                                         QStringLiteral("trames"), QLocale()));
    // More sweeps read than the model holds means that the older ones were dropped from its
    // history, and the line says so.
    if (loader.sweepsRead() > m_recording->history().size())
        m_recordingLine += QStringLiteral(", la dernière heure montrée");
    const QStringList damage = loader.damage();
    if (!damage.isEmpty())
        m_recordingLine += QStringLiteral(" (%1)").arg(damage.join(QStringLiteral(" ; ")));
    m_playTicks.stop();
    // The player gets the sweeps read from the file and feeds them to the model it refers to, so
    // it must not outlive m_recording.
    m_player = std::make_unique<RecordingPlayer>(m_files->takeRecordingSweeps(), *m_recording);
    m_player->setSpeed(m_playback->speed(), m_playClock.elapsed());
    // The range is set before refreshPlayback() puts the position in it.
    m_playback->setRange(m_player->startMs(), m_player->endMs());
    refreshPlayback();
    showSource();
}

void AnalysisWindow::play()
{
    if (!m_player)
        return;
    // Asked before play(), which moves a player at the end back to the start.
    const bool fromTheEnd = m_player->atEnd();
    m_player->play(m_playClock.elapsed());
    if (fromTheEnd)
        showSource(); // started again from the file's start
    m_playTicks.start();
    refreshPlayback();
}

// Also called by hideEvent(), where there may be no player.
void AnalysisWindow::pausePlaying()
{
    m_playTicks.stop();
    if (m_player)
        m_player->pause(m_playClock.elapsed());
    refreshPlayback();
}

void AnalysisWindow::seek(qint64 timeMs)
{
    if (!m_player)
        return;
    m_player->seek(timeMs, m_playClock.elapsed());
    // A jump may go back in time, while the picture is otherwise fed by adding sweeps after the
    // last, so it takes the whole history again.
    showSource();
    refreshPlayback();
}

void AnalysisWindow::playTicked()
{
    if (!m_player || !m_recording)
        return;
    // Moves the model on to the time now reached, with kPlaySweepsPerTick passed along for this
    // one tick.
    m_player->tick(m_playClock.elapsed(), kPlaySweepsPerTick);
    // The picture takes the sweeps the model took, as live; after a jump, it is drawn anew.
    const SweepHistory& history = m_recording->history();
    AnalysisPicture& picture = m_view->picture();
    // m_fedRecordingEnd is the next serial to feed. At 100, with a history of 90 up to but not
    // including 110, the loop adds 100 to 109. With a history that starts at 150, sweeps 100 to
    // 149 are gone and the picture has to start over.
    if (m_fedRecordingEnd < history.firstSerial()) {
        showSource();
    } else {
        for (qint64 serial = m_fedRecordingEnd; serial < history.endSerial(); ++serial)
            picture.addSweep(history.at(history.indexOfSerial(serial)));
        m_fedRecordingEnd = history.endSerial();
        picture.moveTo(m_recording->nowMs());
        scheduleRepaint();
    }
    if (!m_player->isPlaying())
        m_playTicks.stop(); // the file's end
    refreshPlayback();
}

// Brings the bar in line with the player; called after each change to it, as the bar is told of
// none by itself.
void AnalysisWindow::refreshPlayback()
{
    m_playback->setEnabled(m_player != nullptr);
    m_playback->setPlaying(m_player && m_player->isPlaying());
    if (m_player)
        m_playback->setPosition(m_player->positionMs());
}

// Gives the picture, the alerts and the tables the model now in view. To be called whenever the
// history changed other than by sweeps added at its end, or when another model took its place.
void AnalysisWindow::showSource()
{
    const AnalysisModel& model = shownModel();
    m_view->picture().setSource(&model.history(), model.nowMs());
    // The live mark is set even when a recording is in view; sweepAdded() doesn't use it until
    // showLive() has come through here and set it again.
    m_fedEndSerial = m_live.history().endSerial();
    m_fedRecordingEnd = m_recording ? m_recording->history().endSerial() : 0;
    followClock();
    refreshPicture();
    showAlerts();
    // Comes last, so that the tables are filled now and the delayed refresh started by the calls
    // above is cancelled.
    refreshTables();
}

TraceSet AnalysisWindow::traces() const
{
    const AnalysisModel& model = shownModel();
    TraceSet shownTraces;
    shownTraces.shown = m_switches->shown();
    setHolds(shownTraces, model.holds());
    shownTraces.threshold = model.threshold();
    const SweepHistory& history = model.history();
    // The chosen sweep comes first, then the newest; with an empty history the current trace stays
    // unset.
    if (const std::optional<qsizetype> cursor = m_view->picture().cursor())
        shownTraces.current = traceOf(history.at(*cursor));
    else if (!history.isEmpty())
        shownTraces.current = traceOf(history.newest());
    return shownTraces;
}

void AnalysisWindow::refreshPicture()
{
    // This repaint covers the pending one, and the wait for the next is counted from here.
    m_repaint.stop();
    m_sinceRepaint.start();
    m_view->picture().setTraces(traces());
    m_view->repaintChanged();
    m_markers->showTraces(m_view->picture().traces());
    // The pointer may rest while the curves change, so the reading is made again for the same
    // channel with the new traces.
    if (m_pointedChannel) {
        PointerReading reading;
        reading.channel = *m_pointedChannel;
        reading.overTraces = true;
        showReading(reading);
    }
    m_follow->setEnabled(m_view->picture().cursor().has_value());
    // Started only when idle, so that a run of repaints can't keep pushing the tables back.
    if (!m_tables.isActive())
        m_tables.start();
}

void AnalysisWindow::refreshTables()
{
    // A refresh that was waiting is covered by this one.
    m_tables.stop();
    const AnalysisModel& model = shownModel();
    m_occupancy->showStatistics(model.spanStatistics(), model.threshold());
    m_diagnosis->showModel(model, alertsInSpan());
    refreshSourceLine();
}

void AnalysisWindow::refreshSourceLine()
{
    const QLocale locale;
    const RecordingLoader& loader = m_files->loader();
    // Enabled during a read too, since showLive() is also the way to cancel it.
    m_goLive->setEnabled(m_recording != nullptr || loader.isReading());
    // The progress of a read takes the line over, whichever source is still in view.
    if (loader.isReading()) {
        m_source->setText(QStringLiteral("Lecture de « %1 » : %2 ...")
                              .arg(QDir::toNativeSeparators(loader.path()),
                                   countText(loader.sweepsRead(), QStringLiteral("trame"),
                                             QStringLiteral("trames"), locale)));
        return;
    }
    m_source->setText(m_recording
                          ? m_recordingLine
                          : QStringLiteral("Direct : ") +
                                countText(m_live.history().size(), QStringLiteral("trame gardée"),
                                          QStringLiteral("trames gardées"), locale));
}

// Lists hand over serials and not indexes, because a sweep's index shifts as older ones leave the
// history while its serial stays.
void AnalysisWindow::pickSerial(qint64 serial)
{
    const qsizetype index = shownModel().history().indexOfSerial(serial);
    if (index < 0)
        return; // gone from the history since the list was shown
    m_view->picture().setCursor(index);
    refreshPicture();
}

void AnalysisWindow::showReading(const PointerReading& reading)
{
    // Kept only over the curves; a reading over the waterfall is not renewed by refreshPicture().
    m_pointedChannel = reading.overTraces ? std::optional(reading.channel) : std::nullopt;
    m_reading->setText(readingText(reading, shownModel().history(), m_view->picture().traces()));
}

// Draws into a picture of its own at kDefaultPictureSize, so that the exported image doesn't
// depend on the window's size and the one on screen is left alone.
QImage AnalysisWindow::pictureImage() const
{
    AnalysisPicture picture;
    picture.setSize(kDefaultPictureSize);
    picture.setSpan(spanLengthMs(shownModel().span()));
    picture.setTraces(traces());
    picture.setSource(&shownModel().history(), shownModel().nowMs());
    // Set after the source, because the cursor is an index into that source's history.
    picture.setCursor(m_view->picture().cursor());
    picture.setMarks(m_diagnosis->marks());
    picture.setAlertMarks(shownAlerts().marks());
    picture.setMarkers(m_markers->markers());
    return picture.toImage();
}

const AlertLog& AnalysisWindow::shownAlerts() const
{
    return m_recording ? m_recordingAlerts : m_alerts.log();
}

QList<HeldAlert> AnalysisWindow::alertsInSpan() const
{
    const AnalysisModel& model = shownModel();
    // With a span of 10 minutes the limit is 600000 ms before the model's time: an alert that
    // ended 11 minutes ago is left out, one still on is kept.
    return shownAlerts().heldSince(model.nowMs() - spanLengthMs(model.span()));
}

// The panel and the picture get the whole log, the diagnosis only the alerts that touch the chosen
// span.
void AnalysisWindow::showAlerts()
{
    const AlertLog& log = shownAlerts();
    m_alertsPanel->showLog(log.events());
    m_diagnosis->showAlerts(alertsInSpan());
    m_view->picture().setAlertMarks(log.marks());
    refreshPicture();
}

void AnalysisWindow::replayRecordingAlerts()
{
    // A recording tells what happened: its alerts are listed and marked, never notified.
    m_recordingAlerts.clear();
    // add() appends, so without the clear() above a second replay would list the alerts twice. The
    // replay covers the sweeps the recording's model holds at this moment.
    m_recordingAlerts.add(replayAlerts(m_recording->history(), m_alerts.rules().watchedRules(),
                                       m_alerts.threshold()));
}

void AnalysisWindow::alertRulesChanged()
{
    if (!m_recording)
        return; // the live alerts follow by themselves
    replayRecordingAlerts();
    // While hidden, the new log just waits: showEvent() shows it through showSource().
    if (isVisible())
        showAlerts();
}

void AnalysisWindow::pickTime(qint64 timeMs)
{
    const SweepHistory& history = shownModel().history();
    // A time later than the last sweep falls back on the newest: with 3 sweeps, an index of 3
    // becomes 2. With no sweep at all there is nothing to pick.
    if (!history.isEmpty())
        pickSerial(history.serialAt(std::min(firstIndexFrom(history, timeMs), history.size() - 1)));
}
