#pragma once

#include <QByteArray>
#include <QString>

namespace velmora {

/// How far a file has been read, with what tells it from another file of its name: its inode, and a checksum of the
/// bytes just before the position, which a rewrite in place changes.
struct FilePlace
{
    /// Absolute.
    QString path;
    quint64 inode = 0;
    /// In bytes.
    qint64 position = 0;
    QByteArray checksum;

    bool operator==(const FilePlace&) const = default;
};

} // namespace velmora
