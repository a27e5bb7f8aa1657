#include "vlmsrv/api/Records.h"

#include <QDBusArgument>
#include <QDBusMetaType>

#include <tuple>

namespace velmora::server {
namespace {

// Each structure's members in the order in which they travel.
template <typename Record>
constexpr std::tuple<> Members;
template <>
constexpr std::tuple Members<ConnectionState>{
    &ConnectionState::path,   &ConnectionState::deviceId,          &ConnectionState::deviceName,
    &ConnectionState::status, &ConnectionState::statusDescription, &ConnectionState::errorCount,
    &ConnectionState::runTime};
template <>
constexpr std::tuple Members<CallTotals>{&CallTotals::count, &CallTotals::duration, &CallTotals::cost};
template <>
constexpr std::tuple Members<ConnectionStatistic>{
    &ConnectionStatistic::byDirection,      &ConnectionStatistic::byCategory, &ConnectionStatistic::notSavedCount,
    &ConnectionStatistic::notSavedDuration, &ConnectionStatistic::runTime,    &ConnectionStatistic::lastDataTime,
    &ConnectionStatistic::lastString};
template <>
constexpr std::tuple Members<VLMDevice>{&VLMDevice::id,
                                        &VLMDevice::deviceTypeId,
                                        &VLMDevice::name,
                                        &VLMDevice::vendorName,
                                        &VLMDevice::modelName,
                                        &VLMDevice::version,
                                        &VLMDevice::logDir,
                                        &VLMDevice::dateFormat,
                                        &VLMDevice::timeCorrection,
                                        &VLMDevice::noDataTimeout,
                                        &VLMDevice::minDialLength,
                                        &VLMDevice::minDuration,
                                        &VLMDevice::minCost,
                                        &VLMDevice::isSaveIncoming,
                                        &VLMDevice::isSaveOutgoing,
                                        &VLMDevice::isSaveInternal,
                                        &VLMDevice::isSaveToDb,
                                        &VLMDevice::isSaveToLog,
                                        &VLMDevice::isCheckUniqueCdr};
template <>
constexpr std::tuple Members<ComSettings>{&ComSettings::portName, &ComSettings::baudRate, &ComSettings::parity,
                                          &ComSettings::stopBits, &ComSettings::dataBits, &ComSettings::dtrDsr,
                                          &ComSettings::rtsCts};
template <>
constexpr std::tuple Members<TcpSettings>{&TcpSettings::host, &TcpSettings::port, &TcpSettings::login,
                                          &TcpSettings::password};
template <>
constexpr std::tuple Members<FileSettings>{&FileSettings::inDir, &FileSettings::workDir, &FileSettings::outDir,
                                           &FileSettings::scanPeriod};
template <>
constexpr std::tuple Members<DataSources>{&DataSources::type, &DataSources::com, &DataSources::tcp, &DataSources::file};

template <typename T>
concept Record = std::tuple_size_v<decltype(Members<T>)>
!= 0;
template <typename T>
concept Duration = requires
{
    typename T::period;
}
&&!std::is_same_v<T, DateTime>;
using TotalsTable = decltype(ConnectionStatistic::byCategory);

template <typename T>
void Write(QDBusArgument& out, const T& value)
{
    if constexpr (Record<T>)
    {
        out.beginStructure();
        std::apply([&](auto... member) { (Write(out, value.*member), ...); }, Members<T>);
        out.endStructure();
    }
    else if constexpr (std::is_same_v<T, TotalsTable>)
    {
        out.beginArray(QMetaType::fromType<CallTotals>());
        for (const CallTotals& totals : value)
            Write(out, totals);
        out.endArray();
    }
    else if constexpr (std::is_same_v<T, DateTime>)
        Write(out, value.time_since_epoch());
    else if constexpr (Duration<T>)
        out << qint64(value.count());
    else if constexpr (std::is_enum_v<T>)
        out << int(value);
    else
        out << value;
}

template <typename T>
T Read(const QDBusArgument& in)
{
    T value{};
    if constexpr (Record<T>)
    {
        in.beginStructure();
        std::apply(
            [&](auto... member) { ((value.*member = Read<std::remove_cvref_t<decltype(value.*member)>>(in)), ...); },
            Members<T>);
        in.endStructure();
    }
    else if constexpr (std::is_same_v<T, TotalsTable>)
    {
        in.beginArray();
        for (std::size_t index = 0; index < value.size() && !in.atEnd(); ++index)
            value[index] = Read<CallTotals>(in);
        in.endArray();
    }
    else if constexpr (std::is_same_v<T, DateTime>)
        value = DateTime(Read<seconds>(in));
    else if constexpr (Duration<T>)
        value = T(Read<qint64>(in));
    else if constexpr (std::is_enum_v<T>)
        value = T(Read<int>(in));
    else
        in >> value;
    return value;
}

} // namespace

} // namespace velmora::server

// The argument is a type, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VLM_DEFINE_BUS_OPERATORS(Type)                                                                                 \
    QDBusArgument& operator<<(QDBusArgument& out, const Type& record)                                                  \
    {                                                                                                                  \
        velmora::server::Write(out, record);                                                                           \
        return out;                                                                                                    \
    }                                                                                                                  \
    const QDBusArgument& operator>>(const QDBusArgument& in, Type& record)                                             \
    {                                                                                                                  \
        record = velmora::server::Read<Type>(in);                                                                      \
        return in;                                                                                                     \
    }
// NOLINTEND(bugprone-macro-parentheses)

VLM_DEFINE_BUS_OPERATORS(velmora::CallTotals)
VLM_DEFINE_BUS_OPERATORS(velmora::ConnectionStatistic)
VLM_DEFINE_BUS_OPERATORS(velmora::VLMDevice)
VLM_DEFINE_BUS_OPERATORS(velmora::server::ConnectionState)
VLM_DEFINE_BUS_OPERATORS(velmora::server::DataSources)

namespace velmora::server {

void RegisterRecords()
{
    qDBusRegisterMetaType<CallTotals>();
    qDBusRegisterMetaType<ConnectionState>();
    qDBusRegisterMetaType<QList<ConnectionState>>();
    qDBusRegisterMetaType<ConnectionStatistic>();
    qDBusRegisterMetaType<DataSources>();
    qDBusRegisterMetaType<VLMDevice>();
}

} // namespace velmora::server
