#pragma once

#include <QString>

namespace velmora {

/// Shows how far a job has come: an import, an export, a report. It is called on the thread that does the work.
class IVLMProgress
{
public:
    virtual ~IVLMProgress() = default;

    virtual void SetFileName(const QString& fileName) = 0;
    virtual void SetRange(qint64 low, qint64 high) = 0;
    virtual void SetCurrent(qint64 value) = 0;
};

} // namespace velmora
