#include "TeskTapiHub/CallMonitor.h"
#include "TeskTapiHub/HubEnvironment.h"
#include "TeskTapiHub/PrefixMaps.h"
#include "demo/exchange/StandInExchange.h"
#include "platform/telephony/asterisk/AsteriskProvider.h"
#include "support/FakeClock.h"
#include "support/LogFolder.h"
#include "support/Support.h"
#include "support/TestInstallation.h"
#include "tools/pipeline/books/VLMRefbookManager.h"
#include "tools/pipeline/rating/VLMNumberProcessor.h"

namespace velmora::hub {
namespace {

using test::WaitUntil;
namespace param = cti::param;

/// The server's monitor and provider in this process, so that the test holds their clocks, on a stand-in exchange.
class Monitoring
{
public:
    explicit Monitoring(const test::TestInstallation& installation)
        : m_analysis(DialSettings::Load(installation.Db()), *m_processor)
    {
        m_exchange.Listen();
        m_provider.emplace(AsteriskSettings{.port = m_exchange.Port()}, m_monitor);
        QObject::connect(&m_monitor, &CallMonitor::CallEvent,
                         [this](const cti::CTelegram& event) { m_events.push_back(event); });
    }

    demo::StandInExchange& Exchange() { return m_exchange; }
    bool IsConnected()
    {
        return WaitUntil([&] { return m_exchange.HasManager(); });
    }

    /// The GUID of the line's call once an event has told of it in that state; empty until then.
    QString Told(const QString& address, CallState state) const
    {
        const auto found = std::ranges::find_if(m_events, [&](const cti::CTelegram& event) {
            return event.GetParam(param::AddressName) == address &&
                   event.GetParamEnum<CallState>(param::CallState) == state;
        });
        return found == m_events.end() ? QString() : found->GetParam(param::CallGuid);
    }
    QString AwaitTold(const QString& address, CallState state) const
    {
        QString guid;
        EXPECT_TRUE(WaitUntil([&] { return !(guid = Told(address, state)).isEmpty(); }))
            << qPrintable(address) << " never came to state " << static_cast<int>(state);
        return guid;
    }

private:
    demo::StandInExchange m_exchange;
    VLMRefbookManager m_books;
    std::unique_ptr<const VLMNumberProcessor> m_processor = VLMNumberProcessor::InitForTapiHub(m_books);
    NumberAnalysis m_analysis;
    PrefixMaps m_prefixes;
    ServerSettings m_settings;
    CallMonitor m_monitor{m_settings, m_prefixes, m_analysis};
    std::optional<AsteriskProvider> m_provider;
    std::vector<cti::CTelegram> m_events;
};

enum class Loss
{
    GoesAway,
    Freezes,
};

TEST(LostExchange, ItsCallsEndAtTheLastMomentItWasKnownToBeAlive)
{
    test::TestInstallation installation;
    for (const auto& [loss, answered] :
         {std::pair{Loss::GoesAway, true}, {Loss::GoesAway, false}, {Loss::Freezes, true}, {Loss::Freezes, false}})
    {
        SCOPED_TRACE(testing::Message() << (loss == Loss::GoesAway ? "goes away" : "freezes") << ", " << answered);
        const test::LogFolder log;
        test::FakeClock clock(test::At("2026-12-26 10:00:00"), test::FakeClock::Monotonic::StandsStill);
        Monitoring monitoring(installation);
        demo::StandInExchange& exchange = monitoring.Exchange();
        ASSERT_TRUE(monitoring.IsConnected());

        exchange.CallFromOutside({"88125550141"}, "101");
        const QString guid = monitoring.AwaitTold("EXT 101", CallState::Offering);
        clock.Advance(2s);
        if (answered)
        {
            exchange.Answer("101");
            monitoring.AwaitTold("EXT 101", CallState::Connected);
            clock.Advance(3s);
        }
        // Either is the last that is heard of the exchange.
        if (loss == Loss::GoesAway)
        {
            exchange.StopListening();
            ASSERT_TRUE(WaitUntil([&] { return log.Holds("Нет соединения с АТС."); }));
        }
        else
        {
            exchange.CallFromPhone("102", "103");
            monitoring.AwaitTold("EXT 103", CallState::Offering);
            exchange.Freeze();
        }
        ASSERT_TRUE(WaitUntil([&] {
            clock.Advance(1s);
            return !monitoring.Told("EXT 101", CallState::Disconnected).isEmpty();
        }));

        const auto stored = [&] {
            return installation.Db().OpenRecordset("SELECT * FROM [cti_call] WHERE [GUID] = @GUID", {{"@GUID", guid}});
        };
        ASSERT_TRUE(WaitUntil([&] { return stored().GetRecordCount() == 1; }));
        const DbRecordset row = stored();
        EXPECT_EQ(row.GetInt("Ring"), 2);
        EXPECT_EQ(row.GetInt("Duration"), answered ? 3 : 0);
        EXPECT_EQ(row.GetInt("TEventCause"), static_cast<int>(CallCause::Failed));
    }
}

TEST(LostExchange, ACallThatEndedWhileTheLinkWasDownEndsAtTheLastMomentItWasKnownToBeAlive)
{
    test::TestInstallation installation;
    const test::LogFolder log;
    test::FakeClock clock(test::At("2026-12-26 10:00:00"), test::FakeClock::Monotonic::StandsStill);
    Monitoring monitoring(installation);
    demo::StandInExchange& exchange = monitoring.Exchange();
    ASSERT_TRUE(monitoring.IsConnected());

    exchange.CallFromOutside({"88125550141"}, "101");
    const QString guid = monitoring.AwaitTold("EXT 101", CallState::Offering);
    clock.Advance(2s);
    exchange.Answer("101");
    monitoring.AwaitTold("EXT 101", CallState::Connected);
    clock.Advance(3s);
    exchange.StopListening();
    ASSERT_TRUE(WaitUntil([&] { return log.Holds("Нет соединения с АТС."); }));

    // Back well within the time that its calls are given, without the call, which the list then no longer holds.
    clock.Advance(2s);
    exchange.HangUp("101");
    exchange.Listen(exchange.Port());
    clock.Advance(2s);
    ASSERT_TRUE(monitoring.IsConnected());
    monitoring.AwaitTold("EXT 101", CallState::Disconnected);

    const auto stored = [&] {
        return installation.Db().OpenRecordset("SELECT * FROM [cti_call] WHERE [GUID] = @GUID", {{"@GUID", guid}});
    };
    ASSERT_TRUE(WaitUntil([&] { return stored().GetRecordCount() == 1; }));
    EXPECT_EQ(stored().GetInt("Ring"), 2);
    EXPECT_EQ(stored().GetInt("Duration"), 3);
}

} // namespace
} // namespace velmora::hub
