/*
 * Lets the user edit the rules that LiveAlerts holds, and shows a log of alert events. The panel
 * keeps no rules of its own: buttons and tick boxes call LiveAlerts, and its rulesChanged signal
 * runs showRules(), which brings the list back in line. Row n of the list stands for entry n of
 * the rules, and each edit by row relies on that. A refused text comes back from the call as a
 * message, shown below the buttons.
 */
#include "AlertsPanel.h"

#include "AlertLogView.h"
#include "LiveAlerts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSyntax = QStringLiteral(
    "Une règle par ligne :\n"
    "BANDE occupancy >= POURCENT% for DURÉE (wifi-6 occupancy >= 30% for 60s)\n"
    "channel PREMIER[-DERNIER] level >= NIVEAU [for DURÉE] (channel 40-60 level >= 22 for 5s)\n"
    "kind TYPE (kind microwave)\n"
    "no-frames for DURÉE (no-frames for 10s)");

// A refusal, and a stored text that is no rule, stand in red.
inline constexpr QRgb kRefusedColour = 0xFFB00000;
inline constexpr char kRefusalStyle[] = "color: #b00000;";

} // namespace

AlertsPanel::AlertsPanel(LiveAlerts& alerts, QWidget* parent)
    : QWidget(parent), m_alerts(alerts), m_rules(new QListWidget(this)),
      m_text(new QLineEdit(this)), m_add(new QPushButton(QStringLiteral("Ajouter"), this)),
      m_replace(new QPushButton(QStringLiteral("Modifier"), this)),
      m_remove(new QPushButton(QStringLiteral("Supprimer"), this)),
      m_sound(new QCheckBox(QStringLiteral("Son"), this)), m_refusal(new QLabel(this)),
      m_log(new AlertLogView(this))
{
    m_rules->setObjectName(QStringLiteral("alertRules"));
    m_rules->setToolTip(QStringLiteral("Cochez une règle pour la surveiller ; choisissez-la pour "
                                       "la modifier"));
    m_text->setObjectName(QStringLiteral("alertRuleText"));
    m_text->setPlaceholderText(QStringLiteral("wifi-6 occupancy >= 30% for 60s"));
    m_text->setToolTip(kSyntax);
    m_add->setObjectName(QStringLiteral("addRule"));
    m_add->setToolTip(QStringLiteral("Ajoute la règle écrite à la liste"));
    m_replace->setObjectName(QStringLiteral("replaceRule"));
    m_replace->setToolTip(QStringLiteral("Remplace la règle choisie par la règle écrite"));
    m_remove->setObjectName(QStringLiteral("removeRule"));
    m_remove->setToolTip(QStringLiteral("Retire la règle choisie"));
    m_sound->setObjectName(QStringLiteral("alertSound"));
    m_sound->setToolTip(QStringLiteral("Un son au début de chaque alerte"));
    m_refusal->setObjectName(QStringLiteral("alertRefusal"));
    m_refusal->setStyleSheet(QLatin1String(kRefusalStyle));
    m_refusal->setWordWrap(true);
    // Hidden until there is a refusal, so that it takes no room in the layout.
    m_refusal->hide();
    m_log->setObjectName(QStringLiteral("alertLog"));

    auto* editRow = new QHBoxLayout;
    editRow->addWidget(m_add);
    editRow->addWidget(m_replace);
    editRow->addWidget(m_remove);
    editRow->addStretch(1);
    editRow->addWidget(m_sound);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rules, 1);
    layout->addWidget(m_text);
    layout->addLayout(editRow);
    layout->addWidget(m_refusal);
    layout->addWidget(m_log, 2);

    connect(m_add, &QPushButton::clicked, this, &AlertsPanel::addRule);
    // Return adds a rule even while one is picked; changing the picked one takes the button.
    connect(m_text, &QLineEdit::returnPressed, this, &AlertsPanel::addRule);
    connect(m_replace, &QPushButton::clicked, this, &AlertsPanel::replaceRule);
    connect(m_remove, &QPushButton::clicked, this, &AlertsPanel::removeRule);
    connect(m_rules, &QListWidget::currentRowChanged, this, &AlertsPanel::ruleSelected);
    // itemChanged comes for a change of text, colour or tooltip as well as for a tick, which is
    // why showRules() blocks the list's signals while it writes the rows.
    connect(m_rules, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        m_alerts.setRuleWatched(m_rules->row(item), item->checkState() == Qt::Checked);
    });
    connect(m_sound, &QCheckBox::toggled, &m_alerts, &LiveAlerts::setSoundOn);
    connect(m_log, &AlertLogView::timePicked, this, &AlertsPanel::timePicked);
    // The direct call below fills the list the first time, as rules already held raise no signal
    // here.
    connect(&m_alerts, &LiveAlerts::rulesChanged, this, &AlertsPanel::showRules);
    showRules();
}

void AlertsPanel::showLog(const QList<AlertEvent>& events)
{
    m_log->showEvents(events);
}

void AlertsPanel::showRules()
{
    // Unblocked, each row written here would go back to LiveAlerts through itemChanged. The block
    // also silences currentRowChanged, hence the call of enablePicked() at the end.
    const QSignalBlocker quiet(m_rules);
    const QList<ListedRule>& entries = m_alerts.rules().entries();
    // Rows are kept in place (a box being ticked among them); one added or removed leaves none
    // picked.
    if (m_rules->count() != entries.size())
        m_rules->setCurrentRow(-1);
    // takeItem() hands the item to the caller, who has to delete it.
    while (m_rules->count() > entries.size())
        delete m_rules->takeItem(m_rules->count() - 1);
    while (m_rules->count() < entries.size())
        m_rules->addItem(QString());
    for (int row = 0; row < entries.size(); ++row) {
        const ListedRule& entry = entries[row];
        QListWidgetItem* item = m_rules->item(row);
        item->setText(entry.text);
        // Only an entry that holds a rule can be ticked; a text that is no rule stays in the list
        // but loses its box flag.
        item->setFlags(entry.rule ? item->flags() | Qt::ItemIsUserCheckable
                                  : item->flags() & ~Qt::ItemIsUserCheckable);
        item->setCheckState(entry.watched ? Qt::Checked : Qt::Unchecked);
        item->setForeground(entry.rule ? m_rules->palette().text() : QBrush(kRefusedColour));
        item->setToolTip(entry.refusal);
    }
    // Keeps setChecked() from calling setSoundOn() with the value just read from there.
    const QSignalBlocker quietSound(m_sound);
    m_sound->setChecked(m_alerts.soundOn());
    enablePicked();
}

void AlertsPanel::enablePicked()
{
    const bool picked = m_rules->currentRow() >= 0;
    m_replace->setEnabled(picked);
    m_remove->setEnabled(picked);
}

void AlertsPanel::ruleSelected()
{
    // Done before the early return, so that the buttons go grey when the pick is lost; the text
    // line then keeps what it holds.
    enablePicked();
    const int row = m_rules->currentRow();
    if (row < 0)
        return;
    // The row is a valid index because showRules() gives the list as many rows as there are
    // entries.
    const ListedRule& entry = m_alerts.rules().entries().at(row);
    m_text->setText(entry.text);
    showRefusal(entry.rule ? std::nullopt : std::optional<QString>(entry.refusal));
}

void AlertsPanel::showRefusal(const std::optional<QString>& refusal)
{
    m_refusal->setText(refusal.value_or(QString()));
    m_refusal->setVisible(refusal.has_value());
}

void AlertsPanel::addRule()
{
    // A refused text stays in the line so that the user can correct it; an accepted one is
    // cleared.
    const std::optional<QString> refusal = m_alerts.addRule(m_text->text());
    showRefusal(refusal);
    if (refusal)
        return;
    m_text->clear();
    m_rules->setCurrentRow(-1);
}

void AlertsPanel::replaceRule()
{
    // The number of rules stays the same, so showRules() keeps the row picked and the user can go
    // on changing it.
    if (const int row = m_rules->currentRow(); row >= 0)
        showRefusal(m_alerts.replaceRule(row, m_text->text()));
}

void AlertsPanel::removeRule()
{
    if (const int row = m_rules->currentRow(); row >= 0)
        m_alerts.removeRule(row);
    // The refusal on show may be that of the rule just removed.
    showRefusal(std::nullopt);
}
