/*
 * Builds the About window's scrolling credits. The load wires the chrome, the timer, the canvas
 * click and the site button, then colours, sizes and centres the window. InitDefilement then
 * prints every credit line onto a tall canvas inside a bordered viewport and starts the timer.
 * Each tick, Defilement moves the canvas up one pixel and puts it back at its top once it has gone
 * far enough. A click on the canvas stops or restarts the timer.
 */
#include "Apropos.h"

#include "Chrome.h"
#include "Coloriage.h"
#include "Programme.h"
#include "platform/Shell.h"
#include "platform/button/VykBttn.h"
#include "platform/forms/StoredValue.h"
#include "tools/OutilFenetre.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

namespace app {

namespace {

// The fixed single border of the viewport: a sunken edge drawn over its rim, above the canvas
// that slides beneath it.
class BordureCreuse : public QWidget {
public:
    explicit BordureCreuse(QWidget* parent) : QWidget(parent) {
        // Transparent to the mouse, so a click on the canvas under it still reaches the canvas and
        // pauses the scroll.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The geometry is taken once from the parent's rectangle, so the border does not follow a
        // later resize of the viewport.
        setGeometry(parent->rect());
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = rect();
        const auto bord = [&p](const QRect& c, const QColor& hautGauche, const QColor& basDroite) {
            p.setPen(hautGauche);
            p.drawLine(c.topLeft(), c.topRight());
            p.drawLine(c.topLeft(), c.bottomLeft());
            p.setPen(basDroite);
            p.drawLine(c.bottomLeft(), c.bottomRight());
            p.drawLine(c.topRight(), c.bottomRight());
        };
        // Two one-pixel rings, each dark on the top-left and light on the bottom-right; together
        // they fill the kBordure of 2 pixels on each side.
        bord(r, QColor(128, 128, 128), QColor(255, 255, 255));
        bord(r.adjusted(1, 1, -1, -1), QColor(64, 64, 64), QColor(212, 208, 200));
    }
};

QFont policeToile(double points) {
    return forms::namedFont(QStringLiteral("Verdana"), points, true);
}

} // namespace

const QString Apropos::kSite = QStringLiteral("https://www.example.org/tavelo");

Apropos::Apropos() = default;

int Apropos::largeurInterieure() const {
    // Example: a viewport 277 pixels wide leaves 273 for the canvas, with 2 lost at each side.
    return ui.Image1->width() - 2 * kBordure;
}

int Apropos::hauteurInterieure() const {
    return ui.Image1->height() - 2 * kBordure;
}

int Apropos::hautToile() const {
    // 0 right after the load; afterwards it is the position Defilement last moved the canvas to,
    // one above posDefilement except on the tick that resets it.
    return ui.Image2->y() - kBordure;
}

void Apropos::onLoad() {
    installChrome(*this, cadre(ui), [this] { Unload(); });
    connect(ui.Minuterie1, &forms::Timer::Timer_, this, [this] { Defilement(); });
    connect(ui.Image2, &forms::PictureBox::Click, this, [this] { pause(); });
    // The click's argument is ignored and the constant site is opened.
    connect(ui.CmdSite, &button::VykBttn::Click, this, [](int) { platform::openUrl(QUrl(kSite)); });
    ui.Image2->setCursor(QCursor(QPixmap(QStringLiteral(":/pictures/apropos_pause.svg"))));

    appliquerCouleurs();
    setWidth(5340);
    setHeight(3555);
    centrerSurFenPrin(*this);
    // Must come before InitDefilement, which measures one line of this 10 pt font to size the
    // canvas.
    ui.Image2->setFont(policeToile(10));
    ui.Image1->ScalePixels();
    ui.Image2->ScalePixels();
    InitDefilement();
}

void Apropos::appliquerCouleurs() {
    couleursBoutons(*this, {ui.CmdDeplaceFen, ui.CmdFermer, ui.CmdSite, ui.Forme2, ui.Forme4},
                    {ui.Forme1, ui.Forme3, ui.Forme5, ui.Forme6},
                    {ui.CmdDeplaceFen, ui.CmdFermer, ui.CmdSite});
    const CouleursInterface& c = programme().couleurs();
    ui.Image2->setForeColor(c.CoulAutrTxt.ole());
    ui.Image2->setBackColor(c.CoulVisu.ole());
    ui.Image1->setBackColor(c.CoulVisu.ole());
}

void Apropos::InitDefilement() {
    m_lignesGenerique = {
        QStringLiteral("          Tavelo +"),
        QString(),
        QStringLiteral("     Affichage du jour de la semaine"),
        QStringLiteral("  d'une date donnée, calcul du temps"),
        QStringLiteral("            écoulé entre deux dates,"),
        QStringLiteral("                 phases de la lune."),
        QString(),
        QStringLiteral("     Version " TAVELO_VERSION " - Novembre 2001"),
        QString(),
        QString(),
        QStringLiteral("               Auteur : équipe Tavelo"),
        QStringLiteral("       Collaboration : Camille Lune"),
        QString(),
        QStringLiteral("            Tavelo & Cie 1999-2001"),
        QString(),
        QString(),
        QStringLiteral("Tavelo & Cie"),
        QStringLiteral("1 rue du Ciel"),
        QStringLiteral("99999 Exemple"),
    };

    forms::PictureBox* vue = ui.Image1;
    forms::PictureBox* toile = ui.Image2;
    // Only x, y and width are set; the height stays as designed.
    vue->setGeometry(forms::px(585), forms::px(600), forms::px(4155), vue->height());
    // The viewport is rebuilt at each load, without its border.
    new BordureCreuse(vue);

    const int hautVue = hauteurInterieure();
    // The height of "8": one line of the canvas font (10 pt here).
    const int hauteurHuit = QFontMetrics(toile->font()).height();
    // Tall enough for 42 lines of the 10 pt font plus one blank viewport above and one below the
    // text. For example, a 100-pixel inner viewport and 16-pixel lines give 42*16+200 = 872
    // pixels.
    toile->setGeometry(kBordure, kBordure, largeurInterieure(), 42 * hauteurHuit + 2 * hautVue);
    // The persistent picture takes the new size at once, before anything is printed on it.
    toile->Cls();

    // Printing starts one viewport height down, so at position 0 the viewport shows blank canvas
    // and the first line rises from its bottom edge.
    double y = hautVue;
    QStringList lues;
    for (int i = 0; i < static_cast<int>(m_lignesGenerique.size()); ++i) {
        // The first line and the last three (index 16 to 18) are printed at 18 pt, the rest at 10
        // pt. y then advances by the height of the font just used, so each line sits under the
        // previous one whatever its size.
        toile->setFont(policeToile(i == 0 || i >= 16 ? 18 : 10));
        toile->Print(0, y, m_lignesGenerique[static_cast<std::size_t>(i)]);
        y += QFontMetrics(toile->font()).height();
        lues << m_lignesGenerique[static_cast<std::size_t>(i)].trimmed();
    }
    // Screen readers read the lines as printed, without the blanks that centre them.
    toile->setAccessibleText(lues.join(QLatin1Char('\n')));

    m_posDefilement = 0;
    // One pixel every 50 ms, which is 20 pixels a second.
    ui.Minuterie1->setInterval(50);
    ui.Minuterie1->setEnabled(true);
}

void Apropos::Defilement() {
    // The move uses the position before the decrement, so the first tick after the load shows the
    // canvas at 0.
    ui.Image2->move(kBordure, kBordure + m_posDefilement);
    --m_posDefilement;
    // Reset once the position passes 258/500 of the canvas height. For a 1000-pixel canvas the
    // bound is -516.0: the canvas is shown down to -516, and the decrement to -517 sends it back
    // to 0.
    if (m_posDefilement < -258.0 / 500.0 * ui.Image2->height()) {
        m_posDefilement = 0;
    }
}

void Apropos::pause() {
    // Stopping the timer freezes the canvas where it stands; restarting resumes from that same
    // position.
    ui.Minuterie1->setEnabled(!ui.Minuterie1->isEnabled());
}

} // namespace app
