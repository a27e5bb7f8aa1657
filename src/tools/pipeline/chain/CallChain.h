#pragma once

#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/writers/VLMDbWriter.h"

#include <functional>
#include <memory>

namespace velmora {

class CVLMCommonDataSource;
class IVLMLog;
class VLMCallStatistic;
class VLMRefbookManager;

/// The way of an exchange's lines from their source to the error log, with reference books of its own:
///
///     parser, partial records, [day file,] reference books, numbers, rating, database, [day file,] [printer,]
///     statistic, error log
///
/// A live link's lines exist only in memory until they are written, so its day file comes as soon as a record is read,
/// before the database writer may hold it for a commit or wait for the database. A drop folder's day file follows the
/// commit instead, so that a file read again after a crash repeats no line in it; an import writes none, and prints
/// nothing.
///
/// It may be built on one thread and run on another. The source must have stopped before the chain is destroyed and
/// must not be used afterwards; the device and the log outlive it.
class CallChain
{
public:
    enum class Purpose
    {
        /// A live exchange, whose lines are lost unless they are taken now. A node that fails to start is reported,
        /// and the chain runs without it if it can.
        Connection,
        /// Lines from files: no day file, no printer, and no start unless every node works.
        Import,
    };

    /// `errorLog`, usually `log` itself, is the last node. Throws when the chain can't run, leaving the source alone.
    CallChain(Purpose purpose, CVLMCommonDataSource& source, VLMDevice& device, IVLMLog& log,
              IVLMCallProcessor& errorLog);
    ~CallChain();
    Q_DISABLE_COPY_MOVE(CallChain)

    /// Any thread may read or reset it.
    VLMCallStatistic& Statistic() const { return *m_statistic; }
    /// What the calls wait for in the database. Any thread may ask.
    VLMDbWriter::Wait Waiting() const;

private:
    enum class Need
    {
        Dispensable,
        Essential,
    };

    template <typename Node, typename... Arguments>
    Node& Append(Arguments&&... arguments);
    void AppendDayFile(VLMDevice& device);
    bool Start(const char* failureText, Need need, const std::function<void()>& step);
    void Report(const char* failureText, const QString& reason = {});

    Purpose m_purpose;
    IVLMLog& m_log;
    std::unique_ptr<VLMRefbookManager> m_books;
    std::vector<std::unique_ptr<CVLMCallProcessor>> m_nodes;
    VLMCallStatistic* m_statistic = nullptr;
    const VLMDbWriter* m_writer = nullptr;
};

} // namespace velmora
