/*
 * Opens the export's real file dialog and message box and answers them from inside their own event
 * loops. Each test first arms whenOpen() and then calls a prompt, which blocks until the armed
 * action has closed the dialog. What the action noted about the dialog and what the prompt
 * returned are compared afterwards. The parent widget and temporary folder are shared by the
 * tests, while the prompts are built again before each one.
 */
#include "ExportDialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include <functional>

namespace {

// Acts on the modal dialog that the next call opens, once its event loop runs.
template <typename Dialog> void whenOpen(const std::function<void(Dialog*)>& action)
{
    // The timer must be started before the prompt is called, since that call returns only once the
    // dialog is closed. The action therefore has to close the dialog itself. It may refer to the
    // caller's locals, because they live as long as the blocked call.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // Inside a lambda a failed QVERIFY records the failure and leaves only the lambda.
        QVERIFY(dialog);
        action(dialog);
    });
}

} // namespace

// The export's real dialogs: how they are set up and what their answers become.
class TestExportDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();

    void saveDialogSetup();
    void typedNameKeepsNoExtension();
    void cancelGivesNoName();
    void createQuestion_data();
    void createQuestion();

private:
    QWidget m_parent;
    QTemporaryDir m_folder;
    capture_export::Prompts m_prompts;
};

void TestExportDialogs::init()
{
    QVERIFY(m_folder.isValid());
    m_prompts = standardExportPrompts(&m_parent);
}

void TestExportDialogs::saveDialogSetup()
{
    QDir seen;
    QString nameBox;
    // These start with values the checks reject, so the test cannot pass if the action never ran.
    QString suffix = QStringLiteral("unset");
    bool saving = false;
    bool confirmsOverwrite = false;
    whenOpen<QFileDialog>([&](QFileDialog* dialog) {
        seen = dialog->directory();
        // "fileNameEdit" is the name inside Qt's own file dialog; a platform's native dialog has
        // no such widget to find.
        if (const auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nameBox = edit->text();
        suffix = dialog->defaultSuffix();
        saving = dialog->acceptMode() == QFileDialog::AcceptSave;
        // The option is a negative one: overwriting is confirmed when it is not set.
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->reject();
    });

    m_prompts.askFileName(m_folder.path(), QStringLiteral("*.csv"));

    // Canonical paths are compared because the same folder can be spelled in two ways, for example
    // through a symbolic link.
    QCOMPARE(seen.canonicalPath(), QDir(m_folder.path()).canonicalPath());
    QCOMPARE(nameBox, QStringLiteral("*.csv"));
    QCOMPARE(suffix, QString());
    QVERIFY(saving);
    QVERIFY(confirmsOverwrite);
}

void TestExportDialogs::typedNameKeepsNoExtension()
{
    whenOpen<QFileDialog>([](QFileDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setText(QStringLiteral("rapport"));
        // Return accepts the dialog as a user would. The name does not exist in the folder, so no
        // overwrite question gets in the way.
        QTest::keyClick(edit, Qt::Key_Return);
    });

    const QString name = m_prompts.askFileName(m_folder.path(), QStringLiteral("*.csv"));

    // The "*.csv" given to the prompt adds nothing to the typed name: "rapport" comes back without
    // an extension.
    QCOMPARE(QFileInfo(name).fileName(), QStringLiteral("rapport"));
    QCOMPARE(QFileInfo(name).dir().canonicalPath(), QDir(m_folder.path()).canonicalPath());
}

void TestExportDialogs::cancelGivesNoName()
{
    whenOpen<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });

    // An empty string is how a caller recognises a cancelled dialog.
    QVERIFY(m_prompts.askFileName(m_folder.path(), QStringLiteral("*.csv")).isEmpty());
}

void TestExportDialogs::createQuestion_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("create");

    QTest::newRow("yes") << QMessageBox::Yes << true;
    QTest::newRow("no") << QMessageBox::No << false;
}

void TestExportDialogs::createQuestion()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, create);
    QString title;
    QString text;
    whenOpen<QMessageBox>([&](QMessageBox* box) {
        // Title and text are noted before the click, since the click closes the box and ends the
        // prompt.
        title = box->windowTitle();
        text = box->text();
        box->button(answer)->click();
    });

    QCOMPARE(m_prompts.askYesNo(QStringLiteral("Voulez-vous le créer ?")), create);
    QCOMPARE(title, QStringLiteral("Exporter"));
    QCOMPARE(text, QStringLiteral("Voulez-vous le créer ?"));
}

QTEST_MAIN(TestExportDialogs)
#include "tst_export_dialogs.moc"
