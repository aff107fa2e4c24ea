#include "ControlHost.h"

#include "ClassRegistry.h"
#include "Download.h"

#include <QCoreApplication>
#include <QFile>
#include <QPalette>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace com {

namespace {

AsyncReadLimits g_limits;

// A regular file, when it holds at most limit bytes; nothing for anything else (devices, FIFOs,
// folders), which is not even read.
std::optional<QByteArray> readRegularFile(const QByteArray& path, qint64 limit) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    std::optional<QByteArray> data;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= limit) {
        // The size can be wrong (files of /proc say 0) or change: reading goes on to one byte
        // past the limit, to see a file that is too big.
        QByteArray bytes(qMin(limit + 1, qMax<qint64>(st.st_size + 1, 64 * 1024)),
                         Qt::Uninitialized);
        qint64 got = 0;
        for (;;) {
            if (got == bytes.size()) {
                if (got > limit) {
                    break;
                }
                bytes.resize(qMin(limit + 1, 2 * got));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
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
    ::close(fd);
    return data;
}

// A property bag over a map; keys compare without regard to case.
class MapBag final : public IPropertyBag {
public:
    explicit MapBag(QVariantMap values = {}) : m_values(std::move(values)) {}
    virtual ~MapBag() = default;
    HRESULT Read(const QString& key, QVariant* value) override {
        for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
            if (it.key().compare(key, Qt::CaseInsensitive) == 0) {
                if (value) {
                    *value = it.value();
                }
                return S_OK;
            }
        }
        return E_INVALIDARG;
    }
    HRESULT Write(const QString& key, const QVariant& value) override {
        m_values.insert(key, value);
        return S_OK;
    }
    const QVariantMap& values() const { return m_values; }

private:
    QVariantMap m_values;
};

bool isExtenderName(const QString& name) {
    static const QStringList names = {QStringLiteral("Name"), QStringLiteral("Visible"),
                                      QStringLiteral("Left"), QStringLiteral("Top"),
                                      QStringLiteral("ToolTipText")};
    for (const QString& n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

class HostedControlPrivate final : public IControlSite {
public:
    explicit HostedControlPrivate(HostedControl* owner) : q(owner) {}
    virtual ~HostedControlPrivate() = default;

    QFont AmbientFont() override { return q->font(); }
    bool AmbientUserMode() override { return userMode; }
    QPalette AmbientPalette() override { return q->palette(); }

    HRESULT GetExtender(const QString& name, QVariant* value) override {
        QVariant v;
        if (name.compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0) {
            v = q->objectName();
        } else if (name.compare(QStringLiteral("Visible"), Qt::CaseInsensitive) == 0) {
            v = !q->isHidden();
        } else if (name.compare(QStringLiteral("Left"), Qt::CaseInsensitive) == 0) {
            v = q->x();
        } else if (name.compare(QStringLiteral("Top"), Qt::CaseInsensitive) == 0) {
            v = q->y();
        } else if (name.compare(QStringLiteral("ToolTipText"), Qt::CaseInsensitive) == 0 &&
                   hostHasToolTip) {
            v = q->toolTip();
        } else {
            return DISP_E_MEMBERNOTFOUND;
        }
        if (value) {
            *value = v;
        }
        return S_OK;
    }

    HRESULT PutExtender(const QString& name, const QVariant& value) override {
        if (name.compare(QStringLiteral("Visible"), Qt::CaseInsensitive) == 0) {
            q->setVisible(value.toBool());
        } else if (name.compare(QStringLiteral("Left"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int x = value.toInt(&ok);
            if (!ok) {
                return DISP_E_TYPEMISMATCH;
            }
            q->move(x, q->y());
        } else if (name.compare(QStringLiteral("Top"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int y = value.toInt(&ok);
            if (!ok) {
                return DISP_E_TYPEMISMATCH;
            }
            q->move(q->x(), y);
        } else if (name.compare(QStringLiteral("ToolTipText"), Qt::CaseInsensitive) == 0 &&
                   hostHasToolTip) {
            q->setToolTip(value.toString());
        } else {
            return DISP_E_MEMBERNOTFOUND;
        }
        return S_OK;
    }

    void PropertyChanged(const QString& name) override { emit q->propertyChanged(name); }

    HRESULT AsyncRead(const QString& address, const QString& propertyName) override {
        const QUrl url(address);
        const QString scheme = url.scheme().toLower();
        QPointer<HostedControl> guard(q);
        auto complete = [guard, propertyName](const QByteArray& data, bool ok) {
            if (guard && guard->control()) {
                guard->control()->AsyncReadComplete(propertyName, data, ok);
            }
        };
        if (scheme == QLatin1String("file")) {
            // Off the window's thread; the answer comes back to it.
            const QByteArray path = QFile::encodeName(url.toLocalFile());
            const qint64 limit = g_limits.maxBytes;
            QThreadPool::globalInstance()->start([path, limit, complete] {
                const std::optional<QByteArray> data = readRegularFile(path, limit);
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [data, complete] { complete(data.value_or(QByteArray()), data.has_value()); },
                    Qt::QueuedConnection);
            });
            return S_OK;
        }
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
            return E_INVALIDARG;
        }
        if (!startDownload(url, g_limits.maxBytes, g_limits.stall, complete)) {
            return E_FAIL;
        }
        return S_OK;
    }

    void FireEvent(DISPID, const QString& name, QVariantList& args) override {
        emit q->controlEvent(name, args);
    }

    IDispatch* dispatch() const { return control ? control->Dispatch() : nullptr; }

    DISPID idOf(const QString& name) const {
        IDispatch* disp = dispatch();
        if (!disp) {
            throw Error(E_POINTER, QStringLiteral("contrôle absent"));
        }
        DISPID id = 0;
        const HRESULT hr = disp->GetIDsOfNames(name, &id);
        if (failed(hr)) {
            throw Error(hr, QStringLiteral("membre inconnu: %1").arg(name));
        }
        return id;
    }

    QVariant invoke(const QString& name, InvokeKind kind, QVariantList& args) const {
        const DISPID id = idOf(name);
        QVariant result;
        const HRESULT hr = dispatch()->Invoke(id, kind, args, &result);
        if (failed(hr)) {
            throw Error(hr, QStringLiteral("échec de %1 (0x%2)")
                                .arg(name)
                                .arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0')));
        }
        return result;
    }

    HostedControl* q;
    IOleControl* control = nullptr;
    QWidget* window = nullptr;
    bool userMode = true;
    bool hostHasToolTip = true;
};

HostedControl::HostedControl(QWidget* parent)
    : QWidget(parent), d(new HostedControlPrivate(this)) {}

HostedControl* HostedControl::create(const QString& progId, const QString& name, QWidget* parent,
                                     const QVariantMap& storedKeys, bool userMode) {
    auto* control = static_cast<IOleControl*>(createInstance(progId, IID_IOleControl));
    auto* host = new HostedControl(parent);
    host->setObjectName(name);
    host->d->userMode = userMode;
    host->d->control = control;
    control->SetClientSite(host->d);
    MapBag bag(storedKeys);
    control->Load(&bag);
    host->d->window = control->CreateWindow(host);
    if (host->d->window) {
        host->d->window->setGeometry(host->rect());
    }
    return host;
}

HostedControl::~HostedControl() {
    if (d->control) {
        IOleControl* control = d->control;
        d->control = nullptr;
        control->Close();
        control->SetClientSite(nullptr);
        control->Release();
    }
    delete d;
}

void HostedControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (d->window) {
        d->window->setGeometry(rect());
    }
}

QString HostedControl::name() const {
    return objectName();
}

QWidget* HostedControl::container() const {
    return d->window;
}

QVariant HostedControl::get(const QString& property) const {
    if (isExtenderName(property)) {
        QVariant v;
        if (succeeded(d->GetExtender(property, &v))) {
            return v;
        }
    }
    QVariantList args;
    return d->invoke(property, InvokeKind::PropertyGet, args);
}

void HostedControl::put(const QString& property, const QVariant& value) {
    if (isExtenderName(property) && succeeded(d->PutExtender(property, value))) {
        return;
    }
    QVariantList args{value};
    d->invoke(property, InvokeKind::PropertyPut, args);
}

void HostedControl::putRef(const QString& property, const QVariant& value) {
    QVariantList args{value};
    d->invoke(property, InvokeKind::PropertyPutRef, args);
}

QVariant HostedControl::call(const QString& method, QVariantList args) {
    return d->invoke(method, InvokeKind::Method, args);
}

QString HostedControl::toolTipText() const {
    return d->hostHasToolTip ? toolTip() : QString();
}

void HostedControl::setToolTipText(const QString& text) {
    if (d->hostHasToolTip) {
        setToolTip(text);
    }
}

void HostedControl::setHostHasToolTip(bool has) {
    d->hostHasToolTip = has;
    if (!has) {
        setToolTip(QString());
    }
}

QVariantMap HostedControl::save() const {
    MapBag bag;
    if (d->control) {
        d->control->Save(&bag);
    }
    return bag.values();
}

IOleControl* HostedControl::control() const {
    return d->control;
}

AsyncReadLimits asyncReadLimits() {
    return g_limits;
}

void setAsyncReadLimits(const AsyncReadLimits& limits) {
    g_limits = limits;
}

} // namespace com
