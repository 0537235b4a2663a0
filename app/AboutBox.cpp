/*
 * Asks whether to visit the author's site and, on a yes, opens it if it is a web address. The
 * question and the opening go through the replaceable m_ask and m_open, so the click path runs
 * without a real box or browser.
 */
#include "AboutBox.h"

#include "IniDocument.h"
#include "MessageBoxes.h"

#include <QDesktopServices>
#include <QWidget>

#include <limits>

namespace {

constexpr int kUncut = std::numeric_limits<int>::max(); // an address is never cut

} // namespace

AboutBox::AboutBox(QWidget* owner, QString site)
    : QObject(owner), m_owner(owner), m_site(std::move(site))
{
}

void AboutBox::openInBrowser(const QUrl& address)
{
    QDesktopServices::openUrl(address); // a missing browser is not reported
}

QString AboutBox::siteFromSettings(const IniDocument& settings)
{
    const QString site =
        settings.read(QStringLiteral("about"), QStringLiteral("site"), QString(), kUncut);
    // An empty value counts as no setting.
    return site.isEmpty() ? QString(kDefaultSite) : site;
}

QString AboutBox::title()
{
    return QStringLiteral("Morvelandike version 1.0");
}

QString AboutBox::message(const QString& site)
{
    return QStringLiteral("Site auteur : ") + site + QStringLiteral(" \r\n") +
           QStringLiteral("Voulez vous visiter le site de l'auteur ?");
}

bool AboutBox::isWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    // The host test refuses an address that is a bare scheme.
    return address.isValid() && !address.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The leading :: reaches the free function; a plain name would find this member instead.
bool AboutBox::askYesNo(QWidget* owner, const QString& title, const QString& message)
{
    // Plain text: the address comes from a file the user can edit.
    return ::askYesNo(owner, title, message, QMessageBox::NoIcon);
}

void AboutBox::Label16_Click()
{
    Label7_Click();
}

void AboutBox::Label7_Click()
{
    if (!m_ask(m_owner, title(), message(m_site)))
        return;
    // Strict parsing makes a malformed address invalid rather than repairing it, so the test below
    // refuses it and nothing opens.
    const QUrl address(m_site.trimmed(), QUrl::StrictMode);
    if (isWebAddress(address))
        m_open(address);
}
