/*
 * Shows warning boxes and keeps a pointer to the latest of each kind, to reuse it while open.
 */
#include "NoticeBoxes.h"

#include "MessageBoxes.h"

NoticeBoxes::NoticeBoxes(QWidget* owner, QString title)
    : QObject(owner), m_owner(owner), m_title(std::move(title))
{
}

void NoticeBoxes::show(Kind kind, const QString& message)
{
    if (QMessageBox* box = openBox(kind)) {
        box->setText(message);
        box->raise();
        return;
    }
    QMessageBox* box =
        plainMessageBox(QMessageBox::Warning, m_title, message, QMessageBox::Ok, m_owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_boxes[kind] = box;
    box->open();
}

QMessageBox* NoticeBoxes::openBox(Kind kind) const
{
    const auto found = m_boxes.find(kind);
    // A closed box deletes itself a little later: until then isVisible() rules it out, afterwards
    // the QPointer is null.
    return found != m_boxes.end() && found->second && found->second->isVisible() ? found->second
                                                                                 : nullptr;
}
