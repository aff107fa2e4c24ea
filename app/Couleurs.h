// The seven interface colours: each holds the text read from the store until a confirmed colour
// dialog or the reset puts a number in it.
#pragma once

#include "platform/OleColor.h"

#include <QString>
#include <array>
#include <variant>

namespace app {

class CouleurInterface {
public:
    CouleurInterface() = default;
    void setText(const QString& text) { m_held = text; }
    void setNumber(qint32 n) { m_held = n; }
    // The colour as a number: decimal text, or "&H" followed by hexadecimal digits; any other text
    // throws a type mismatch, a number beyond 32 bits an overflow.
    qint32 number() const;
    platform::OLE_COLOR ole() const { return static_cast<platform::OLE_COLOR>(number()); }
    // What is written to the store: a number as its decimal digits, a text unchanged.
    QString text() const;

private:
    std::variant<QString, qint32> m_held;
};

// The section of the settings store that holds the colours.
inline const QString kSectionCouleurs = QStringLiteral("Couleurs de l'interface");

// One interface colour: its variable, its key in kSectionCouleurs, its default as the text read
// when the key is missing and as the number the reset puts in.
struct DefinitionCouleur {
    CouleurInterface* couleur;
    QString cle;
    QString defautTexte;
    qint32 defaut;
};

// CoulDeb, CoulFin, CoulTxt, CoulLumiere, CoulAutrTxt, CoulFondFen, CoulVisu, in this order (the
// order of the keys in the store).
const std::array<DefinitionCouleur, 7>& couleursInterface();

} // namespace app
