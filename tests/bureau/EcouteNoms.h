// The name changes, and the other changes of the controls, that Qt's accessibility tells
// assistive technologies, caught by a bridge of the test program, as the desktop's screen reader
// bridge catches them.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <vector>

class EcouteNoms {
public:
    struct Changement {
        QObject* objet;
        QString nom; // the name read when the change was told
    };
    // A control shown or hidden, a state that changed (which ones: `etats`), children reordered.
    struct Evenement {
        QObject* objet;
        QAccessible::Event type;
        QAccessible::State etats;
    };
    // Catches the changes told from now until it is destroyed.
    EcouteNoms();
    ~EcouteNoms();
    EcouteNoms(const EcouteNoms&) = delete;
    EcouteNoms& operator=(const EcouteNoms&) = delete;

    const std::vector<Changement>& recus() const { return m_recus; }
    const std::vector<Evenement>& evenements() const { return m_evenements; }
    // The events of one type told about o.
    std::vector<Evenement> evenements(QObject* o, QAccessible::Event type) const;
    void oublier() {
        m_recus.clear();
        m_evenements.clear();
    }

private:
    friend class PontEcoute;
    std::vector<Changement> m_recus;
    std::vector<Evenement> m_evenements;
};
