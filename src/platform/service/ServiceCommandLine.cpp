#include "platform/service/ServiceCommandLine.h"

namespace velmora {

ServiceCommandLine ServiceCommandLine::Parse(const QStringList& arguments)
{
    ServiceCommandLine result;
    for (const QString& argument : arguments)
    {
        if (!argument.startsWith(u'-') && !argument.startsWith(u'/'))
            continue;
        const QString word = argument.sliced(argument.startsWith("--") ? 2 : 1);
        const auto is = [&](const char* keyword) { return word.compare(keyword, Qt::CaseInsensitive) == 0; };

        if (is("RegServer") || is("UnregServer"))
            return {.action = Action::Remove};
        if (is("Help") || is("h") || is("?"))
            return {.action = Action::ShowHelp};
        if (result.action == Action::Install)
            continue;

        if (is("Service"))
            result.action = Action::Install;
        else if (is("Foreground"))
            result.action = Action::RunService;
        else
            result.dependency = word;
    }
    return result;
}

} // namespace velmora
