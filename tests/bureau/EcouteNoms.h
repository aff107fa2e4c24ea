// The name changes Qt's accessibility tells assistive technologies, caught by a bridge of the
// test program, as the desktop's screen reader bridge catches them.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

class EcouteNoms {
public:
    struct Changement {
        QObject* objet;
        QString nom; // the name read when the change was told
    };
    // Catches the changes told from now until it is destroyed.
    EcouteNoms();
    ~EcouteNoms();
    EcouteNoms(const EcouteNoms&) = delete;
    EcouteNoms& operator=(const EcouteNoms&) = delete;

    const std::vector<Changement>& recus() const { return m_recus; }
    void oublier() { m_recus.clear(); }

private:
    friend class PontEcoute;
    std::vector<Changement> m_recus;
};
