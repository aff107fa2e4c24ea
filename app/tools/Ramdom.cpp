#include "Ramdom.h"

#include "platform/VbError.h"

#include <array>

namespace app::Ramdom {

namespace {

constexpr qint32 kModule = 1000000000;
constexpr int kLongueurGraine = 97;
constexpr int kMelange = 42; // entries 56 to 97

// Index 0 unused: entries 1 to 100.
std::array<qint32, 101> tab{};

qint32& T(int n) {
    if (n < 1 || n > 100) {
        throw platform::VbError(platform::kSubscript);
    }
    return tab[static_cast<std::size_t>(n)];
}

// The code of a character in the single-byte set; '?' for those outside it.
int codeCaractere(QChar c) {
    return c.unicode() <= 0xFF ? c.unicode() : '?';
}

} // namespace

void InitHasard(const QString& texte) {
    const QString s = (QStringLiteral("Abracadabra") + texte + QString(86, QLatin1Char(' ')))
                          .left(kLongueurGraine);
    for (int n = 1; n <= kLongueurGraine; ++n) {
        const qint64 v = qint64{codeCaractere(s.at(n - 1))} * 8171717 + qint64{n} * 997;
        // Codes up to 122 keep every value below the modulus; higher ones are brought back
        // into it so that the differences below stay in range.
        T(n) = static_cast<qint32>(v % kModule);
    }
    int a = kLongueurGraine;
    int b = 12;
    for (int k = 0; k < 997; ++k) {
        qint32 d = T(a) - T(b);
        if (d < 0) {
            d += kModule;
        }
        T(a) = d;
        a = a == 1 ? kLongueurGraine : a - 1;
        b = b == 1 ? kLongueurGraine : b - 1;
    }
    T(98) = 55;
    T(99) = 24;
    T(100) = 77;
}

qint32 fHasard() {
    const int i = T(98);
    const int j = T(99);
    qint32 y = T(i) - T(j);
    if (y < 0) {
        y += kModule;
    }
    T(i) = y;
    T(98) = i == 1 ? 55 : i - 1;
    T(99) = j == 1 ? 55 : j - 1;
    const int k = T(100) % kMelange + 56;
    T(100) = T(k);
    T(k) = y;
    return T(100);
}

qint16 fHasardEntre(qint16 mini, qint16 maxi) {
    const qint32 v = fHasard();
    const int largeur = int{maxi} - int{mini} + 1;
    if (largeur < -32768 || largeur > 32767) {
        throw platform::VbError(platform::kOverflow);
    }
    if (largeur == 0) {
        throw platform::VbError(platform::kDivisionByZero);
    }
    const int r = v % largeur + mini;
    if (r < -32768 || r > 32767) {
        throw platform::VbError(platform::kOverflow);
    }
    return static_cast<qint16>(r);
}

qint32 TabHasard(int n) {
    return T(n);
}

} // namespace app::Ramdom
