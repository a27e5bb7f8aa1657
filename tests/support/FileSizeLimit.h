#pragma once

#include <QtGlobal>

#include <sys/resource.h>

#include <csignal>

namespace velmora::test {

/// While it lives, no file of the process grows beyond `bytes`: a write past that fails, as it does on a full disk, and
/// a write across it is cut short.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        // Otherwise the kernel ends the process at the first such write.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_previous); }
    Q_DISABLE_COPY_MOVE(FileSizeLimit)

private:
    rlimit m_previous{};
};

} // namespace velmora::test
