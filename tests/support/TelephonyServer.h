#pragma once

#include "common/Exception.h"
#include "common/TextFile.h"
#include "demo/exchange/StandInExchange.h"
#include "support/Program.h"
#include "support/Support.h"
#include "support/TestInstallation.h"
#include "tools/base/VLMProfile.h"

#include <QDirIterator>

#include <optional>

namespace velmora::test {

/// The real TeskTapiHub on a free port, connected to a stand-in exchange that lives on the test's event loop.
/// The target needs `DEPENDS vlm_demo_exchange PROGRAMS TeskTapiHub`.
class TelephonyServer
{
public:
    /// Points "tesktapi.ini" at the exchange. Fill the database and change the settings before `Start`.
    explicit TelephonyServer(const TestInstallation& installation, const demo::ExchangePlan& plan = {})
        : m_dataDir(installation.DataDir())
        , m_exchange(plan)
    {
        m_exchange.Listen();
        Configure("Connection", "ServerPort", QString::number(m_port));
        Configure("Asterisk", "Port", QString::number(m_exchange.Port()));
    }

    void Configure(const QString& section, const QString& key, const QString& value) const
    {
        VLMProfile profile;
        profile.Init(m_dataDir + "settings/tesktapi.ini");
        profile.SetSection(section);
        profile.SetParam(key, value);
        profile.Save();
    }

    /// Returns once the server takes clients and is logged in to the exchange; throws when it does not get there.
    void Start()
    {
        Stop();
        m_program.emplace("TeskTapiHub", QStringList{"-Foreground"});
        if (!WaitUntil([this] { return m_exchange.HasManager() || !m_program->IsRunning(); }) ||
            !m_program->IsRunning())
            throw VLMCommonException("TeskTapiHub did not start: " + m_program->Output());
    }

    /// Gives the server's exit code.
    int Stop()
    {
        const int exitCode = m_program ? m_program->Terminate() : 0;
        m_program.reset();
        return WaitUntil([this] { return !m_exchange.HasManager(); }) ? exitCode : -1;
    }

    quint16 Port() const { return m_port; }
    demo::StandInExchange& Exchange() { return m_exchange; }
    Program& Process() { return m_program.value(); }

    /// Everything that the server has logged.
    QString Log() const
    {
        QStringList lines;
        for (QDirIterator files(m_dataDir + "ErrorLog/tapihub", QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();)
            lines += ReadConfigLines(files.next());
        return lines.join(u'\n');
    }

private:
    QString m_dataDir;
    quint16 m_port = FreePort();
    demo::StandInExchange m_exchange;
    std::optional<Program> m_program;
};

} // namespace velmora::test
