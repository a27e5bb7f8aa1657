#pragma once

#include <QString>

namespace velmora::server {

/// The socket "run/vlmsrv.socket" of a data folder, where its call server listens.
///
/// A socket's address has room for a hundred bytes while a data folder may lie at any depth, so the address goes
/// through an open descriptor of the folder and is good only in this process, for as long as this object lives.
class ControlSocket
{
public:
    /// For the server: makes "run" a folder that only the data folder's owner and group can enter. Throws.
    static void PrepareFolder(const QString& dataDir);

    /// Throws, with the system's code, when the folder is missing or closed to us.
    explicit ControlSocket(const QString& dataDir);
    ~ControlSocket();
    Q_DISABLE_COPY_MOVE(ControlSocket)

    /// As D-Bus writes it.
    QString Address() const;

private:
    int m_folder;
};

} // namespace velmora::server
