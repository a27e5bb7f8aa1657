#pragma once

#include "desk/frame/OpenDocumentRequest.h"
#include "desk/frame/ui/Command.h"

#include <span>

namespace velmora::desk {

class CCallQuery;
class CDeskEnvironment;
struct DeskConfig;

/// Whether reading the totals also says that the calls are more than the list may show (`MaxRowCount`).
enum class CutWarning
{
    Given,
    Omitted,
};

/// The main frame as its documents and panes see it.
class IDocumentHost
{
public:
    virtual ~IDocumentHost() = default;

    virtual const DeskConfig& Config() const = 0;
    virtual CDeskEnvironment& Environment() const = 0;
    /// The one filter of all the windows that show calls.
    virtual CCallQuery& Query() = 0;

    /// Shows the request in the document with this caption. The beginning of a new caption selects the kind of
    /// document; an unknown one opens nothing.
    virtual void OpenDocument(const QString& caption, const OpenDocumentRequest& request) = 0;
    /// False when the document with this caption holds changes that can't be saved.
    virtual bool CanCloseDocument(const QString& caption) = 0;

    /// Pops the menu up at the pointer.
    virtual void ShowContextMenu(std::span<const MenuItem> items) = 0;
    /// Reads the totals of all the calls that the filter selects again.
    virtual void UpdateTotals(CutWarning warning) = 0;
};

} // namespace velmora::desk
