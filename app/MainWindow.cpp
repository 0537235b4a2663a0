#include "MainWindow.h"

#include "AboutBox.h"
#include "AnalysisSession.h"
#include "BarDisplay.h"
#include "BoardLink.h"
#include "Caption.h"
#include "CommandBar.h"
#include "ConfigLayout.h"
#include "ConfigPanel.h"
#include "DiagramLayout.h"
#include "DiagramPanel.h"
#include "Fonts.h"
#include "GraphicButton.h"
#include "HintClock.h"
#include "IniDocument.h"
#include "NoticeBoxes.h"
#include "Pictures.h"
#include "ScanFrameProcessor.h"
#include "StatusBar.h"
#include "StoredSettings.h"
#include "WindowLayout.h"
#include "WindowWiring.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace window_layout;

const QString kCaption = QStringLiteral("Morvelandike  -  Quillaborne");
constexpr float kStartLine1 = 5000; // twips; the threshold lines are not saved
constexpr float kStartLine2 = 7000;
const QStringList kPorts = {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7"};

void setWidthTw(QWidget* widget, double widthTw)
{
    widget->resize(twips::toPx(widthTw), widget->height());
}

} // namespace

MainWindow::MainWindow(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_programFolder(programFolder)
{
    m_endProgram = [] {
        // End at once: an exchange may be waiting in a nested event loop, and no handler
        // may run after the user quits. Files are already flushed and closed.
        std::fflush(nullptr);
        std::_Exit(0);
    };
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setFont(fonts::sansSerif());
    setFixedSize(twips::toPx(kClientWidth), twips::toPx(kClientHeight));
    buildParts();
    setPictures();
    wireWindow({*this, *m_commandBar, *m_bars, *m_diagram, *m_config, *m_status, *m_link, *m_frames,
                *m_clock, *m_about, *m_notices, *m_analysis});
}

MainWindow::~MainWindow() = default;

QString MainWindow::settingsPath() const
{
    return m_programFolder + QStringLiteral("/param.ini");
}

void MainWindow::buildParts()
{
    m_commandBar = new CommandBar(this);
    m_commandBar->setGeometry(twips::rect(kCommandBar));
    m_commandBar->setAutoFillBackground(true); // nom_fichier lies under it, unseen

    m_bars = new BarDisplay(m_spectrum.tab_niveau, this);
    m_bars->setGeometry(twips::rect(kDisplay));

    m_link = new BoardLink(m_programFolder, this);

    // Both panels lie in the display area, over the bars when shown.
    m_diagram = new DiagramPanel(m_spectrum, m_programFolder, m_bars);
    m_diagram->setGeometry(m_bars->inner(diagram_layout::kPanel));
    m_config = new ConfigPanel(
        m_link->receiveBuffer(),
        [this](const QByteArray& bytes) { return m_link->writeToPort(bytes); }, m_programFolder,
        m_bars);
    m_config->setGeometry(m_bars->inner(config_layout::kPanel));
    // A drag that starts on a panel must not move the threshold lines underneath.
    m_diagram->setAttribute(Qt::WA_NoMousePropagation);
    m_config->setAttribute(Qt::WA_NoMousePropagation);

    m_status = new StatusBar(this);
    m_status->setGeometry(twips::rect(kStatusBar));

    // Both lie below the client area and are never shown; the receive buffer itself is the
    // link's.
    auto* receiveBox = new QPlainTextEdit(this);
    receiveBox->setObjectName(QStringLiteral("Text2"));
    receiveBox->setGeometry(twips::rect(kReceiveBox));
    receiveBox->hide();
    auto* spare = new Caption(QStringLiteral("..."), this, twips::rect(kSpareLabel));
    spare->setObjectName(QStringLiteral("Label4"));
    spare->hide();
    auto* fileName = new Caption(QStringLiteral("..."), this, twips::rect(kFileName));
    fileName->setObjectName(QStringLiteral("nom_fichier"));
    fileName->setTransparent();
    fileName->lower(); // lies under the command bar

    m_frames = new ScanFrameProcessor(m_spectrum.tab_niveau, *m_bars, this);
    m_clock = new HintClock(this);
    m_about = new AboutBox(this, AboutBox::kDefaultSite);
    m_notices = new NoticeBoxes(this, kCaption);
    m_analysis = new AnalysisSession(m_link->health(), this);
}

void MainWindow::setPictures()
{
    using pictures::Button;
    setWindowIcon(pictures::appIcon());
    m_bars->setBanner(pictures::banner());
    const CommandBarControls& bar = m_commandBar->controls();
    bar.connectButton.setPictures(pictures::button(Button::Connexion), pictures::heldDown());
    bar.diagramButton.setPictures(pictures::button(Button::Diagramme), pictures::heldDown());
    bar.memoryButton.setPictures(pictures::button(Button::Memorisation));
    bar.panelButton.setPictures(pictures::button(Button::Communication));
    bar.quitButton.setPictures(pictures::button(Button::Quitter));
    const ConfigPanelControls panel = m_config->controls();
    panel.identifierButton.setPictures(pictures::button(Button::IdChip));
    panel.readBackButton.setPictures(pictures::button(Button::Eeprom));
    panel.transferButton.setPictures(pictures::button(Button::Transferer));
}

void MainWindow::Form_Load()
{
    const IniDocument::Load settings = IniDocument::load(settingsPath());
    // A param.ini that is not a settings file (a pipe, a device, far too large) is left as it
    // stands: the program starts with the defaults and "Quitter" does not replace it.
    m_settingsRefusal = settings.refusal;
    if (!m_settingsRefusal.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] { m_notices->show(NoticeBoxes::Kind::SettingsFile, settingsRefusedMessage()); },
            Qt::QueuedConnection);
    const IniDocument& ini = settings.document;
    const StoredSettings stored = readStoredSettings(ini);

    setWidthTw(m_config, config_layout::kWidenedPanelWidth);
    setWidthTw(m_diagram, diagram_layout::kWidenedPanelWidth);
    m_spectrum.mode_affichage = DiagramMode::Off;

    QComboBox& ports = m_commandBar->controls().ports;
    ports.addItems(kPorts);
    ports.setCurrentIndex(0);
    m_link->Combo1_Click(0); // as a choice by the user would

    m_bars->cree_barres();

    m_link->setDeviceOverrides(portOverrides(ini));
    selectStoredPort(stored.port);

    m_config->setParameterTexts(stored.parameters);
    m_config->setBaseCaption(stored.base);

    QScrollBar& scale = m_commandBar->controls().scale;
    scale.setValue(startScale(stored.scale)); // a new value raises HScroll1_Change itself
    m_bars->HScroll1_Change(scale.value());

    m_bars->Picture1_MouseMove(1, 0, kStartLine1, kStartLine1);
    m_bars->Picture1_MouseMove(2, 0, kStartLine2, kStartLine2);

    m_about->setSite(AboutBox::siteFromSettings(ini));
}

void MainWindow::selectStoredPort(const QString& stored)
{
    // Walk the list selecting each entry until one matches exactly; with no match the
    // last entry stays selected.
    QComboBox& ports = m_commandBar->controls().ports;
    for (int i = 0; i < ports.count(); ++i) {
        ports.setCurrentIndex(i);
        m_link->Combo1_Click(i); // as a choice by the user would
        if (ports.itemText(i) == stored)
            break;
    }
}

void MainWindow::Command6_Click()
{
    m_link->closeIfOpen();
    saveSettings();
    endProgram();
}

void MainWindow::saveSettings() const
{
    if (!m_settingsRefusal.isEmpty())
        return;
    IniDocument::Load current = IniDocument::load(settingsPath());
    if (!current.refusal.isEmpty())
        return; // became something else while we ran: still not ours to replace

    StoredSettings settings;
    settings.port = m_commandBar->controls().ports.currentText();
    settings.scale = QString::number(m_commandBar->controls().scale.value());
    settings.base = m_config->baseCaption();
    settings.parameters = m_config->parameterTexts();

    writeStoredSettings(current.document, settings);
    // A failed write is not reported: the user is leaving.
    current.document.saveAtomically(settingsPath());
}

QString MainWindow::settingsRefusedMessage() const
{
    return QStringLiteral("Le fichier de paramètres %1 n'est pas utilisé : %2.\n\n"
                          "Le programme démarre avec les réglages par défaut et ne remplacera "
                          "pas ce fichier en quittant.")
        .arg(QDir::toNativeSeparators(settingsPath()), m_settingsRefusal);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close box leaves without writing the settings.
    event->accept();
    m_link->closeIfOpen();
    endProgram();
}

void MainWindow::endProgram()
{
    m_link->closeLog();
    hide();
    m_endProgram();
}

void MainWindow::showCentred()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    show();
    const QRect frame = frameGeometry();
    move(screen.center() - QPoint(frame.width() / 2, frame.height() / 2));
}
