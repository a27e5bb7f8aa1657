#pragma once

#include "common/DayFile.h"
#include "common/FileLogger.h"
#include "common/TextFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora::test {

/// The process's log, in a folder of its own while it lives.
struct LogFolder
{
    LogFolder() { EXPECT_TRUE(CreateFileLogger(folder.path())); }
    ~LogFolder() { ReleaseFileLogger(); }
    Q_DISABLE_COPY_MOVE(LogFolder)

    bool Holds(const QString& text) const
    {
        return ReadConfigLines(DayFilePath(folder.path(), Clock::Now())).join(u'\n').contains(text);
    }

    QTemporaryDir folder;
};

} // namespace velmora::test
