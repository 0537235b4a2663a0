#include "ImageTransfer.h"

#include <QByteArray>
#include <QtGlobal>

void sendImagesOverTheConnection()
{
    qputenv("QT_XCB_NO_MITSHM", "1"); // read by the X11 platform plugin alone
}
