/*
 * Hosts a control created by ProgID inside a QWidget, with HostedControlPrivate as the control's
 * site and the owner of the control pointer. create builds the control, sets the site, loads the
 * stored keys into it and places its window over the whole host; the destructor undoes this in
 * reverse. get and put first route the five extender names to the host widget, and send every
 * other name to the control's IDispatch. Asynchronous reads of file addresses run on Qt's thread
 * pool, http and https go through startDownload, and both use the limits in g_limits.
 */
#include "ControlHost.h"

#include "../Accessible.h"
#include "../RegularFile.h"
#include "ClassRegistry.h"
#include "Download.h"

#include <QCoreApplication>
#include <QFile>
#include <QPalette>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <optional>

namespace com {

namespace {

// Shared by every host and read when each AsyncRead starts, so setAsyncReadLimits only affects
// reads begun after the call.
AsyncReadLimits g_limits;

// A property bag over a map; keys compare without regard to case.
class MapBag final : public IPropertyBag {
public:
    explicit MapBag(QVariantMap values = {}) : m_values(std::move(values)) {}
    virtual ~MapBag() = default;
    // Scans linearly. When two keys differ only in case, the first one in QMap order wins, so
    // "Caption" is found before "caption". A null value pointer just tests whether the key is
    // present.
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
        // Inserts the key with its exact case, so writing "Caption" next to an existing "caption"
        // keeps both.
        m_values.insert(key, value);
        return S_OK;
    }
    const QVariantMap& values() const { return m_values; }

private:
    QVariantMap m_values;
};

bool isExtenderName(const QString& name) {
    // Matches the names GetExtender knows. PutExtender rejects "Name", so writes to it go to the
    // control.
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
    explicit HostedControlPrivate(HostedControl* owner) : m_q(owner) {}
    virtual ~HostedControlPrivate() = default;

    QFont AmbientFont() override { return m_q->font(); }
    bool AmbientUserMode() override { return m_userMode; }

    HRESULT GetExtender(const QString& name, QVariant* value) override {
        QVariant v;
        if (name.compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0) {
            v = m_q->objectName();
        } else if (name.compare(QStringLiteral("Visible"), Qt::CaseInsensitive) == 0) {
            // isHidden reports the host's own flag even when an ancestor is hidden, unlike
            // isVisible.
            v = !m_q->isHidden();
        } else if (name.compare(QStringLiteral("Left"), Qt::CaseInsensitive) == 0) {
            v = m_q->x();
        } else if (name.compare(QStringLiteral("Top"), Qt::CaseInsensitive) == 0) {
            v = m_q->y();
        } else if (name.compare(QStringLiteral("ToolTipText"), Qt::CaseInsensitive) == 0) {
            v = m_q->toolTip();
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
            m_q->setVisible(value.toBool());
        } else if (name.compare(QStringLiteral("Left"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            // Anything QVariant can turn into an int is accepted, such as the string "12". Text
            // like "abc" gives DISP_E_TYPEMISMATCH.
            const int x = value.toInt(&ok);
            if (!ok) {
                return DISP_E_TYPEMISMATCH;
            }
            m_q->move(x, m_q->y());
        } else if (name.compare(QStringLiteral("Top"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int y = value.toInt(&ok);
            if (!ok) {
                return DISP_E_TYPEMISMATCH;
            }
            m_q->move(m_q->x(), y);
        } else if (name.compare(QStringLiteral("ToolTipText"), Qt::CaseInsensitive) == 0) {
            m_q->setToolTip(value.toString());
        } else {
            return DISP_E_MEMBERNOTFOUND;
        }
        return S_OK;
    }

    void PropertyChanged(const QString& name) override { emit m_q->propertyChanged(name); }

    HRESULT AsyncRead(const QString& address, const QString& propertyName) override {
        const QUrl url(address);
        const QString scheme = url.scheme().toLower();
        // The answer can arrive after the host is gone, or after the destructor has cleared the
        // control. The guard and the control() check then drop it.
        QPointer<HostedControl> guard(m_q);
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
                const std::optional<QByteArray> data = platform::readRegularFile(path, limit);
                // Queued to the application object, so complete runs in that object's thread. A
                // failed read arrives as empty bytes with ok false.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [data, complete] { complete(data.value_or(QByteArray()), data.has_value()); },
                    Qt::QueuedConnection);
            });
            return S_OK;
        }
        // Any other scheme, including the empty scheme of a relative address, is refused with no
        // callback.
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
            return E_INVALIDARG;
        }
        // Returns E_FAIL when startDownload refuses. Otherwise the result arrives later through
        // complete.
        if (!startDownload(url, g_limits.maxBytes, g_limits.stall, g_limits.total, complete)) {
            return E_FAIL;
        }
        return S_OK;
    }

    // The DISPID is ignored; the host's signal identifies the event by name only.
    void FireEvent(DISPID, const QString& name, QVariantList& args) override {
        emit m_q->controlEvent(name, args);
    }

    IDispatch* dispatch() const { return m_control ? m_control->Dispatch() : nullptr; }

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
        // args is passed by reference, so changes the callee makes to it are visible to the caller
        // of invoke.
        const HRESULT hr = dispatch()->Invoke(id, kind, args, &result);
        if (failed(hr)) {
            // The code is shown as eight hex digits, for example 0x80020003 as "80020003".
            throw Error(hr, QStringLiteral("échec de %1 (0x%2)")
                                .arg(name)
                                .arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0')));
        }
        return result;
    }

    HostedControl* m_q;
    IOleControl* m_control = nullptr;
    QWidget* m_window = nullptr;
    bool m_userMode = true;
};

HostedControl::HostedControl(QWidget* parent)
    : QWidget(parent), m_d(new HostedControlPrivate(this)) {
    // A frame, out of sight with what it holds.
    platform::AccessibleFactory<HostedControl, platform::WidgetAccessible>::install();
}

HostedControl* HostedControl::create(const QString& progId, const QString& name, QWidget* parent,
                                     const QVariantMap& storedKeys, bool userMode) {
    // createInstance throws before any host exists, so a missing class leaves nothing to clean up.
    auto* control = static_cast<IOleControl*>(createInstance(progId, IID_IOleControl));
    auto* host = new HostedControl(parent);
    host->setObjectName(name);
    host->m_d->m_userMode = userMode;
    host->m_d->m_control = control;
    // The site is set before Load and CreateWindow, so both run with the host's site available.
    // The result of Load is not checked.
    control->SetClientSite(host->m_d);
    // The bag exists only during Load.
    MapBag bag(storedKeys);
    control->Load(&bag);
    host->m_d->m_window = control->CreateWindow(host);
    if (host->m_d->m_window) {
        // The control's window covers the host; resizeEvent keeps it that way.
        host->m_d->m_window->setGeometry(host->rect());
    }
    return host;
}

HostedControl::~HostedControl() {
    if (m_d->m_control) {
        IOleControl* control = m_d->m_control;
        // Cleared first, so dispatch() and pending async completions see no control from here on.
        // The control is then closed, detached from its site and released, in that order.
        m_d->m_control = nullptr;
        control->Close();
        control->SetClientSite(nullptr);
        control->Release();
    }
    // The site is deleted only after the control has let go of it.
    delete m_d;
}

void HostedControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_d->m_window) {
        m_d->m_window->setGeometry(rect());
    }
}

QString HostedControl::name() const {
    return objectName();
}

QWidget* HostedControl::container() const {
    return m_d->m_window;
}

QVariant HostedControl::get(const QString& property) const {
    if (isExtenderName(property)) {
        QVariant v;
        // When the extender does not answer, the name is asked of the control through dispatch.
        if (succeeded(m_d->GetExtender(property, &v))) {
            return v;
        }
    }
    QVariantList args;
    return m_d->invoke(property, InvokeKind::PropertyGet, args);
}

void HostedControl::put(const QString& property, const QVariant& value) {
    // "Name", or a Left or Top value that is not an integer, makes PutExtender fail, and the value
    // then goes to the control as a PropertyPut.
    if (isExtenderName(property) && succeeded(m_d->PutExtender(property, value))) {
        return;
    }
    QVariantList args{value};
    m_d->invoke(property, InvokeKind::PropertyPut, args);
}

QString HostedControl::toolTipText() const {
    return toolTip();
}

QVariantMap HostedControl::save() const {
    MapBag bag;
    // Without a control the result is an empty map. The result of Save is not checked.
    if (m_d->m_control) {
        m_d->m_control->Save(&bag);
    }
    return bag.values();
}

IOleControl* HostedControl::control() const {
    return m_d->m_control;
}

AsyncReadLimits asyncReadLimits() {
    return g_limits;
}

void setAsyncReadLimits(const AsyncReadLimits& limits) {
    g_limits = limits;
}

} // namespace com
