#pragma once

#include <QString>

namespace velmora {

/// Shows how far an import has come. It is called on the thread that imports.
class IVLMProgress
{
public:
    virtual ~IVLMProgress() = default;

    virtual void SetFileName(const QString& fileName) = 0;
    virtual void SetRange(qint64 low, qint64 high) = 0;
    virtual void SetCurrent(qint64 value) = 0;
};

} // namespace velmora
