#include "custom/CustomPlugin.h"

#include "common/Files.h"
#include "common/db/DbLookup.h"
#include "tools/base/VLMSettings.h"

#include <QFileInfo>
#include <QLibrary>

namespace velmora {
namespace {

using PageInit = decltype(VLMPlugin_CtiFilterPpgInit);
using PageValues = decltype(VLMPlugin_CtiFilterGetValues);
using CallNote = decltype(VLMPlugin_TeskPhoneCallNote);

constexpr const char* CallNoteName = "VLMPlugin_TeskPhoneCallNote";

template <typename Function>
Function* Resolve(const QString& path, const char* name)
{
    return path.isEmpty() ? nullptr : reinterpret_cast<Function*>(QLibrary::resolve(path, name));
}

} // namespace

CustomPlugin::CustomPlugin(DbConnection& db)
    : m_db(&db)
{
    // Only the file name counts: whoever can write to the database must not pick code from anywhere on this machine.
    const QString name = QFileInfo(NormalizePath(GetConfigValue(db, "CustomDllName"))).fileName();
    if (!name.isEmpty())
        m_path = VLMSettings::ProgramDir() + "Custom/" + name;
}

bool CustomPlugin::CreateFilterPage(FilterPage page, QWidget& parent) const
{
    auto* init = Resolve<PageInit>(m_path, page == FilterPage::CtiDesk ? "VLMPlugin_CtiFilterPpgInit"
                                                                       : "VLMPlugin_TeskphoneFilterPpgInit");
    return init && init(&parent, m_db);
}

FilterConditionList CustomPlugin::GetFilterValues(FilterPage page) const
{
    auto* getValues = Resolve<PageValues>(m_path, page == FilterPage::CtiDesk ? "VLMPlugin_CtiFilterGetValues"
                                                                              : "VLMPlugin_TeskphoneFilterGetValues");
    const FilterConditionList* values = getValues ? getValues() : nullptr;
    return values ? *values : FilterConditionList();
}

bool CustomPlugin::TakesCallNotes() const
{
    return Resolve<CallNote>(m_path, CallNoteName) != nullptr;
}

std::optional<FilterConditionList> CustomPlugin::TakeCallNote(const phone::CCtiCall& call) const
{
    auto* callNote = Resolve<CallNote>(m_path, CallNoteName);
    const FilterConditionList* pairs = callNote ? callNote(nullptr, m_db, &call) : nullptr;
    return pairs ? std::optional(*pairs) : std::nullopt;
}

} // namespace velmora
