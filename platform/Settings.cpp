#include "Settings.h"

#include "Errors.h"
#include "IniDocument.h"
#include "RegularFile.h"
#include "VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kApplication = QStringLiteral("Tavelo");

// How long a save waits for another process's save lock; once a wait has run out, later saves
// only try briefly until one gets the lock again.
constexpr std::chrono::milliseconds kSaveLockWait{2000};
constexpr std::chrono::milliseconds kSaveLockRetry{100};

// A change on disk within this time of the moment the file was read may keep the file's size
// and times (timestamps are coarse): such a file is compared byte for byte at the next read.
constexpr qint64 kRacyNs = 50'000'000;

enum class FileKind { Missing, Regular, NotRegular, Unreadable };

// What tells a changed file: its identity, size and times.
struct Signature {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};

    static Signature of(const struct stat& st) {
        return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    }
    bool operator==(const Signature& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
               ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

qint64 nanoseconds(const timespec& t) {
    return static_cast<qint64>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

qint64 nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

struct FileState {
    FileKind kind = FileKind::Missing;
    Signature signature;
};

FileState stateOf(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        return {errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unreadable, {}};
    }
    if (!S_ISREG(st.st_mode)) {
        return {FileKind::NotRegular, {}};
    }
    return {FileKind::Regular, Signature::of(st)};
}

// Reads the regular file stateOf saw at path, whole (it may have changed since).
FileState readFile(const QByteArray& path, const FileState& seen, QByteArray& bytes) {
    bytes.clear();
    if (seen.kind != FileKind::Regular) {
        return seen;
    }
    struct stat st {};
    std::optional<QByteArray> read = readRegularFile(path, std::numeric_limits<qint64>::max(), &st);
    if (read) {
        bytes = std::move(*read);
        return {FileKind::Regular, Signature::of(st)};
    }
    if (st.st_mode == 0) {
        return {errno == ENOENT ? FileKind::Missing : FileKind::Unreadable, {}};
    }
    return {S_ISREG(st.st_mode) ? FileKind::Unreadable : FileKind::NotRegular, {}};
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += n;
    }
    return true;
}

// Writes a temporary file beside path, flushes it to disk and renames it over path: a reader
// sees the old file or the new one, never a part. The file keeps its permissions.
bool replaceFile(const QByteArray& path, const QByteArray& bytes) {
    const QByteArray dir = QFileInfo(QString::fromLocal8Bit(path)).absolutePath().toLocal8Bit();
    struct stat old {};
    const bool existed = ::stat(path.constData(), &old) == 0;
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = dir + "/." + QFileInfo(QString::fromLocal8Bit(path)).fileName().toLocal8Bit() + '.' +
               QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (fd < 0) {
        return false;
    }
    bool ok = (!existed || ::fchmod(fd, old.st_mode & 07777) == 0) && writeAll(fd, bytes) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.constData(), path.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void tellOnce(std::atomic<bool>& told, const QString& text) {
    if (!told.exchange(true)) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}

// The file as last read or written, and when.
class Store {
public:
    // The document of the file at path, read again when it changed.
    const IniDocument& current(const QString& path) {
        refresh(path, false);
        return m_doc;
    }

    bool save(const QString& path, const QList<SettingText>& settings) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            return false;
        }
        QLockFile lock(path + QStringLiteral(".lock"));
        if (!acquire(lock, path)) {
            return false;
        }
        refresh(path, true);
        if (m_state.kind != FileKind::Regular && m_state.kind != FileKind::Missing) {
            qCDebug(lcSettings, "%s is no regular readable file: nothing saved", qPrintable(path));
            return false;
        }
        const auto stored = [this](const SettingText& s) {
            return m_doc.value(s.section, s.key) == s.value;
        };
        if (std::all_of(settings.begin(), settings.end(), stored)) {
            return true;
        }
        IniDocument doc = m_doc;
        if (!doc.isText()) {
            if (!keepAside(path)) {
                return false;
            }
            doc = IniDocument();
        }
        for (const SettingText& s : settings) {
            if (!doc.setValue(s.section, s.key, s.value)) {
                return false;
            }
        }
        return write(path, doc);
    }

    void remove(const QString& path) {
        refresh(path, false);
        if (m_state.kind != FileKind::Regular || !m_doc.hasKeys()) {
            throw VbError(kInvalidCall);
        }
        QLockFile lock(path + QStringLiteral(".lock"));
        if (!acquire(lock, path)) {
            throw VbError(kPathFileAccess);
        }
        refresh(path, true);
        if (m_state.kind != FileKind::Regular || !m_doc.hasKeys()) {
            throw VbError(kInvalidCall);
        }
        if (::unlink(QFile::encodeName(path).constData()) != 0) {
            throw VbError(kPathFileAccess);
        }
        refresh(path, true);
    }

private:
    // Reads the file again when its signature changed, or, when it changed on disk close to the
    // moment it was read (or always when strict), when its bytes differ.
    void refresh(const QString& path, bool strict) {
        const QByteArray native = QFile::encodeName(path);
        const FileState state = stateOf(native);
        const bool same =
            path == m_path && state.kind == m_state.kind && state.signature == m_state.signature;
        if (same && (state.kind != FileKind::Regular || (!strict && !m_racy))) {
            return;
        }
        const qint64 readAt = nowNs();
        QByteArray bytes;
        const FileState read = readFile(native, state, bytes);
        const bool unchanged = path == m_path && read.kind == m_state.kind &&
                               read.kind == FileKind::Regular && bytes == m_doc.bytes();
        if (!unchanged) {
            m_doc = read.kind == FileKind::Regular ? IniDocument::parse(bytes) : IniDocument();
        }
        m_path = path;
        m_state = read;
        m_racy =
            read.kind == FileKind::Regular && readAt - nanoseconds(read.signature.mtime) < kRacyNs;
    }

    bool write(const QString& path, const IniDocument& doc) {
        // A link is followed: the file it points to is replaced, the link stays.
        const QFileInfo info(path);
        const QString target = info.isSymLink() ? info.canonicalFilePath() : path;
        if (target.isEmpty() || !replaceFile(QFile::encodeName(target), doc.bytes())) {
            qCDebug(lcSettings, "%s could not be written", qPrintable(target));
            return false;
        }
        m_path = path;
        m_state = stateOf(QFile::encodeName(path));
        m_doc = doc;
        m_racy = true;
        return true;
    }

    // The file holds no text the store can edit: it is kept beside the new one, never replaced.
    bool keepAside(const QString& path) {
        QString kept = path + QStringLiteral(".illisible");
        for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n) {
            kept = path + QStringLiteral(".illisible.%1").arg(n);
        }
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) !=
            0) {
            return false;
        }
        static std::atomic<bool> told{false};
        tellOnce(told, QStringLiteral("Tavelo : le fichier de paramètres « %1 » est illisible ; il "
                                      "est conservé sous « %2 » et un nouveau fichier est écrit.")
                           .arg(path, kept));
        return true;
    }

    bool acquire(QLockFile& lock, const QString& path) {
        if (lock.tryLock(m_lockMissed ? kSaveLockRetry : kSaveLockWait)) {
            m_lockMissed = false;
            return true;
        }
        if (lock.error() != QLockFile::LockFailedError) {
            qCDebug(lcSettings, "no save lock beside %s", qPrintable(path));
            return false;
        }
        m_lockMissed = true;
        static std::atomic<bool> told{false};
        tellOnce(told, QStringLiteral("Tavelo : les paramètres ne sont pas enregistrés : « %1 » "
                                      "reste verrouillé par un autre programme.")
                           .arg(path + QStringLiteral(".lock")));
        return false;
    }

    QString m_path;
    FileState m_state;
    IniDocument m_doc;
    bool m_racy = false;
    bool m_lockMissed = false;
};

std::mutex g_mutex;

Store& store() {
    static Store s;
    return s;
}

bool readIni(QIODevice& device, QSettings::SettingsMap& map) {
    for (const auto& e : IniDocument::parse(device.readAll()).entries()) {
        map.insert(e.section + u'/' + e.key, e.value);
    }
    return true;
}

bool writeIni(QIODevice& device, const QSettings::SettingsMap& map) {
    IniDocument doc;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        if (slash > 0) {
            doc.setValue(it.key().left(slash), it.key().mid(slash + 1), it.value().toString());
        }
    }
    return device.write(doc.bytes()) >= 0;
}

} // namespace

QSettings::Format readableIniFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readIni, writeIni);
    return format;
}

QString SettingsFilePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + u'/' + kApplication + u'/' + kApplication + QStringLiteral(".ini");
}

QString GetSetting(const QString& section, const QString& key, const QString& deflt) {
    const std::lock_guard<std::mutex> guard(g_mutex);
    return store().current(SettingsFilePath()).value(section, key).value_or(deflt);
}

bool SaveSetting(const QString& section, const QString& key, const QString& value) {
    return SaveSettings({{section, key, value}});
}

bool SaveSettings(const QList<SettingText>& settings) {
    const std::lock_guard<std::mutex> guard(g_mutex);
    return store().save(SettingsFilePath(), settings);
}

bool HasSettings() {
    const std::lock_guard<std::mutex> guard(g_mutex);
    return store().current(SettingsFilePath()).hasKeys();
}

void DeleteApplicationSettings() {
    const std::lock_guard<std::mutex> guard(g_mutex);
    store().remove(SettingsFilePath());
}

} // namespace platform
