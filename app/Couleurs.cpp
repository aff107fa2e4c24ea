#include "Couleurs.h"

#include "Reglages.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace app {

qint32 CouleurInterface::number() const {
    if (const auto* n = std::get_if<qint32>(&m_held)) {
        return *n;
    }
    return static_cast<qint32>(platform::CLng(std::get<QString>(m_held)));
}

QString CouleurInterface::text() const {
    if (const auto* n = std::get_if<qint32>(&m_held)) {
        return QString::number(*n);
    }
    return std::get<QString>(m_held);
}

const ReglageDe<CouleurInterface>& CouleursInterface::reglage(Coul c) {
    static const ParCouleur<const ReglageDe<CouleurInterface>*> cles{
        &reglages::CoulDeb,     &reglages::CoulFin,     &reglages::CoulTxt, &reglages::CoulLumiere,
        &reglages::CoulAutrTxt, &reglages::CoulFondFen, &reglages::CoulVisu};
    return *cles[c];
}

CouleursInterface CouleursInterface::lues() {
    CouleursInterface lues;
    for (Coul c : kCouls) {
        lues[c] = reglage(c).lire();
    }
    return lues;
}

CouleursInterface CouleursInterface::parDefaut() {
    CouleursInterface defauts;
    for (Coul c : kCouls) {
        defauts[c] = CouleurInterface::de(reglage(c).valeurParDefaut().number());
    }
    return defauts;
}

namespace {

int partie(const QString& texte) {
    return std::clamp(platform::CInt(texte), 0, 255);
}

bool partieValide(const QString& texte) {
    bool entier = false;
    const int n = texte.toInt(&entier);
    return entier && texte == texte.trimmed() && n >= 0 && n <= 255;
}

} // namespace

CouleurRVB CouleurRVB::lue(const QString& texte) {
    CouleurRVB c;
    const qsizetype p1 = texte.indexOf(QLatin1Char(' '));
    if (p1 < 0) {
        c.R = texte;
        return c;
    }
    c.R = texte.left(p1);
    const qsizetype p2 = texte.indexOf(QLatin1Char(' '), p1 + 1);
    if (p2 < 0) {
        c.V = texte.mid(p1 + 1);
        return c;
    }
    c.V = texte.mid(p1 + 1, p2 - p1 - 1);
    c.B = texte.mid(p2 + 1);
    return c;
}

CouleurRVB CouleurRVB::de(int rouge, int vert, int bleu) {
    return {QString::number(rouge), QString::number(vert), QString::number(bleu)};
}

QString CouleurRVB::texte() const {
    return R + QLatin1Char(' ') + V + QLatin1Char(' ') + B;
}

int CouleurRVB::rouge() const {
    return partie(R);
}
int CouleurRVB::vert() const {
    return partie(V);
}
int CouleurRVB::bleu() const {
    return partie(B);
}

platform::OLE_COLOR CouleurRVB::ole() const {
    return platform::rgb(rouge(), vert(), bleu());
}

bool CouleurRVB::valide() const {
    return partieValide(R) && partieValide(V) && partieValide(B);
}

} // namespace app
