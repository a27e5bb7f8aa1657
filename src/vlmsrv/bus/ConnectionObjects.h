#pragma once

#include "vlmsrv/api/Records.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QTimer>

// A connection as the controller sees it. VLMService.xml describes the slots and the signal.
namespace velmora::server {

class VLMDevConnection;

/// An object on the controller's link that serves one side of a connection, which outlives it.
class ConnectionFacet : public QObject, protected QDBusContext
{
    Q_OBJECT

public:
    explicit ConnectionFacet(VLMDevConnection& connection)
        : m_connection(connection)
    {}

protected:
    /// What the step throws is logged and becomes the caller's error.
    template <typename Step>
    std::invoke_result_t<Step> Answer(Step step) const;

    VLMDevConnection& m_connection;
};

class DeviceObject : public ConnectionFacet
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.velmora.VLMDevice")

public:
    using ConnectionFacet::ConnectionFacet;

public slots:
    velmora::VLMDevice Load() const;
    void SaveToDb(const velmora::VLMDevice& device);
    bool IsNeedRestart() const;
};

class SourcesObject : public ConnectionFacet
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.velmora.VLMDataSources")

public:
    using ConnectionFacet::ConnectionFacet;

public slots:
    velmora::server::DataSources Load() const;
    void Save(const velmora::server::DataSources& sources);
};

class ConnectionObject : public ConnectionFacet
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.velmora.VLMDevConnection")

public:
    /// Puts itself, the device and the sources on the link for as long as it lives.
    ConnectionObject(VLMDevConnection& connection, QDBusConnection& peer, const QString& path);
    ~ConnectionObject() override;

    ConnectionState State() const;

public slots:
    velmora::ConnectionStatistic GetStatistic() const;
    void ResetStatistic();
    void ResetErrorCount();
    void ClearErrorLog();
    void PrepareErrorLog();
    QByteArray GetErrorLogBuf();

    void AdviceEvents();
    void UnadviceEvents();
    void AcknowledgeData();

signals:
    void OnDataReady(const QStringList& lines);

private:
    void NotifyDataReady();

    const QString m_path;
    DeviceObject m_device;
    SourcesObject m_sources;
    QTimer m_delivery;
    /// One batch at a time, so that lines never pile up for a panel that has stopped reading.
    bool m_awaitsAcknowledgement = false;
};

} // namespace velmora::server
