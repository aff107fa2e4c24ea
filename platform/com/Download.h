// The host's downloads over http and https. They live in a plugin, tavelo-download.so in the
// program's library folder, loaded by the first download: a run in which no control asks for an
// address doesn't load the network libraries.
#pragma once

#include <QByteArray>
#include <QUrl>
#include <chrono>
#include <functional>

namespace com {

// Called once, on the thread that started the download: the body, and false for a failed
// download (nothing in body then).
using DownloadDone = std::function<void(const QByteArray& body, bool ok)>;

// The plugin's entry point, named kDownloadEntry: starts a download of url that fails once its
// body passes maxBytes, once it has made no progress for stallMs, or once it has run for totalMs.
using DownloadEntry = void (*)(const QUrl& url, qint64 maxBytes, int stallMs, int totalMs,
                               const DownloadDone& done);
inline constexpr char kDownloadEntry[] = "tavelo_start_download";
inline constexpr char kDownloadPlugin[] = "tavelo-download.so";

// Starts a download through the plugin; false, and done is never called, when the plugin can't
// be loaded.
bool startDownload(const QUrl& url, qint64 maxBytes, std::chrono::milliseconds stall,
                   std::chrono::milliseconds total, DownloadDone done);

} // namespace com
