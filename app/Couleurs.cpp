/*
 * Converts the program's colours between their stored form and numbers. CouleurInterface gives
 * back whichever of text or number it holds. CouleursInterface maps each Coul to its setting
 * through a fixed table and builds the reset scheme from the settings' defaults. CouleurRVB splits
 * an "R V B" text at blanks, limits each part to 0..255 and joins the parts again with blanks.
 */
#include "Couleurs.h"

#include "Reglages.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace app {

qint32 CouleurInterface::number() const {
    if (const auto* n = std::get_if<qint32>(&m_held)) {
        return *n;
    }
    // A held text goes through CLng on every call; nothing is cached, so a bad text fails each
    // time it is read.
    return static_cast<qint32>(platform::CLng(std::get<QString>(m_held)));
}

QString CouleurInterface::text() const {
    if (const auto* n = std::get_if<qint32>(&m_held)) {
        return QString::number(*n);
    }
    return std::get<QString>(m_held);
}

const ReglageDe<CouleurInterface>& CouleursInterface::reglage(Coul c) {
    // Built once on the first call, in CoulDeb..CoulVisu order, because ParCouleur indexes its
    // fields by the position of the Coul value.
    static const ParCouleur<const ReglageDe<CouleurInterface>*> cles{
        &reglages::CoulDeb,     &reglages::CoulFin,     &reglages::CoulTxt, &reglages::CoulLumiere,
        &reglages::CoulAutrTxt, &reglages::CoulFondFen, &reglages::CoulVisu};
    return *cles[c];
}

CouleursInterface CouleursInterface::parDefaut() {
    CouleursInterface defauts;
    for (Coul c : kCouls) {
        // Each default is turned into a number, so the reset scheme compares unequal to the same
        // colours still held as text.
        defauts[c] = CouleurInterface::de(reglage(c).valeurParDefaut().number());
    }
    return defauts;
}

namespace {

int partie(const QString& texte) {
    // CInt first, then the limit: "300" gives 255 and "-5" gives 0.
    return std::clamp(platform::CInt(texte), 0, 255);
}

} // namespace

CouleurRVB CouleurRVB::de(int rouge, int vert, int bleu) {
    CouleurRVB c;
    c.m_rouge = std::clamp(rouge, 0, 255);
    c.m_vert = std::clamp(vert, 0, 255);
    c.m_bleu = std::clamp(bleu, 0, 255);
    return c;
}

CouleurRVB CouleurRVB::lue(const QString& texte) {
    QString parties[3];
    const qsizetype p1 = texte.indexOf(QLatin1Char(' '));
    // The second blank is searched only after the first, so "1 2" gives p1 = 1 and p2 = -1.
    const qsizetype p2 = p1 < 0 ? -1 : texte.indexOf(QLatin1Char(' '), p1 + 1);
    if (p1 < 0) {
        parties[0] = texte;
    } else if (p2 < 0) {
        parties[0] = texte.left(p1);
        parties[1] = texte.mid(p1 + 1);
    } else {
        parties[0] = texte.left(p1);
        parties[1] = texte.mid(p1 + 1, p2 - p1 - 1);
        // Everything after the second blank, further blanks included, forms the blue part.
        parties[2] = texte.mid(p2 + 1);
    }
    return de(partie(parties[0]), partie(parties[1]), partie(parties[2]));
}

QString CouleurRVB::texte() const {
    return QString::number(m_rouge) + QLatin1Char(' ') + QString::number(m_vert) +
           QLatin1Char(' ') + QString::number(m_bleu);
}

} // namespace app
