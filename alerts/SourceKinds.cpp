#include "SourceKinds.h"

const QStringList& sourceKindKeys()
{
    static const QStringList keys{QStringLiteral("wifi"),    QStringLiteral("hopper"),
                                  QStringLiteral("ble"),     QStringLiteral("zigbee"),
                                  QStringLiteral("carrier"), QStringLiteral("microwave"),
                                  QStringLiteral("wideband")};
    return keys;
}
