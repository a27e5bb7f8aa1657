#include "tools/exchange/worker/ui/FileMaskComboBox.h"

#include <QDir>

namespace velmora {

void FileMaskComboBox::Fill(const QString& folder, const QString& mask)
{
    clear();
    for (const QFileInfo& file : QDir(folder).entryInfoList({mask}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        addItem(file.completeBaseName());
}

} // namespace velmora
