#include "TypeLibrary.h"

namespace vykpanel {

namespace {

using com::InvokeKind;

com::MemberInfo prop(com::DISPID id, const char* name, const QString& help,
                     const QString& category = {}) {
    return {id, QString::fromLatin1(name), InvokeKind::PropertyGet, help, category, false};
}
com::MemberInfo method(com::DISPID id, const char* name, const QString& help = {}) {
    return {id, QString::fromLatin1(name), InvokeKind::Method, help, {}, false};
}
com::MemberInfo event(com::DISPID id, const char* name, const QString& help = {}) {
    return {id, QString::fromLatin1(name), InvokeKind::Method, help, {}, true};
}

} // namespace

const QList<com::MemberInfo>& typeLibrary() {
    static const QList<com::MemberInfo> members = {
        prop(dispid::Caption, "Caption",
             QStringLiteral("Renvoie ou définit le texte affiché dans le contrôle.")),
        prop(dispid::CaptionAlign, "CaptionAlign",
             QStringLiteral("Renvoie ou définit la position du texte affiché dans le contrôle."),
             QStringLiteral("Apparence")),
        prop(dispid::BackColor, "BackColor",
             QStringLiteral("Renvoie ou définit la couleur de fond du contrôle.")),
        prop(dispid::ForeColor, "ForeColor",
             QStringLiteral("Renvoie ou définit la couleur du texte affiché par le contrôle.")),
        prop(dispid::Enabled, "Enabled",
             QStringLiteral("Renvoie ou définit si le contrôle répond aux actions de "
                            "l'utilisateur.Si la propriété CaptionSens est \"CaptionVertical\" "
                            "le texte ne sera pas affiché en grisé.")),
        prop(dispid::Font, "Font",
             QStringLiteral("Renvoie ou définit le style de police utilisé par le contrôle."),
             QStringLiteral("Police")),
        prop(dispid::BorderStyle, "BorderStyle",
             QStringLiteral("Renvoie ou définit le style de bordure du contrôle.")),
        prop(dispid::Picture, "Picture",
             QStringLiteral("Renvoie ou définit un graphisme à afficher dans un contrôle.")),
        prop(dispid::GradientBackColor, "GradientBackColor",
             QStringLiteral("Renvoie ou définit si le contrôle affiche un dégradé de couleur.")),
        prop(dispid::GradientColorStart, "GradientColorStart",
             QStringLiteral("Renvoie ou définit la couleur de début du dégradé.")),
        prop(dispid::GradientColorEnd, "GradientColorEnd",
             QStringLiteral("Renvoie ou définit la couleur de fin du dégradé.")),
        prop(dispid::GradientSens, "GradientSens",
             QStringLiteral("Renvoie ou définit le sens du dégradé.")),
        prop(dispid::hdc, "hdc",
             QStringLiteral("Renvoie un descripteur (issu de Microsoft Windows) vers le contexte "
                            "du périphérique de l'objet.")),
        prop(dispid::hWnd, "hWnd",
             QStringLiteral("Renvoie un descripteur (issu de Microsoft Windows) vers une fenêtre "
                            "d'objet.")),
        prop(dispid::ToolTipText, "ToolTipText",
             QStringLiteral("Renvoie ou définit le texte de l'info-bulle qui s'affiche lorsque "
                            "la souris est placée sur le contrôle.")),
        prop(dispid::URLPicture, "URLPicture",
             QStringLiteral("Renvoie ou définit l'adresse URL de l'image à télécharger dans la "
                            "propriété Picture..")),
        prop(dispid::MouseIcon, "MouseIcon",
             QStringLiteral("Définit une icône de souris personnalisée.")),
        prop(dispid::MousePointer, "MousePointer",
             QStringLiteral("Renvoie ou définit le type de pointeur de souris affiché lorsqu'il "
                            "recouvre une partie de l'objet.")),
        prop(dispid::CaptionSens, "CaptionSens",
             QStringLiteral("Renvoie ou définit le sens du texte dans le contrôle.Le sens "
                            "\"captionVertical\"  fonctionne seulement avec des  polices "
                            "TrueType. ")),
        prop(dispid::MaskColor, "MaskColor",
             QStringLiteral("Renvoie ou définit la couleur spécifiant les zones transparentes "
                            "dans le MaskPicture.")),
        prop(dispid::UseMaskColor, "UseMaskColor",
             QStringLiteral("  Renvoie ou définit une valeur qui détermine si la couleur "
                            "affectée à la propriété MaskColor est utilisée comme 'masque' "
                            "(c'est à dire utilisée pour créer des zones transparentes).")),
        prop(dispid::OLEDropMode, "OLEDropMode",
             QStringLiteral("Renvoie ou définit si cet objet peut agir comme une cible OLE de "
                            "glisser-déplacer.")),
        method(dispid::ShowAboutBox, "ShowAboutBox",
               QStringLiteral("Affiche la boite de dialogue À propos de.")),
        method(dispid::Refresh, "Refresh"),
        method(dispid::OLEDrag, "OLEDrag",
               QStringLiteral("Initie un événement OLE glisser-déplacer avec comme source le "
                              "contrôle donné.")),
        event(eventid::Click, "Click"),
        event(eventid::DblClick, "DblClick"),
        event(eventid::MouseDown, "MouseDown"),
        event(eventid::MouseMove, "MouseMove"),
        event(eventid::MouseUp, "MouseUp"),
        event(eventid::OLECompleteDrag, "OLECompleteDrag",
              QStringLiteral("Survient au contrôle source d'une opération de glisser-déplacer "
                             "OLE après la fin ou l'annulation d'un glisser-déplacer manuel ou "
                             "automatique.")),
        event(eventid::OLEDragDrop, "OLEDragDrop",
              QStringLiteral("Survient lorsque des données sont lâchées sur un contrôle via une "
                             "opération de glisser-déplacer OLE, alors que OLEDropMode est "
                             "défini sur manuel.")),
        event(eventid::OLEDragOver, "OLEDragOver",
              QStringLiteral("Survient lorsque la souris est déplacée sur le contrôle au cours "
                             "d'une opération de glisser-déplacer OLE, si sa propriété "
                             "OLEDropMode est définie sur manuelle.")),
        event(eventid::OLEGiveFeedback, "OLEGiveFeedback",
              QStringLiteral("Survient au contrôle source d'une opération de glisser-déplacer "
                             "OLE lorsque le curseur de la souris doit être modifié.")),
        event(eventid::OLESetData, "OLESetData",
              QStringLiteral("Survient au contrôle source d'une opération de glisser-déplacer "
                             "OLE lorsque la cible demande des données qui n'étaient pas "
                             "fournies au DataObject durant l'événement OLEDragStart.")),
        event(eventid::OLEStartDrag, "OLEStartDrag",
              QStringLiteral("Survient lorsqu'une opération de glisser-déplacer OLE est "
                             "initialisée manuellement ou automatiquement.")),
        event(eventid::KeyDown, "KeyDown"),
        event(eventid::KeyPress, "KeyPress"),
        event(eventid::KeyUp, "KeyUp"),
    };
    return members;
}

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
