#include "tools/pipeline/chain/CallChain.h"

#include "common/Exception.h"
#include "tools/pipeline/books/VLMRefbookManager.h"
#include "tools/pipeline/core/VLMObjectManager.h"
#include "tools/pipeline/parsers/VLMPartialRecordProcessor.h"
#include "tools/pipeline/parsers/VLMSmdrParser.h"
#include "tools/pipeline/rating/VLMCallRate.h"
#include "tools/pipeline/rating/VLMNumberProcessor.h"
#include "tools/pipeline/rating/VLMRefbookProcessor.h"
#include "tools/pipeline/reporting/VLMCallStatistic.h"
#include "tools/pipeline/sources/VLMCommonDataSource.h"
#include "tools/pipeline/writers/VLMDbWriter.h"
#include "tools/pipeline/writers/VLMFileWriter.h"
#include "tools/pipeline/writers/VLMPrinterWriter.h"

namespace velmora {
namespace {

/// Takes the place of a parser without a template. The lines still reach the day file, to be imported later.
class UnreadLines final : public CVLMCallProcessor
{
public:
    void ProcessCall(VLMCall& call) override
    {
        call.type = RecordType::Error;
        ProcessChildren(call);
    }
};

} // namespace

template <typename Node, typename... Arguments>
Node& CallChain::Append(Arguments&&... arguments)
{
    auto owned = std::make_unique<Node>(std::forward<Arguments>(arguments)...);
    Node& node = *owned;
    if (!m_nodes.empty())
        node.SetParent(*m_nodes.back());
    m_nodes.push_back(std::move(owned));
    return node;
}

CallChain::CallChain(Purpose purpose, CVLMCommonDataSource& source, VLMDevice& device, IVLMLog& log,
                     IVLMCallProcessor& errorLog)
    : m_purpose(purpose)
    , m_log(log)
    , m_books(std::make_unique<VLMRefbookManager>())
{
    const VLMObjectManager objects{.log = log, .device = device, .dataSource = &source};
    if (!Start("Ошибка инициализации парсера.", Need::Dispensable, [&] { Append<CVLMSmdrParser>(objects); }))
        Append<UnreadLines>();
    Append<VLMPartialRecordProcessor>(log);
    // A file is the exchange's own record, still there when the database is back; a live link's lines are not.
    const bool isLive = source.GetConnectionType() != ConnectionType::File;
    if (isLive)
        AppendDayFile(device);

    Start("Ошибка инициализации обработчика справочников.", Need::Essential,
          [&] { Append<VLMRefbookProcessor>(*m_books); });
    Start("Ошибка инициализации обработчика номеров.", Need::Essential, [&] { Append<VLMNumberProcessor>(*m_books); });
    Start(VLMCallRate::InitFailedText, Need::Dispensable, [&] { Append<VLMCallRate>().Init(*m_books); });
    const auto whileAway = isLive ? VLMDbWriter::WhileAway::PassOnUnsaved : VLMDbWriter::WhileAway::Wait;
    Start("Ошибка инициализации модуля записи в базу.", Need::Dispensable,
          [&] { m_writer = &Append<VLMDbWriter>(device, log, whileAway); });

    if (!isLive)
        AppendDayFile(device);
    if (purpose == Purpose::Connection && !Append<CVLMPrinterWriter>(log).Init())
        Report("Ошибка инициализации модуля печати.");

    m_statistic = &Append<VLMCallStatistic>();
    m_statistic->AddChildProcessor(errorLog);
    m_nodes.front()->SetParent(source);
}

CallChain::~CallChain() = default;

/// A connection's, that is: an import writes none.
void CallChain::AppendDayFile(VLMDevice& device)
{
    if (m_purpose == Purpose::Connection && !Append<VLMFileWriter>(device, m_log).Init())
        Report("Ошибка инициализации объекта FileWriter");
}

VLMDbWriter::Wait CallChain::Waiting() const
{
    return m_writer ? m_writer->Waiting() : VLMDbWriter::Wait::Nothing;
}

/// False when the step failed and the chain goes on without it.
bool CallChain::Start(const char* failureText, Need need, const std::function<void()>& step)
{
    try
    {
        step();
        return true;
    }
    catch (const VLMCommonException& error)
    {
        if (m_purpose == Purpose::Import)
            throw VLMCommonException(QString("%1\n%2").arg(failureText, error.GetMessage()));
        Report(failureText, error.GetMessage());
        if (need == Need::Essential)
            throw VLMCommonException(failureText);
        return false;
    }
}

void CallChain::Report(const char* failureText, const QString& reason)
{
    m_log.ReportMessage(LogMessageType::Error, "DeviceConnection", failureText, reason);
}

} // namespace velmora
