// Reading a file whole without blocking on what may stand in its place.
#pragma once

#include <QByteArray>
#include <optional>
#include <sys/stat.h>

namespace platform {

// A regular file, when it holds at most limit bytes; nothing for anything else (devices, FIFOs,
// folders: opened without blocking, never read), for a file too big or one that can't be read.
// st, when given, receives the file's status once it is open; it is left zeroed when the file
// can't be opened, errno then telling why.
std::optional<QByteArray> readRegularFile(const QByteArray& path, qint64 limit,
                                          struct stat* st = nullptr);
// The same from a file already open (and left open).
std::optional<QByteArray> readRegularFile(int fd, qint64 limit, struct stat* st = nullptr);

} // namespace platform
