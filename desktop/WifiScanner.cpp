/*
 * Stores a reading's outcome and signals only what differs from the last one.
 */
#include "WifiScanner.h"

void WifiScanner::report(State state, const QString& text, const QList<WifiNetwork>& networks)
{
    const QList<WifiNetwork> shown = state == State::Available ? networks : QList<WifiNetwork>();
    const bool stateMoved = state != m_state || text != m_stateText;
    const bool networksMoved = shown != m_networks;
    // Everything is stored before either signal, so slots see state and networks that match.
    m_state = state;
    m_stateText = text;
    m_networks = shown;
    if (stateMoved)
        emit stateChanged();
    if (networksMoved)
        emit networksChanged();
}
