#pragma once

#include "cti/Messages.h"

#include <map>

namespace velmora::cti {

class CTelegram;

/// A module that receives messages. A request comes with its reply already made: the handler may add to it, and the
/// session sends it afterwards. What a handler throws is logged. A handler must not wait for the user, as the
/// session's next message waits for the handler.
class CTelegramHandler
{
public:
    explicit CTelegramHandler(Module id)
        : m_id(id)
    {}
    virtual ~CTelegramHandler() = default;

    Module GetModuleId() const { return m_id; }

    virtual void OnAlarmRequest(const CTelegram& /*request*/, CTelegram& /*reply*/) {}
    virtual void OnAlarmResponse(const CTelegram& /*response*/) {}
    virtual void OnCommandRequest(const CTelegram& /*request*/, CTelegram& /*reply*/) {}
    virtual void OnCommandResponse(const CTelegram& /*response*/) {}

private:
    Module m_id;
};

/// The modules of a program, by id. It does not own them.
class ModuleRegistry
{
public:
    /// Replaces an earlier handler of the same id.
    void RegisterTelegramHandler(CTelegramHandler& handler) { m_handlers[handler.GetModuleId()] = &handler; }
    void UnregisterTelegramHandler(Module id) { m_handlers.erase(id); }
    CTelegramHandler* FindTelegramHandler(Module id) const
    {
        const auto found = m_handlers.find(id);
        return found == m_handlers.end() ? nullptr : found->second;
    }

private:
    std::map<Module, CTelegramHandler*> m_handlers;
};

} // namespace velmora::cti
