// A panel restored from a fuzzed property bag through its host, sized (which paints it with
// every restored value) and stored; restoring what it stored and storing again gives the same
// keys. The input is one "key=value" per line; a value that reads as JSON (a number, true,
// false, null, a quoted text, a list) is taken with that type, as a stored layout gives it,
// anything else as plain text.
#include "FuzzSupport.h"
#include "platform/com/ControlHost.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkProxy>

using fuzz::require;

namespace {

const QString kProgId = QStringLiteral("VykPanelControl6.VykPanel");

QVariant valueOf(const QString& text) {
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text.toUtf8() + "]");
    if (doc.isArray() && doc.array().size() == 1) {
        return doc.array().first().toVariant();
    }
    return text;
}

QVariantMap bagOf(const QByteArray& input) {
    QVariantMap keys;
    for (const QByteArray& line : input.split('\n')) {
        const QString l = QString::fromUtf8(line);
        const qsizetype eq = l.indexOf(u'=');
        if (eq > 0) {
            keys.insert(l.left(eq), valueOf(l.mid(eq + 1)));
        }
    }
    return keys;
}

QWidget& window() {
    static QWidget* w = [] {
        auto* top = new QWidget;
        top->resize(200, 100);
        top->show();
        return top;
    }();
    return *w;
}

// Restores, sizes, stores, and gives the host back.
QVariantMap restoreAndStore(const QVariantMap& keys, QSize size) {
    auto* host = com::HostedControl::create(kProgId, QStringLiteral("FondFuzz"), &window(), keys);
    host->resize(size);
    host->show();
    const QVariantMap stored = host->save();
    delete host;
    return stored;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::appWithControlLibrary();
    // Downloads of picture addresses go nowhere: a proxy that no one serves.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QVariantMap keys = bagOf(fuzz::bytes(data, size));
    const QVariantMap stored = restoreAndStore(keys, QSize(120, 45));
    const QVariantMap again = restoreAndStore(stored, QSize(120, 45));
    QStringList differ;
    for (const QString& k : stored.keys() + again.keys()) {
        if (stored.value(k) != again.value(k)) {
            differ << k;
        }
    }
    require(differ.isEmpty(), "restored and stored again", differ.join(u' '));
    // Ends the reads that the addresses started; their panels are gone.
    QCoreApplication::processEvents();
    return 0;
}
