/*
 * Starts the host's downloads through one entry point of the download plugin. The plugin is
 * resolved from the library folder by the first call and kept for the whole run. When it can't be
 * resolved, that first failure is kept as well: every later call returns false and never calls
 * done.
 */
#include "Download.h"

#include "platform/Errors.h"
#include "platform/Folders.h"

#include <QLibrary>

namespace com {

bool startDownload(const QUrl& url, qint64 maxBytes, std::chrono::milliseconds stall,
                   std::chrono::milliseconds total, DownloadDone done) {
    // Loaded once and kept: replies in flight run its code.
    static const DownloadEntry entry = [] {
        QLibrary plugin(platform::LibraryFolder() + u'/' + QLatin1String(kDownloadPlugin));
        const auto found = reinterpret_cast<DownloadEntry>(plugin.resolve(kDownloadEntry));
        if (!found) {
            qCWarning(platform::lcCom, "no downloads: %s", qPrintable(plugin.errorString()));
        }
        return found;
    }();
    if (!entry) {
        return false;
    }
    // The limits go to the plugin as int milliseconds; done is handed on, and the plugin calls it
    // once the download ends.
    entry(url, maxBytes, static_cast<int>(stall.count()), static_cast<int>(total.count()), done);
    return true;
}

} // namespace com
