// The panel button and the dump view.
#include "ConfigPanel.h"

#include "ConfigLayout.h"
#include "ConfigTexts.h"
#include "DumpFile.h"
#include "GraphicButton.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTextBlock>

void ConfigPanel::Command9_MouseDown(int button)
{
    if (button == 1) {
        if (m_Command9)
            m_Command9->setBackColor(config_layout::kPanelShownButton);
        show();
        raise(); // over the diagram panel, should both be shown
    } else if (button == 2) {
        if (m_Command9)
            m_Command9->setBackColor(config_layout::kIdleButton);
        hide();
    }
}

void ConfigPanel::showDump(const QByteArray& dump)
{
    Text1->setPlainText(QString::fromLatin1(dump));
    m_receivedDump = dump;
    Text1->document()->setModified(false);
}

bool ConfigPanel::showsDumpAsReceived() const
{
    return !Text1->document()->isModified() && !m_receivedDump.isNull();
}

void ConfigPanel::Text1_Click()
{
    // Counted as in temp.txt: the dump as received, or an edited view's line breaks as CR LF.
    const QTextCursor caret = Text1->textCursor();
    const int position = showsDumpAsReceived() ? receivedPosition(m_receivedDump, caret.position())
                                               : caret.position() + caret.blockNumber();
    Text1->setToolTip(QString::number(position));
}

void ConfigPanel::Text1_DblClick()
{
    const QString path = QDir(m_programFolder).filePath(QString::fromLatin1(kDumpFileName));
    const QString title = QString::fromUtf8(config_texts::kDumpFileTitle);
    const QByteArray bytes = showsDumpAsReceived() ? dumpFileBytes(m_receivedDump)
                                                   : dumpFileBytes(Text1->document()->toRawText());
    if (const auto problem = writeDumpFile(path, bytes)) {
        m_tellUser(title, *problem); // an older temp.txt must not pass for this dump
        return;
    }
    if (!m_openFile(QUrl::fromLocalFile(path)))
        m_tellUser(title, QStringLiteral("Le vidage est écrit dans %1, mais aucun programme n'a "
                                         "pu l'ouvrir.")
                              .arg(QDir::toNativeSeparators(path)));
}
