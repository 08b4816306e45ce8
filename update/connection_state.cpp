#include "update/connection_state.h"

#include <QNetworkInformation>

namespace kt {

bool internetConnectionAvailable()
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    const QNetworkInformation* info = QNetworkInformation::instance();
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

}  // namespace kt
