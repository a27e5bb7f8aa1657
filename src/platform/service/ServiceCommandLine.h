#pragma once

#include <QStringList>

namespace velmora {

/// What a server is asked to do. A switch begins with "-" or "/" and ignores case.
struct ServiceCommandLine
{
    enum class Action
    {
        /// No switch.
        RunLocal,
        /// "Foreground"
        RunService,
        /// "Service"
        Install,
        /// "RegServer" or "UnregServer", wherever it stands.
        Remove,
        /// "Help"
        ShowHelp,
    };

    Action action = Action::RunLocal;
    /// The last other switch before "Service": a service that must be up first.
    QString dependency;

    /// Without the program's own name.
    static ServiceCommandLine Parse(const QStringList& arguments);
};

} // namespace velmora
