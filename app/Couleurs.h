// The program's colour values, from the settings store to the paint: the interface colours, and
// the "R V B" colours of the sky and of the moon and stars.
#pragma once

#include "platform/OleColor.h"

#include <QString>
#include <array>
#include <variant>

namespace app {

template <class T> struct ReglageDe;

// An interface colour: it holds the text read from the store until a confirmed colour dialog or
// the reset puts a number in it.
class CouleurInterface {
public:
    CouleurInterface() = default;
    static CouleurInterface lue(const QString& text) {
        CouleurInterface c;
        c.setText(text);
        return c;
    }
    static CouleurInterface de(qint32 n) {
        CouleurInterface c;
        c.setNumber(n);
        return c;
    }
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

// The seven interface colours, in the order of their keys in the store.
enum class Coul { Deb, Fin, Txt, Lumiere, AutrTxt, FondFen, Visu };
inline constexpr std::array<Coul, 7> kCouls{Coul::Deb,     Coul::Fin,     Coul::Txt, Coul::Lumiere,
                                            Coul::AutrTxt, Coul::FondFen, Coul::Visu};

// One T for each interface colour, by name or by Coul.
template <class T> struct ParCouleur {
    T CoulDeb{}, CoulFin{}, CoulTxt{}, CoulLumiere{}, CoulAutrTxt{}, CoulFondFen{}, CoulVisu{};

    T& operator[](Coul c) { return this->*membre(c); }
    const T& operator[](Coul c) const { return this->*membre(c); }

private:
    static T ParCouleur::*membre(Coul c) {
        static constexpr T ParCouleur::*membres[] = {
            &ParCouleur::CoulDeb,     &ParCouleur::CoulFin,     &ParCouleur::CoulTxt,
            &ParCouleur::CoulLumiere, &ParCouleur::CoulAutrTxt, &ParCouleur::CoulFondFen,
            &ParCouleur::CoulVisu};
        return membres[static_cast<int>(c)];
    }
};

// The seven interface colours of the program's scheme.
struct CouleursInterface : ParCouleur<CouleurInterface> {
    // The setting colour c is stored under, with its default.
    static const ReglageDe<CouleurInterface>& reglage(Coul c);
    // Each colour as stored, or its default text when missing (not stored).
    static CouleursInterface lues();
    // The reset's scheme: each default as a number.
    static CouleursInterface parDefaut();
};

// A colour stored as red, green and blue, three decimal texts separated by single blanks
// ("119 119 119"). The parts are kept as the texts read; each use reads a part as a whole number
// (the nearest, a half to the even neighbour) limited to 0..255, and a part that is no number
// throws a type mismatch.
struct CouleurRVB {
    QString R, V, B;

    // Cut at the first two blanks: the text before the first, the text between the first and
    // the second, the rest. Missing parts are empty.
    static CouleurRVB lue(const QString& texte);
    static CouleurRVB de(int rouge, int vert, int bleu);
    // The parts joined by single blanks.
    QString texte() const;

    int rouge() const;
    int vert() const;
    int bleu() const;
    platform::OLE_COLOR ole() const;
    // The same colour, its parts written as plain decimal numbers 0..255.
    CouleurRVB bornee() const { return de(rouge(), vert(), bleu()); }
    // Whether the parts are three whole numbers 0..255 without blanks around them.
    bool valide() const;

    bool operator==(const CouleurRVB&) const = default;
};

} // namespace app
