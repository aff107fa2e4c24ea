// A main window on a fresh settings store, a fixed clock and answered message boxes.
#pragma once

#include "FenPrin.h"
#include "GeneralModule.h"
#include "Programme.h"
#include "Reglages.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/com/ClassRegistry.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Lets googletest print a QString in failure messages as quoted text. It is declared in Qt's
// namespace so lookup finds it beside QString.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

struct ProgrammeTermine {};

// One message box the program asked for, with its text, title, buttons, icon and default.
struct Message {
    QString texte, titre;
    platform::MsgButtons boutons;
    platform::MsgIcon icone;
    platform::MsgResult defaut;
};

class FenPrinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings and data go to fresh temporary folders, so each test starts from an empty
        // store.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        com::registerLibrariesBeside(platform::LibraryFolder());
        platform::setClockForTesting(QDateTime(QDate(2001, 11, 18), QTime(12, 0)));
        // Every message box is recorded and answered with reponse instead of being shown.
        platform::setMessageBoxHandler([this](const QString& texte, platform::MsgButtons b,
                                              platform::MsgIcon i, const QString& titre,
                                              platform::MsgResult d) {
            messages.push_back({texte, titre, b, i, d});
            return reponse;
        });
        // Ending the program records its status and throws instead, unwinding the call back to
        // charger, which catches it.
        app::setTerminerProgrammeHandler([this](int statut) {
            statutsDeFin.push_back(statut);
            throw ProgrammeTermine{};
        });
        app::programme().reinitialiser();
    }

    void TearDown() override {
        if (fen) {
            // The window is unloaded while the handlers set in SetUp are still in place.
            fen->Unload();
        }
        platform::setClockForTesting(std::nullopt);
        platform::setMessageBoxHandler(nullptr);
        app::setTerminerProgrammeHandler(nullptr);
    }

    // Loads a fresh main window; false when the load ended the program.
    bool charger() {
        fen = std::make_unique<app::FenPrin>();
        if (avantChargement) {
            avantChargement(*fen);
        }
        try {
            fen->Load();
        } catch (const ProgrammeTermine&) {
            return false;
        }
        return true;
    }

    void choisir(int annee, int mois) {
        // Years are listed from anDebListe, and months from January at index 0: choosing 2001 and
        // 11 on a list that begins in 1990 picks indexes 11 and 10.
        fen->ui.LDAnnee->setListIndex(annee - fen->anDebListe());
        fen->ui.LDMois->setListIndex(mois - 1);
    }

    QString dateJour() const { return fen->ui.CmdDateJour->caption(); }

    QTemporaryDir m_config, m_data;
    std::unique_ptr<app::FenPrin> fen;
    // Run on each new main window before its load: the connections a test wants to its signals.
    std::function<void(app::FenPrin&)> avantChargement;
    std::vector<Message> messages;
    std::vector<int> statutsDeFin; // statuses the program was ended with
    // The answer every message box gets. A test sets it before the call that shows the box.
    platform::MsgResult reponse = platform::MsgResult::Ok;
};
