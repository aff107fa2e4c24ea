// The About window: the program's name, description, version and credits scrolling upwards in a
// framed viewport (a click on the text pauses or resumes it), and the button to the web site.
#pragma once

#include "tools/OutilFenetre.h"
#include "ui_Apropos.h"

#include <QString>
#include <array>

namespace app {

class Apropos : public forms::FormWith<ui::Apropos>, public SurFenPrin {
    Q_OBJECT
public:
    Apropos();

    // The site opened by the site button.
    static const QString kSite;
    // The viewport's border, in pixels on each side.
    static constexpr int kBordure = 2;

    // One step of the scroll (the timer's tick).
    void Defilement();

    // The credit lines, as printed on the canvas (leading blanks centre them).
    const std::array<QString, 19>& lignesGenerique() const { return m_lignesGenerique; }
    // The scroll's position: 0 at the load, one less at each tick.
    int posDefilement() const { return m_posDefilement; }

    // The viewport's inside, in pixels.
    int largeurInterieure() const;
    int hauteurInterieure() const;
    // The canvas top inside the viewport, in pixels.
    int hautToile() const;

protected:
    void onLoad() override;

private:
    void appliquerCouleurs();
    void InitDefilement();
    void pause();

    std::array<QString, 19> m_lignesGenerique;
    int m_posDefilement = 0;
};

} // namespace app
