/*
 * Shows the tips window. The load wires the buttons, colours and centres the window, sets the
 * start-up check box from the stored option, and reads Conseils.txt from the data folder as one
 * tip per line. A random tip is shown first, and Next Tip walks the list, wrapping to the first. A
 * missing file shows a message in place of a tip. A file that exists but can't be read ends the
 * load with an exception.
 */
#include "Conseils.h"

#include "Chrome.h"
#include "Coloriage.h"
#include "Programme.h"
#include "platform/Folders.h"
#include "platform/Rnd.h"
#include "platform/button/VykBttn.h"
#include "tools/OutilFenetre.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <stdexcept>

namespace app {

namespace {

const QString kFichier = QStringLiteral("Conseils.txt");

// Tips files written on other systems may not be UTF-8: those are read as Latin-1.
QString decoder(const QByteArray& octets) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // A single invalid UTF-8 sequence anywhere sends the whole file to Latin-1.
    QString texte = utf8(octets);
    if (utf8.hasError()) {
        texte = QString::fromLatin1(octets);
    }
    return texte;
}

} // namespace

QStringList lignesTexte(const QString& texte) {
    QStringList lignes;
    qsizetype debut = 0;
    // Each of \n, \r and \r\n ends one line, and empty lines in between are kept as empty strings.
    // Example: a\r\nb\n\nc gives a, b, an empty line and c.
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c != u'\n' && c != u'\r') {
            continue;
        }
        lignes.append(texte.mid(debut, i - debut));
        if (c == u'\r' && i + 1 < texte.size() && texte.at(i + 1) == u'\n') {
            ++i;
        }
        debut = i + 1;
    }
    // Text after the last break is a line of its own. A trailing break adds no empty line, so a\n
    // gives just a, and an empty text gives no lines.
    if (debut < texte.size()) {
        lignes.append(texte.mid(debut));
    }
    return lignes;
}

// The data folder is fixed when the window is built.
Conseils::Conseils() : m_dossier(platform::DataFolder()) {}

void Conseils::onLoad() {
    // The chrome's close action does nothing here; the window closes through CmdOK.
    installChrome(*this, cadre(ui), [] {});
    connect(ui.CmdOK, &button::VykBttn::Click, this, [this](int) { Unload(); });
    connect(ui.CmdNextTip, &button::VykBttn::Click, this, [this](int) { NextTip(); });
    connect(ui.chkLoadTipsAtStartup, &forms::CheckBox::Click, this,
            [this] { chkLoadTipsAtStartupClick(); });
    try {
        chargement();
    } catch (...) {
        // The failure goes to the code that opened the window, without a half-built window.
        Unload();
        // demarrageTermine is emitted only by a load that ran to its end.
        throw;
    }
}

void Conseils::chargement() {
    appliquerCouleurs();
    setWidth(5880);
    setHeight(3600);
    centrerSurFenPrin(*this);

    // A box that changes this way stores the option again, as a click does.
    ui.chkLoadTipsAtStartup->setValue(programme().stockes().conseilDem ? 1 : 0);

    // Seeds the generator before the first tip is picked.
    platform::Randomize();

    // False only when the file is absent, hidden or not a regular file; open and read errors throw
    // instead and end the load.
    if (!LoadTips(m_dossier + QLatin1Char('/') + kFichier)) {
        ui.lblTipText->setCaption(QStringLiteral("Le fichier ") + kFichier +
                                  QStringLiteral(" n'a pas été trouvé.") +
                                  QStringLiteral("\r\n\r\n") +
                                  QStringLiteral("Vous n'auriez pas dû le supprimer du dossier "
                                                 "de Tavelo +"));
    }

    emit demarrageTermine();
}

void Conseils::appliquerCouleurs() {
    couleursBoutons(*this, {ui.CmdDeplaceFen, ui.CmdOK, ui.Forme2, ui.Forme4, ui.Forme6},
                    {ui.CmdNextTip, ui.Forme1, ui.Forme3, ui.Forme5, ui.Forme7},
                    {ui.CmdDeplaceFen, ui.CmdOK, ui.CmdNextTip});
    const CouleursInterface& c = programme().couleurs();
    ui.lblTipText->setForeColor(c.CoulAutrTxt.ole());
    ui.lblTipText->setBackColor(c.CoulVisu.ole());
    ui.Picture1->setBackColor(c.CoulVisu.ole());
    ui.chkLoadTipsAtStartup->setBackColor(c.CoulFondFen.ole());
}

bool Conseils::LoadTips(const QString& sFile) {
    if (sFile.isEmpty()) {
        return false;
    }
    const QFileInfo info(sFile);
    if (!info.isFile() || info.isHidden()) {
        return false;
    }
    QFile fichier(sFile);
    if (!fichier.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Conseils: " + fichier.errorString().toStdString());
    }
    const QByteArray octets = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError) {
        throw std::runtime_error("Conseils: " + fichier.errorString().toStdString());
    }
    fichier.close();
    m_tipList = lignesTexte(decoder(octets));
    PickRandomTip();
    return true;
}

void Conseils::PickRandomTip() {
    // Tips count from 1. With Rnd() at 0.5 and 10 tips, 0.5*10+1 = 6, so the sixth line is shown.
    // An empty list gives 1, which DisplayCurrentTip ignores.
    m_currentTip = static_cast<qint32>(platform::Rnd() * m_tipList.size() + 1);
    DisplayCurrentTip();
}

void Conseils::DisplayCurrentTip() {
    if (!m_tipList.isEmpty()) {
        // value() returns an empty string for a position out of range.
        ui.lblTipText->setCaption(m_tipList.value(m_currentTip - 1));
    }
}

void Conseils::NextTip() {
    ++m_currentTip;
    // Past the last tip, back to the first; with no tips it is held at 1 and nothing is shown.
    if (m_currentTip > m_tipList.size()) {
        m_currentTip = 1;
    }
    DisplayCurrentTip();
}

void Conseils::chkLoadTipsAtStartupClick() {
    Programme& p = programme();
    // The option is stored and saved at once, not when the window closes.
    p.setConseilDem(ui.chkLoadTipsAtStartup->Value() == 1);
    p.enregistrer();
}

} // namespace app
