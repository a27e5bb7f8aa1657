#pragma once

#include "common/DateTime.h"
#include "demo/exchange/StandInExchange.h"

#include <QTimer>

namespace velmora::demo {

/// The demonstration office's telephones, with a group "100" for its reception.
ExchangePlan OfficeExchangePlan();

/// Plays everybody but the operator: contacts ring the operator now and then, colleagues make calls of their own, and
/// whoever is rung answers and talks for a while.
class OfficeTraffic : public QObject
{
public:
    OfficeTraffic(StandInExchange& exchange, QString operatorExt, seconds period);

private:
    void RingOperator();
    void RingColleague();
    void OnRinging(const QString& channel, const QString& endpoint);

    StandInExchange& m_exchange;
    QString m_operatorExt;
    QTimer m_timer;
};

} // namespace velmora::demo
