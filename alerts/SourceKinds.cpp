/*
 * Builds the list of kind keys once, at the first call, in kAllSourceKinds order.
 */
#include "SourceKinds.h"

#include "SourceKind.h"

const QStringList& sourceKindKeys()
{
    static const QStringList keys = [] {
        QStringList all;
        for (const SourceKind kind : kAllSourceKinds)
            all.append(sourceKindKey(kind));
        return all;
    }();
    return keys;
}
