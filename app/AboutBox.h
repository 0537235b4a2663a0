#pragma once

#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class IniDocument;
class QWidget;

// The about box: offers to open the author's web site. The address is a setting: this
// default, or the key `site` of the section [about] in param.ini.
class AboutBox : public QObject {
    Q_OBJECT
public:
    static constexpr QLatin1String kDefaultSite{"https://morvelandike.example/"};

    // Shows a modal Yes/No question; true for Yes.
    using Asker = std::function<bool(QWidget* owner, const QString& title, const QString& message)>;
    using Opener = std::function<void(const QUrl& address)>;

    AboutBox(QWidget* owner, QString site);

    static QString siteFromSettings(const IniDocument& settings);
    static QString title();
    static QString message(const QString& site);
    // Only web pages go to the browser: a setting must not launch other handlers.
    static bool isWebAddress(const QUrl& address);
    static bool askYesNo(QWidget* owner, const QString& title, const QString& message);
    static void openInBrowser(const QUrl& address);

    QString site() const { return m_site; }
    void setSite(QString site) { m_site = std::move(site); }

    // Tests answer the box and record what would be opened.
    void setAsker(Asker ask) { m_ask = std::move(ask); }
    void setOpener(Opener open) { m_open = std::move(open); }

public slots:
    void Label16_Click();
    void Label7_Click();

private:
    QWidget* m_owner;
    QString m_site;
    Asker m_ask = askYesNo;
    Opener m_open = openInBrowser;
};
