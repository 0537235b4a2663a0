#include "BrokenPipe.h"
#include "ImageTransfer.h"
#include "MainWindow.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    ignoreBrokenPipes(); // a terminal pipeline closed early must not end the program
    sendImagesOverTheConnection();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("morvelandike"));
    QApplication::setOrganizationName(QStringLiteral("Morvelandike"));

    // Qt's own dialogs (save dialog, Yes/No boxes) speak French like the window.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    MainWindow window(resolveProgramFolder());
    window.Form_Load();
    window.showCentred();
    return app.exec();
}
