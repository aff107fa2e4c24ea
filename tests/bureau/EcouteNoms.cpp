/*
 * Catches Qt's accessibility updates through a bridge plugin linked into the test program, and
 * stores them in the EcouteNoms that currently exists, reached through a file-level pointer. The
 * constructor sets that pointer and the destructor clears it, so updates are kept only while a
 * listener lives and are dropped otherwise. A second listener takes the pointer over, and
 * destroying either one clears it. Name changes keep the name read at that moment, while state,
 * show, hide and reorder updates are kept as events; any other update is ignored.
 */
#define QT_STATICPLUGIN
#include "EcouteNoms.h"

#include <QAccessible>
#include <QAccessibleBridgePlugin>
#include <QtPlugin>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
EcouteNoms* g_ecoute = nullptr;
} // namespace

EcouteNoms::EcouteNoms() {
    g_ecoute = this;
}

EcouteNoms::~EcouteNoms() {
    g_ecoute = nullptr;
}

// Keeps the matching events in the order they were told.
std::vector<EcouteNoms::Evenement> EcouteNoms::evenements(QObject* o,
                                                          QAccessible::Event type) const {
    std::vector<Evenement> choisis;
    for (const Evenement& e : m_evenements) {
        if (e.objet == o && e.type == type) {
            choisis.push_back(e);
        }
    }
    return choisis;
}

class PontEcoute : public QAccessibleBridge {
public:
    // The bridge keeps no tree, so the root object is not needed.
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* e) override {
        if (!g_ecoute) {
            return;
        }
        switch (e->type()) {
        case QAccessible::NameChanged: {
            // The name is read at the moment of the update; an object without an interface records
            // an empty name.
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(e->object());
            g_ecoute->m_recus.push_back(
                {e->object(), iface ? iface->text(QAccessible::Name) : QString()});
            break;
        }
        case QAccessible::StateChanged:
            g_ecoute->m_evenements.push_back(
                {e->object(), e->type(),
                 static_cast<QAccessibleStateChangeEvent*>(e)->changedStates()});
            break;
        case QAccessible::ObjectShow:
        case QAccessible::ObjectHide:
        case QAccessible::ObjectReorder:
            g_ecoute->m_evenements.push_back({e->object(), e->type(), {}});
            break;
        default:
            break;
        }
    }
};

// Qt's accessibility loads the bridges it finds, the test program's own among them.
class PontEcoutePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "EcouteNoms.json")
public:
    QAccessibleBridge* create(const QString&) override {
        auto* pont = new PontEcoute;
#if defined(__SANITIZE_ADDRESS__)
        // Qt keeps its bridges for the whole run, and frees them only with a platform that
        // cleans up its accessibility (the offscreen one doesn't).
        __lsan_ignore_object(pont);
#endif
        return pont;
    }
};

// Registers the static plugin so that Qt's accessibility finds this bridge among its own.
Q_IMPORT_PLUGIN(PontEcoutePlugin)

#include "EcouteNoms.moc"
