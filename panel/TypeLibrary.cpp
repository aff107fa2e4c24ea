/*
 * Builds the panel's member list once, on first use: each property from panelProperties() as a
 * property get with help and category, then the methods, then the events flagged as events.
 * memberId searches that list by name for late binding, skipping events. Help texts are converted
 * from UTF-8, names from Latin-1.
 */
#include "TypeLibrary.h"

#include "PanelProperties.h"

namespace vykpanel {

namespace {

using com::InvokeKind;

// One row of the method or event tables; an empty help gives an empty description.
struct Entry {
    com::DISPID dispid;
    const char* name;
    const char* help; // UTF-8, may be empty
};

// These ids are the ones VykPanel::callMethod switches on.
constexpr Entry kMethods[] = {
    {dispid::ShowAboutBox, "ShowAboutBox", "Affiche la boite de dialogue À propos de."},
    {dispid::Refresh, "Refresh", ""},
    {dispid::OLEDrag, "OLEDrag",
     "Initie un événement OLE glisser-déplacer avec comme source le contrôle donné."},
};

// These ids are those passed to the site when the panel fires the event.
constexpr Entry kEvents[] = {
    {eventid::Click, "Click", ""},
    {eventid::DblClick, "DblClick", ""},
    {eventid::MouseDown, "MouseDown", ""},
    {eventid::MouseMove, "MouseMove", ""},
    {eventid::MouseUp, "MouseUp", ""},
    {eventid::OLECompleteDrag, "OLECompleteDrag",
     "Survient au contrôle source d'une opération de glisser-déplacer OLE après la fin ou "
     "l'annulation d'un glisser-déplacer manuel ou automatique."},
    {eventid::OLEDragDrop, "OLEDragDrop",
     "Survient lorsque des données sont lâchées sur un contrôle via une opération de "
     "glisser-déplacer OLE, alors que OLEDropMode est défini sur manuel."},
    {eventid::OLEDragOver, "OLEDragOver",
     "Survient lorsque la souris est déplacée sur le contrôle au cours d'une opération de "
     "glisser-déplacer OLE, si sa propriété OLEDropMode est définie sur manuelle."},
    {eventid::OLEGiveFeedback, "OLEGiveFeedback",
     "Survient au contrôle source d'une opération de glisser-déplacer OLE lorsque le curseur de "
     "la souris doit être modifié."},
    {eventid::OLESetData, "OLESetData",
     "Survient au contrôle source d'une opération de glisser-déplacer OLE lorsque la cible "
     "demande des données qui n'étaient pas fournies au DataObject durant l'événement "
     "OLEDragStart."},
    {eventid::OLEStartDrag, "OLEStartDrag",
     "Survient lorsqu'une opération de glisser-déplacer OLE est initialisée manuellement ou "
     "automatiquement."},
    {eventid::KeyDown, "KeyDown", ""},
    {eventid::KeyPress, "KeyPress", ""},
    {eventid::KeyUp, "KeyUp", ""},
};

// The order is properties, methods, events. memberId returns the first match, so a property and a
// method whose names differ only in case resolve to the property.
QList<com::MemberInfo> buildTypeLibrary() {
    QList<com::MemberInfo> members;
    for (const PanelProperty& p : panelProperties()) {
        // Each property appears once, as PropertyGet, with false marking it as no event.
        members.append({p.dispid, p.key(), InvokeKind::PropertyGet, QString::fromUtf8(p.help),
                        QString::fromUtf8(p.category), false});
    }
    for (const Entry& m : kMethods) {
        members.append({m.dispid,
                        QString::fromLatin1(m.name),
                        InvokeKind::Method,
                        QString::fromUtf8(m.help),
                        {},
                        false});
    }
    for (const Entry& e : kEvents) {
        // Events are described as methods with the event flag true, which is what makes memberId
        // skip them.
        members.append({e.dispid,
                        QString::fromLatin1(e.name),
                        InvokeKind::Method,
                        QString::fromUtf8(e.help),
                        {},
                        true});
    }
    return members;
}

} // namespace

const QList<com::MemberInfo>& typeLibrary() {
    // A function-local static, so it is built on the first call, with initialization that C++
    // makes thread-safe; every later call returns the same list.
    static const QList<com::MemberInfo> members = buildTypeLibrary();
    return members;
}

// The search is linear and ignores case. For example, "refresh" finds Refresh and gives its
// dispid, while "Click" gives DISP_E_UNKNOWNNAME because events are skipped. A null id still
// returns S_OK when the name exists.
com::HRESULT memberId(const QString& name, com::DISPID* id) {
    for (const com::MemberInfo& m : typeLibrary()) {
        if (!m.isEvent && m.name.compare(name, Qt::CaseInsensitive) == 0) {
            if (id) {
                *id = m.dispid;
            }
            return com::S_OK;
        }
    }
    return com::DISP_E_UNKNOWNNAME;
}

} // namespace vykpanel
