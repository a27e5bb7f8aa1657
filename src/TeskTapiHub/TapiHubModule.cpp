#include "TeskTapiHub/TapiHubModule.h"

#include "TeskTapiHub/CallMonitor.h"
#include "TeskTapiHub/ConfigManager.h"
#include "TeskTapiHub/PrefixMaps.h"
#include "common/FileLogger.h"
#include "common/app/WatchDog.h"
#include "common/db/DbHelper.h"
#include "platform/telephony/asterisk/AsteriskProvider.h"
#include "tools/pipeline/books/VLMRefbookManager.h"
#include "tools/pipeline/rating/VLMNumberProcessor.h"

namespace velmora::hub {
namespace {

constexpr QStringView LogSource = u"TeskTapiHub";

} // namespace

/// The parts that need the database, each after those that it uses.
struct CTapiHubModule::Server
{
    explicit Server(const HubEnvironment& environment)
        : analysis(environment.Dialing(), *numberProcessor)
        , prefixes(LoadPrefixMaps(DbGetConnection(), environment.SettingsDir(), environment.Dialing().coAccessPrefix))
        , monitor(environment.Settings(), prefixes, analysis)
        , telephony(environment.Settings().exchange, monitor)
        , cleaner(environment.Settings().callsShelfLife)
    {}

    VLMRefbookManager books;
    std::unique_ptr<const VLMNumberProcessor> numberProcessor = VLMNumberProcessor::InitForTapiHub(books);
    NumberAnalysis analysis;
    PrefixMaps prefixes;
    CallMonitor monitor;
    AsteriskProvider telephony;
    CConfigManager manager{monitor, telephony, prefixes};
    OldCallCleaner cleaner;
    WatchDog watchDog{[this] { cleaner.CleanUp(DbGetConnection()); }};
};

CTapiHubModule::CTapiHubModule()
{
    try
    {
        m_environment.Init();
        LogMessage(LogSource, u"Инициализация...");
        m_environment.Logon();
        LogMessage(LogSource, u"Инициализация TAPI...");
        m_server = std::make_unique<Server>(m_environment);
        m_server->manager.Listen(m_environment.Settings().host, m_environment.Settings().port);
        LogMessage(LogSource, u"TAPI OK");
    }
    catch (const std::exception& error)
    {
        LogError(LogSource, error);
        LogMessage(LogSource, u"Работа программы завершена.");
        throw;
    }
}

CTapiHubModule::~CTapiHubModule()
{
    LogMessage(LogSource, u"Работа программы завершена.");
}

} // namespace velmora::hub
