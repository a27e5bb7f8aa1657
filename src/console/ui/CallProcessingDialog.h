#pragma once

#include "tools/base/TemplateCatalog.h"
#include "tools/pipeline/core/VLMDevice.h"

#include <QDialog>

#include <memory>

namespace velmora::console {

struct DeviceLink;

namespace Ui {
class CallProcessingDialog;
}

/// A device's row: its record template, and which of its calls are stored, and where.
class CallProcessingDialog : public QDialog
{
    Q_OBJECT

public:
    /// Throws when the row can't be read.
    CallProcessingDialog(QWidget* owner, std::unique_ptr<DeviceLink> link, const QString& configDir);
    ~CallProcessingDialog() override;

    void accept() override;
    /// After OK: something takes effect only when the server has restarted.
    bool IsNeedRestart() const { return m_isNeedRestart; }

private:
    void ShowDevice();
    /// The minimal cost is left as it is stored.
    VLMDevice ReadDevice() const;
    void FillModels();
    void FillVersions();

    std::unique_ptr<Ui::CallProcessingDialog> m_ui;
    std::unique_ptr<DeviceLink> m_link;
    const VLMDevice m_stored;
    const TemplateCatalog m_catalog;
    bool m_isNeedRestart = false;
};

} // namespace velmora::console
