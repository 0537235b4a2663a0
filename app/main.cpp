#include "MainWindow.h"
#include "ProgramFolder.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("morvelandike"));
    QApplication::setOrganizationName(QStringLiteral("Morvelandike"));
    MainWindow window(resolveProgramFolder());
    window.Form_Load();
    window.showCentred();
    return app.exec();
}
