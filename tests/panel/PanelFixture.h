// A test host for one panel: site, property bag, window, and late-bound access by name.
#pragma once

#include "VykPanel.h"

#include <QCoreApplication>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace paneltest {

// In-memory property bag. Keys are stored exactly as written but read back without regard to case,
// which lets restore tests use lower-case keys.
class TestBag final : public com::IPropertyBag {
public:
    explicit TestBag(QVariantMap v = {}) : values(std::move(v)) {}
    virtual ~TestBag() = default;
    // Takes the first key, in map order, that matches without regard to case. Keys that differ
    // only in case can therefore coexist after Write.
    com::HRESULT Read(const QString& key, QVariant* value) override {
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            if (it.key().compare(key, Qt::CaseInsensitive) == 0) {
                *value = it.value();
                return com::S_OK;
            }
        }
        // A missing key leaves *value untouched, so the panel sees an absent property and keeps
        // its own value.
        return com::E_INVALIDARG;
    }
    com::HRESULT Write(const QString& key, const QVariant& value) override {
        values.insert(key, value);
        return com::S_OK;
    }
    QVariantMap values;
};

// Host stub. It serves the ambient font and mode and two extender properties, and it records every
// report, event and download request so that tests can check them in order.
class TestSite final : public com::IControlSite {
public:
    virtual ~TestSite() = default;
    QFont AmbientFont() override { return font; }
    bool AmbientUserMode() override { return userMode; }
    // Name is always served. ToolTipText is served only when hasToolTip is set, which decides
    // whether the panel relays its tooltip to the host or keeps its own.
    com::HRESULT GetExtender(const QString& name, QVariant* value) override {
        if (name == QLatin1String("Name")) {
            *value = extenderName;
            return com::S_OK;
        }
        if (name == QLatin1String("ToolTipText") && hasToolTip) {
            *value = toolTip;
            return com::S_OK;
        }
        return com::DISP_E_MEMBERNOTFOUND;
    }
    com::HRESULT PutExtender(const QString& name, const QVariant& value) override {
        if (name == QLatin1String("ToolTipText") && hasToolTip) {
            toolTip = value.toString();
            return com::S_OK;
        }
        return com::DISP_E_MEMBERNOTFOUND;
    }
    void PropertyChanged(const QString& name) override {
        reports << name;
        if (trace) {
            *trace << QStringLiteral("report ") + name;
        }
    }
    // Records the request as "address|property" and starts nothing; tests finish it by calling
    // AsyncReadComplete on the panel.
    com::HRESULT AsyncRead(const QString& address, const QString& property) override {
        asyncReads << address + QLatin1Char('|') + property;
        return com::S_OK;
    }
    // args is passed by reference, so onEvent can rewrite an argument before the panel reads it
    // back, as the KeyPress cancel test does.
    void FireEvent(com::DISPID, const QString& name, QVariantList& args) override {
        events << name;
        fired << Fired{name, args};
        if (onEvent) {
            onEvent(name, args);
        }
    }

    // An event with the arguments it was raised with.
    struct Fired {
        QString name;
        QVariantList args;
    };

    QFont font{QStringLiteral("DejaVu Sans"), 9};
    bool userMode = true;
    bool hasToolTip = true;
    QString extenderName = QStringLiteral("VykPanel1");
    QString toolTip;
    QStringList reports;
    QStringList events;
    QStringList asyncReads;
    QList<Fired> fired;
    // When set, reports are written here too, to be seen beside other traffic.
    QStringList* trace = nullptr;
    std::function<void(const QString&, QVariantList&)> onEvent;
};

// One panel restored from keys (or new), in a shown host window of the given size.
struct Panel {
    enum Start { Restore, New };
    explicit Panel(QVariantMap keys = {}, QSize size = QSize(100, 40), bool userMode = true,
                   bool hasToolTip = true, Start start = Restore) {
        // The site is set up before the panel exists and attached before Load or InitNew, so that
        // both can read ambient and extender values. A new panel takes its caption from the
        // extender Name.
        site.userMode = userMode;
        site.hasToolTip = hasToolTip;
        panel = new vykpanel::VykPanel();
        panel->SetClientSite(&site);
        if (start == New) {
            panel->InitNew();
        } else {
            TestBag bag(std::move(keys));
            panel->Load(&bag);
        }
        host.resize(size);
        // The host is resized before the window is created. The surface is resized afterwards to
        // the same size, so the images have known dimensions.
        panel->CreateWindow(&host);
        host.show();
        surface()->resize(size);
    }
    // Closes the panel, detaches the site so that no later call reaches the destroyed TestSite,
    // and only then releases the panel.
    ~Panel() {
        panel->Close();
        panel->SetClientSite(nullptr);
        panel->Release();
    }
    // Copying is deleted because the destructor releases the one panel pointer.
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    com::IDispatch* dispatch() { return panel->Dispatch(); }
    // Resolves the name to a DISPID and answers DISP_E_UNKNOWNNAME if it fails. Otherwise it
    // returns the result of the property put unchanged, including conversion or overflow errors.
    com::HRESULT put(const QString& name, const QVariant& v) {
        com::DISPID id = 0;
        if (com::failed(dispatch()->GetIDsOfNames(name, &id))) {
            return com::DISP_E_UNKNOWNNAME;
        }
        QVariantList args{v};
        return dispatch()->Invoke(id, com::InvokeKind::PropertyPut, args, nullptr);
    }
    QVariant get(const QString& name) {
        com::DISPID id = 0;
        dispatch()->GetIDsOfNames(name, &id);
        QVariantList args;
        QVariant v;
        dispatch()->Invoke(id, com::InvokeKind::PropertyGet, args, &v);
        return v;
    }
    com::HRESULT call(const QString& name) {
        com::DISPID id = 0;
        dispatch()->GetIDsOfNames(name, &id);
        QVariantList args;
        return dispatch()->Invoke(id, com::InvokeKind::Method, args, nullptr);
    }
    // Saves into a fresh bag, so the map holds only the keys the panel chose to write.
    QVariantMap save() {
        TestBag bag;
        panel->Save(&bag);
        return bag.values;
    }
    vykpanel::PanelSurface* surface() { return panel->surface(); }
    const QImage& image() { return panel->surface()->image(); }
    // Drops the alpha byte so that pixels can be compared with rgbOf values.
    QRgb pixel(int x, int y) { return image().pixel(x, y) & 0xFFFFFF; }

    TestSite site;
    QWidget host;
    vykpanel::VykPanel* panel;
};

// Packs a colour as 0xRRGGBB with no alpha, for example rgbOf(128, 0, 255) = 0x8000FF.
inline QRgb rgbOf(int r, int g, int b) {
    return static_cast<QRgb>((r << 16) | (g << 8) | b);
}

// The bounding box of the pixels of one colour.
inline QRect boxOf(const QImage& img, QRgb color) {
    // Starts as a null QRect and stays null when no pixel matches. Alpha is ignored in the
    // comparison.
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if ((img.pixel(x, y) & 0xFFFFFF) == color) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

// The bounding box of the pixels that differ from the background.
inline QRect boxNotOf(const QImage& img, QRgb background) {
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if ((img.pixel(x, y) & 0xFFFFFF) != background) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

// Counts exact RGB matches, ignoring alpha, so antialiased edges in a nearby shade are not
// counted.
inline int countOf(const QImage& img, QRgb color) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            n += (img.pixel(x, y) & 0xFFFFFF) == color ? 1 : 0;
        }
    }
    return n;
}

} // namespace paneltest
