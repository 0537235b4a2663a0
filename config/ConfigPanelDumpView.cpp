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

void ConfigPanel::Text1_Click()
{
    // Counted as in temp.txt, where each line break is CR LF: two characters.
    const QTextCursor caret = Text1->textCursor();
    Text1->setToolTip(QString::number(caret.position() + caret.blockNumber()));
}

void ConfigPanel::Text1_DblClick()
{
    const QString path = QDir(m_programFolder).filePath(QString::fromLatin1(kDumpFileName));
    const QString title = QString::fromUtf8(config_texts::kDumpFileTitle);
    if (const auto problem = writeDumpFile(path, dumpFileBytes(Text1->document()->toRawText()))) {
        m_tellUser(title, *problem); // an older temp.txt must not pass for this dump
        return;
    }
    if (!m_openFile(QUrl::fromLocalFile(path)))
        m_tellUser(title, QStringLiteral("Le vidage est écrit dans %1, mais aucun programme n'a "
                                         "pu l'ouvrir.")
                              .arg(QDir::toNativeSeparators(path)));
}
