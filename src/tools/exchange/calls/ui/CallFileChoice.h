#pragma once

#include "tools/exchange/worker/ui/BrowseEdit.h"

namespace velmora {

/// Makes the edit's button offer the text files that calls are imported from.
inline void BrowseForCallFile(BrowseEdit* edit)
{
    QObject::connect(edit, &BrowseEdit::BrowseRequested, edit, [edit] {
        edit->ChooseFile("Импорт файла", "Текстовые файлы (*.txt,*.csv) (*.txt *.csv);;Все файлы (*.*) (*)");
    });
}

} // namespace velmora
