#include "demo/exchange/OfficeTraffic.h"

#include "demo/office/Office.h"

#include <QRandomGenerator>

namespace velmora::demo {
namespace {

constexpr const char* ReceptionGroup = "100";
constexpr auto CallersPatience = 25s;
constexpr auto FirstCallAfter = 10s;

int Random(int from, int to)
{
    return QRandomGenerator::global()->bounded(from, to + 1);
}

template <typename T>
const T& AnyOf(std::span<const T> items)
{
    return items[Random(0, std::ssize(items) - 1)];
}

} // namespace

ExchangePlan OfficeExchangePlan()
{
    ExchangePlan plan{.extensions = {}, .groups = {{ReceptionGroup, {"101", "102"}}}};
    for (const Employee& employee : Employees())
        plan.extensions.insert(employee.ext, employee.name);
    return plan;
}

OfficeTraffic::OfficeTraffic(StandInExchange& exchange, QString operatorExt, seconds period)
    : m_exchange(exchange)
    , m_operatorExt(std::move(operatorExt))
{
    connect(&exchange, &StandInExchange::Ringing, this, &OfficeTraffic::OnRinging);
    m_timer.callOnTimeout(this, [this, period] {
        m_timer.setInterval(period);
        RingOperator();
        RingColleague();
    });
    m_timer.start(std::min<seconds>(period, FirstCallAfter));
}

void OfficeTraffic::RingOperator()
{
    if (!m_exchange.TalksTo(m_operatorExt).isEmpty() || m_exchange.IsRinging(m_operatorExt))
        return;
    // Every fourth caller is not in the phone book.
    const QString number =
        Random(1, 4) == 1 ? QString("8916555%1").arg(Random(1000, 9999)) : AnyOf(Contacts()).number.Dialled();
    // Every third caller dials the reception's group, so that the call centre has work waiting.
    m_exchange.CallFromOutside({number}, Random(1, 3) == 1 ? ReceptionGroup : m_operatorExt);
}

void OfficeTraffic::RingColleague()
{
    const QString ext = AnyOf(Employees()).ext;
    if (ext != m_operatorExt && m_exchange.TalksTo(ext).isEmpty())
        m_exchange.CallFromPhone(ext, '9' + AnyOf(Contacts()).number.Dialled());
}

void OfficeTraffic::OnRinging(const QString& channel, const QString& endpoint)
{
    if (endpoint == m_operatorExt)
    {
        QTimer::singleShot(CallersPatience, this, [this, channel] {
            if (m_exchange.IsRinging(channel))
                m_exchange.HangUp(channel, ami::HangupCause::NoAnswer);
        });
        return;
    }
    QTimer::singleShot(seconds(Random(2, 5)), this, [this, channel] { m_exchange.Answer(channel); });
    QTimer::singleShot(seconds(Random(40, 120)), this, [this, channel] { m_exchange.HangUp(channel); });
}

} // namespace velmora::demo
