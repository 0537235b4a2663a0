#include "MainWindow.h"

#include "AboutBox.h"
#include "BarDisplay.h"
#include "Caption.h"
#include "CommandBar.h"
#include "ConfigPanel.h"
#include "DiagramPanel.h"
#include "Fonts.h"
#include "GraphicButton.h"
#include "HintClock.h"
#include "IniDocument.h"
#include "LinkControls.h"
#include "NoticeBoxes.h"
#include "Pictures.h"
#include "ScanFrameProcessor.h"
#include "StatusBar.h"
#include "StoredSettings.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>

namespace {

using Notice = NoticeBoxes::Kind;

const QString kCaption = QStringLiteral("Morvelandike  -  Quillaborne");
constexpr double kClientWidth = 13065;  // twips
constexpr double kClientHeight = 10515; // twips
constexpr double kPanelWidth = 12795;   // both panels span the display area once widened
constexpr float kStartLine1 = 5000;     // twips; the threshold lines are not saved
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
    setWindowTitle(kCaption);
    setFont(fonts::sansSerif());
    setFixedSize(twips::toPx(kClientWidth), twips::toPx(kClientHeight));
    buildControls();
    setPictures();
    connectHandlers();
}

MainWindow::~MainWindow() = default;

QString MainWindow::settingsPath() const
{
    return m_programFolder + QStringLiteral("/param.ini");
}

void MainWindow::buildControls()
{
    Frame3 = new CommandBar(this);
    Frame3->setGeometry(twips::rect(90, 30, 12975, 1665));
    Frame3->setAutoFillBackground(true); // nom_fichier lies under it, unseen

    Picture1 =
        new BarDisplay(m_spectrum.tab_niveau,
                       {Frame3->Check1, Frame3->HScroll1, Frame3->Eche, Frame3->Command7}, this);
    Picture1->setGeometry(twips::rect(90, 1680, 12885, 8325));

    m_link = new LinkControls(Frame3->Combo1, Frame3->Command10, Frame3->Check2, m_receiveBuffer,
                              m_programFolder, this);

    Frame1 = new DiagramPanel(m_spectrum, {Frame3->HScroll1, Frame3->Command2}, m_programFolder,
                              Picture1);
    Frame2 = new ConfigPanel(
        m_receiveBuffer, [this](const QByteArray& bytes) { return m_link->writeToPort(bytes); },
        Frame3->Command9, m_programFolder, Picture1);
    // A drag that starts on a panel must not move the threshold lines underneath.
    Frame1->setAttribute(Qt::WA_NoMousePropagation);
    Frame2->setAttribute(Qt::WA_NoMousePropagation);

    Frame4 = new StatusBar(this);
    Frame4->setGeometry(twips::rect(90, 10020, 12885, 465));

    // Both lie below the client area and are never shown.
    Text2 = new QPlainTextEdit(this);
    Text2->setGeometry(twips::rect(60, 10830, 13155, 1095));
    Text2->hide();
    Label4 = new Caption(QStringLiteral("..."), this, twips::rect(90, 10560, 135, 195));
    Label4->hide();
    nom_fichier = new Caption(QStringLiteral("..."), this, twips::rect(120, 60, 135, 195));
    nom_fichier->setTransparent();
    nom_fichier->lower(); // lies under the command bar

    m_frames = std::make_unique<ScanFrameProcessor>(
        m_spectrum.tab_niveau, *Picture1,
        ScanFrameProcessor::Hooks{[this] { Frame1->rearm(); },
                                  [this] { Frame1->trace_diagramme(); },
                                  [this] { m_receiveBuffer.clear(); }});
    m_hintClock = new HintClock(Frame4->Label14, Frame2->Label2_2, this);
    m_about = new AboutBox(this, AboutBox::kDefaultSite);
    m_notices = new NoticeBoxes(this, kCaption);
}

void MainWindow::setPictures()
{
    using pictures::Button;
    setWindowIcon(pictures::appIcon());
    Frame3->Command10->setPictures(pictures::button(Button::Connexion), pictures::heldDown());
    Frame3->Command2->setPictures(pictures::button(Button::Diagramme), pictures::heldDown());
    Frame3->Command7->setPictures(pictures::button(Button::Memorisation));
    Frame3->Command9->setPictures(pictures::button(Button::Communication));
    Frame3->Command6->setPictures(pictures::button(Button::Quitter));
    Frame2->Command15->setPictures(pictures::button(Button::IdChip));
    Frame2->Command13->setPictures(pictures::button(Button::Eeprom));
    Frame2->Command12->setPictures(pictures::button(Button::Transferer));
}

void MainWindow::connectHandlers()
{
    connect(&m_link->pump(), &ReceivePump::tickStarted, Picture1, &BarDisplay::efface_leds);
    connect(&m_link->pump(), &ReceivePump::scanFrame, this,
            [this](const QByteArray& text) { m_frames->traite_trame(text); });
    connect(m_link, &LinkControls::problem, this,
            [this](const QString& message) { m_notices->show(Notice::SerialPort, message); });
    connect(m_link, &LinkControls::logProblem, this,
            [this](const QString& message) { m_notices->show(Notice::RawLog, message); });
    connect(Frame3->Command2, &GraphicButton::mouseDown, Frame1, &DiagramPanel::Command2_MouseDown);
    connect(Frame3->Command9, &GraphicButton::mouseDown, Frame2, &ConfigPanel::Command9_MouseDown);
    connect(Frame3->Command6, &GraphicButton::clicked, this, &MainWindow::Command6_Click);
    connect(Frame4->Label16, &Caption::clicked, m_about, &AboutBox::Label16_Click);
    connect(Frame4->Label7, &Caption::clicked, m_about, &AboutBox::Label7_Click);
}

void MainWindow::Form_Load()
{
    const IniDocument::Load settings = IniDocument::load(settingsPath());
    // A param.ini that is not a settings file (a pipe, a device, far too large) is left as it
    // stands: the program starts with the defaults and "Quitter" does not replace it.
    m_settingsRefusal = settings.refusal;
    if (!m_settingsRefusal.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { m_notices->show(Notice::SettingsFile, settingsRefusedMessage()); },
            Qt::QueuedConnection);
    const IniDocument& ini = settings.document;
    const StoredSettings stored = readStoredSettings(ini);

    setWidthTw(Frame2, kPanelWidth);
    setWidthTw(Frame1, kPanelWidth);
    m_spectrum.mode_affichage = kDiagramOff;

    QComboBox* ports = Frame3->Combo1;
    ports->addItems(kPorts);
    ports->setCurrentIndex(0);
    m_link->Combo1_Click();

    Picture1->cree_barres();

    m_link->setDeviceOverrides(portOverrides(ini));
    selectStoredPort(stored.port);

    for (int i = 0; i < int(Frame2->PAR.size()); ++i)
        Frame2->PAR[i]->setText(stored.parameters[i]);
    Frame2->Command1->setText(stored.base);

    Frame3->HScroll1->setValue(startScale(stored.scale));
    Picture1->HScroll1_Change();

    Picture1->Picture1_MouseMove(1, 0, kStartLine1, kStartLine1);
    Picture1->Picture1_MouseMove(2, 0, kStartLine2, kStartLine2);

    m_about->setSite(AboutBox::siteFromSettings(ini));
}

void MainWindow::selectStoredPort(const QString& stored)
{
    // Walk the list selecting each entry until one matches exactly; with no match the
    // last entry stays selected.
    QComboBox* ports = Frame3->Combo1;
    for (int i = 0; i < ports->count(); ++i) {
        ports->setCurrentIndex(i);
        m_link->Combo1_Click(); // as a choice by the user would
        if (ports->itemText(i) == stored)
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
    settings.port = Frame3->Combo1->currentText();
    settings.scale = QString::number(Frame3->HScroll1->value());
    settings.base = Frame2->Command1->text();
    for (int i = 0; i < int(Frame2->PAR.size()); ++i)
        settings.parameters[i] = Frame2->PAR[i]->text();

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
