/*
 * Reads a regular file whole, up to a limit. The path overload opens without blocking and hands
 * the descriptor on. The descriptor overload checks the type and size with fstat, then reads into
 * a buffer that grows.
 */
#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace platform {

std::optional<QByteArray> readRegularFile(const QByteArray& path, qint64 limit, struct stat* st) {
    if (st) {
        *st = {};
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<QByteArray> data = readRegularFile(fd, limit, st);
    ::close(fd);
    return data;
}

std::optional<QByteArray> readRegularFile(int fd, qint64 limit, struct stat* st) {
    struct stat own {};
    struct stat& status = st ? *st : own;
    // Zeroed first, so a failed fstat leaves the caller a zero status.
    status = {};
    std::optional<QByteArray> data;
    if (::fstat(fd, &status) != 0) {
        status = {};
    } else if (S_ISREG(status.st_mode) && status.st_size <= limit) {
        // The size can be wrong (files of /proc say 0) or change: reading goes on to one byte
        // past the limit, to see a file that is too big.
        const qint64 cap = limit < std::numeric_limits<qint64>::max() ? limit + 1 : limit;
        // The first buffer holds the stated size plus one byte, but at least 64 KiB, and never
        // more than cap: limit 100 and size 10 give min(101, 65536) = 101.
        QByteArray bytes(qMin(cap, qMax<qint64>(status.st_size + 1, 64 * 1024)), Qt::Uninitialized);
        qint64 got = 0;
        for (;;) {
            if (got == bytes.size()) {
                // A full buffer past the limit means the file is too big, and data stays empty.
                if (got > limit) {
                    break;
                }
                bytes.resize(qMin(cap, 2 * got));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // Data is set only at end of file; a read error leaves nothing.
            if (n == 0) {
                bytes.truncate(got);
                data = std::move(bytes);
            }
            if (n <= 0) {
                break;
            }
            got += n;
        }
    }
    return data;
}

} // namespace platform
