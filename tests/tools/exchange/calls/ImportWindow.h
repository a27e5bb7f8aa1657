#pragma once

#include "support/Support.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"

#include <QPushButton>

namespace velmora::test {

/// Presses "Импорт", waits for the end of the job and gives the texts of the message boxes.
inline QStringList RunImport(QWidget& dialog, MessageBoxes& boxes)
{
    const auto& start = Find<QPushButton>(dialog, "startButton");
    Click(dialog, "Импорт");
    if (!WaitUntil([&] { return start.text() == "Импорт"; }))
        throw std::runtime_error("the import did not end");
    return boxes.Take();
}

} // namespace velmora::test
