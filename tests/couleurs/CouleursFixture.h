// A loaded main window with answered colour dialogs and recorded shell calls.
#pragma once

#include "FenPrinFixture.h"
#include "platform/CommonDialog.h"
#include "platform/Shell.h"
#include "platform/com/ControlHost.h"

#include <QEnterEvent>
#include <QImage>
#include <QPalette>
#include <QSettings>

// Destroys at once the native windows of unloaded windows.
inline void detruireFenetres() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class CouleursTest : public FenPrinTest {
protected:
    void SetUp() override {
        FenPrinTest::SetUp();
        platform::setColorDialogHandler([this](platform::OLE_COLOR initiale) {
            ouvertures.push_back(initiale);
            return choix;
        });
        platform::setShellHandler([this](const platform::ShellCall& appel) {
            appels.push_back(appel);
            return shellReussit;
        });
    }

    void TearDown() override {
        FenPrinTest::TearDown();
        detruireFenetres();
        platform::setColorDialogHandler(nullptr);
        platform::setShellHandler(nullptr);
    }

    // Unloads the main window; its native window goes at once, before the object can.
    void decharger() {
        fen->Unload();
        detruireFenetres();
    }

    // The button's click handler, as a click of the user runs it.
    static void clic(button::VykBttn* bouton, int index = -1) { emit bouton->Click(index); }
    void clic(const char* nom) { clic(fen->ctl<button::VykBttn>(QString::fromLatin1(nom))); }

    com::HostedControl* menu() const { return fen->ui.PopUpInfos; }
    bool menuVisible() const { return menu()->isVisibleTo(fen->window()); }

    QImage image() const { return fen->window()->grab().toImage(); }

    static QString stocke(const app::Reglage& reglage) { return reglage.texte(); }
    // The keys stored under the colour section.
    static QStringList clesCouleurs() {
        QSettings s(platform::SettingsFilePath(), platform::readableIniFormat());
        s.beginGroup(app::reglages::kSectionCouleurs.toString());
        return s.childKeys();
    }

    // What the colour dialog answers: a colour, or nullopt for cancel.
    std::optional<platform::OLE_COLOR> choix;
    std::vector<platform::OLE_COLOR> ouvertures;
    std::vector<platform::ShellCall> appels;
    bool shellReussit = true;
};

// The pointer entering a control.
inline void survoler(QWidget* w) {
    const QPointF p(1, 1);
    QEnterEvent entree(p, p, w->mapToGlobal(p));
    QCoreApplication::sendEvent(w, &entree);
    QEvent sortie(QEvent::Leave);
    QCoreApplication::sendEvent(w, &sortie);
}

inline QColor couleurQt(platform::OLE_COLOR c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// How many pixels of the image have exactly this colour.
inline int pixels(const QImage& image, const QColor& couleur) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixelColor(x, y) == couleur;
        }
    }
    return n;
}
