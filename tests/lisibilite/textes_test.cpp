// Every caption and label of every window is readable whole with the fonts the program is given:
// each text, as its control lays it out, puts all its ink inside the room the control gives it.
#include "FenetresFixture.h"
#include "platform/Date.h"
#include "platform/forms/StoredValue.h"

#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <optional>

namespace {

// Where a text drawn into a room of this size with these flags leaves ink (pixels at least
// about half covered), relative to the room's top-left corner.
QRect encre(const QWidget* w, const QFont& police, QSize room, int flags, const QString& texte) {
    constexpr int kMarge = 400;
    QImage image(room + QSize(2 * kMarge, 2 * kMarge), QImage::Format_ARGB32_Premultiplied);
    const int ppm = qRound(w->logicalDpiX() / 0.0254);
    image.setDotsPerMeterX(ppm);
    image.setDotsPerMeterY(ppm);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(police);
    p.setPen(Qt::black);
    p.drawText(QRect(QPoint(kMarge, kMarge), room), flags | Qt::TextDontClip, texte);
    p.end();
    QRect boite;
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(ligne[x]) >= 112) {
                boite |= QRect(x, y, 1, 1);
            }
        }
    }
    return boite.translated(-kMarge, -kMarge);
}

class TextesTest : public FenetresTest {
protected:
    // The text, laid out in room (in the control's coordinates, within bounds), must leave no
    // ink outside it; a font the layouts name must be drawn in that face or its look-alike.
    static void dansLaPlace(const QString& ou, const QWidget* w, const QFont& police,
                            const QRect& room, int flags, const QString& texte,
                            std::optional<QRect> bounds = std::nullopt) {
        if (texte.trimmed().isEmpty()) {
            return;
        }
        if (const QStringList sosies = forms::fontSubstitutes(police.family()); !sosies.isEmpty()) {
            const QString face = QFontInfo(police).family();
            EXPECT_TRUE(face == police.family() || face == sosies.first())
                << ou.toStdString() << ": " << police.family().toStdString() << " drawn in "
                << face.toStdString() << ", not in " << sosies.first().toStdString();
        }
        const QRect e = encre(w, police, room.size(), flags, texte).translated(room.topLeft());
        EXPECT_TRUE(room.intersected(bounds.value_or(w->rect())).contains(e))
            << ou.toStdString() << ": \"" << texte.toStdString() << "\" in "
            << QFontInfo(police).family().toStdString() << " " << police.pointSizeF()
            << " pt inks x " << e.left() << ".." << e.right() << ", y " << e.top() << ".."
            << e.bottom() << "; the room is x " << room.left() << ".." << room.right() << ", y "
            << room.top() << ".." << room.bottom() << " of " << w->width() << "x" << w->height();
    }

    // A button's caption beside its picture, in its font and in the one it takes under the
    // pointer.
    static void bouton(const QString& ou, button::VykBttn* b, const QString& texte) {
        b->setCaption(texte); // the caption's place depends on the caption
        dansLaPlace(ou, b, b->font(), b->captionRect(), b->captionFlags(), texte);
        dansLaPlace(ou + QStringLiteral(" (hot)"), b, b->fontOver(), b->captionRect(true),
                    b->captionFlags(), texte);
    }

    // A label's text as QLabel lays out plain text: inside its frame and margin, indented
    // from a frame by half an x.
    static void etiquette(const QString& ou, const forms::Label* l, const QString& texte) {
        QRect room =
            l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        int retrait = l->indent();
        if (retrait < 0 && l->frameWidth() > 0) {
            retrait = QFontMetrics(l->font()).horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
        }
        const Qt::Alignment a = l->alignment();
        if (retrait > 0) {
            if (a & Qt::AlignLeft) {
                room.setLeft(room.left() + retrait);
            }
            if (a & Qt::AlignRight) {
                room.setRight(room.right() - retrait);
            }
            if (a & Qt::AlignTop) {
                room.setTop(room.top() + retrait);
            }
            if (a & Qt::AlignBottom) {
                room.setBottom(room.bottom() - retrait);
            }
        }
        const int flags = int(a) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        dansLaPlace(ou, l, l->font(), room, flags, texte);
    }

    // A one-line field's text, inside its frame less the line edit's 2-pixel margins.
    static void champ(const QString& ou, const forms::TextBox* t, const QString& texte) {
        QStyleOptionFrame opt;
        opt.initFrom(t);
        opt.rect = t->rect();
        opt.lineWidth =
            t->hasFrame() ? t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, t) : 0;
        opt.state |= QStyle::State_Sunken;
        const QRect room = t->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &opt, t)
                               .marginsRemoved(t->textMargins())
                               .adjusted(2, 0, -2, 0);
        dansLaPlace(ou, t, t->font(), room, int(t->alignment()) | Qt::TextSingleLine, texte);
    }

    // Each item of a drop-down list in the list's closed box.
    static void liste(const QString& ou, const QComboBox* c) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        const QRect room =
            c->style()
                ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c)
                .adjusted(1, 0, -1, 0);
        for (int i = 0; i < c->count(); ++i) {
            dansLaPlace(ou, c, c->font(), room, Qt::AlignLeft | Qt::AlignVCenter, c->itemText(i));
        }
    }

    // A check box or option button's text beside its mark.
    static void option(const QString& ou, const QAbstractButton* b, QStyle::SubElement place) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect room = b->style()->subElementRect(place, &opt, b);
        dansLaPlace(ou, b, b->font(), room, Qt::AlignLeft | Qt::AlignVCenter, b->text());
    }

    // A panel's caption, as one line within the panel less its 3-pixel caption margins; a
    // caption written upwards runs along the panel's height.
    static void panneau(const QString& ou, const com::HostedControl* p) {
        const QString texte = p->get(QStringLiteral("Caption")).toString();
        const QVariant police = p->get(QStringLiteral("Font"));
        const QFont f = police.canConvert<QFont>() ? police.value<QFont>() : p->font();
        QSize taille = p->size();
        if (p->get(QStringLiteral("CaptionSens")).toInt() != 0) {
            taille.transpose();
        }
        const QRect tout(QPoint(0, 0), taille);
        dansLaPlace(ou, p, f, tout.adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextSingleLine,
                    QString(texte).remove(QLatin1Char('&')), tout);
    }

    // Every control of a loaded window, with the text it shows now.
    static void fenetre(const forms::Form& f) {
        QHash<QString, int> vus; // the elements of a control array, counted in layout order
        for (QWidget* w : f.allControls()) {
            QString ou = f.name() + QLatin1Char('.') + w->objectName();
            if (const int n = vus[w->objectName()]++;
                n > 0 || f.controlArray(w->objectName()).size() > 1) {
                ou += QStringLiteral("[%1]").arg(n);
            }
            if (auto* b = qobject_cast<button::VykBttn*>(w)) {
                bouton(ou, b, b->caption());
            } else if (auto* l = qobject_cast<forms::Label*>(w)) {
                etiquette(ou, l, l->text());
            } else if (auto* t = qobject_cast<forms::TextBox*>(w)) {
                champ(ou, t, t->text());
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                liste(ou, c);
            } else if (auto* o = qobject_cast<forms::OptionButton*>(w)) {
                option(ou, o, QStyle::SE_RadioButtonContents);
            } else if (auto* k = qobject_cast<forms::CheckBox*>(w)) {
                option(ou, k, QStyle::SE_CheckBoxContents);
            } else if (auto* p = qobject_cast<com::HostedControl*>(w)) {
                panneau(ou, p);
            }
        }
    }
};

TEST_F(TextesTest, EveryCaptionAndLabelOfEveryWindowIsReadableWhole) {
    // Each window as it loads.
    chaqueFenetre([](const forms::Form& f) { fenetre(f); });
    app::FenPrin& prin = OutilsTest::prin();

    // Then the longest of the texts the program puts into them as it runs.
    const auto bt = [](const forms::Form& f, const char* nom) {
        return f.ctl<button::VykBttn>(QString::fromLatin1(nom));
    };
    const auto lbl = [](const forms::Form& f, const char* nom, int index = -1) {
        return f.ctl<forms::Label>(QString::fromLatin1(nom), index);
    };
    const auto txt = [](const forms::Form& f, const char* nom) {
        return f.ctl<forms::TextBox>(QString::fromLatin1(nom));
    };

    // The main window: every weekday and month in the long date, the counter at its widest.
    for (int jour = 1; jour <= 7; ++jour) {
        for (int mois = 1; mois <= 12; ++mois) {
            QString nom = platform::weekdayName(jour);
            nom[0] = nom[0].toUpper();
            bouton("FenPrin.CmdDateJour", bt(prin, "CmdDateJour"),
                   QStringLiteral("%1 28 %2 2026").arg(nom, platform::monthName(mois)));
        }
    }
    bouton("FenPrin.CmdAnMois", bt(prin, "CmdAnMois"), "28/12/2026");
    bouton("FenPrin.CmdPremDate", bt(prin, "CmdPremDate"), "Première date : 28/12/2026");
    bouton("FenPrin.CmdDeuxDate", bt(prin, "CmdDeuxDate"), "Deuxième date : 28/12/2026");
    for (const char* texte : {"Temps écoulé entre les deux dates : -3652058 jours",
                              "Temps écoulé depuis aujourd'hui : -3652058 jours"}) {
        etiquette("FenPrin.TexteNBJ", lbl(prin, "TexteNBJ"), QString::fromUtf8(texte));
    }
    bouton("FenPrin.CmdBulAide", bt(prin, "CmdBulAide"), "Affichage des info-bulles «");
    bouton("FenPrin.CmdConseilDem", bt(prin, "CmdConseilDem"), "Conseils au démarrage «");

    // Every tip of the tip file.
    for (int i = 0; i < conseils.tipList().size(); ++i) {
        etiquette("Conseils.lblTipText", conseils.ui.lblTipText, conseils.tipList()[i]);
    }
    EXPECT_GT(conseils.tipList().size(), 10);

    // The tools.
    app::FenLoterie& loterie = forms::instance<app::FenLoterie>();
    for (const char* texte : {"Première boule", "Boule suivante", "Recommencer"}) {
        bouton("FenLoterie.CmdLanceBoule", bt(loterie, "CmdLanceBoule"), texte);
    }
    for (int boule = 1; boule <= 7; ++boule) {
        for (int n = 0; n <= 49; ++n) {
            etiquette(QStringLiteral("FenLoterie.Etiquette1(%1)").arg(boule),
                      lbl(loterie, "Etiquette1", boule), QString::number(n));
        }
    }
    app::FenInitialise& reglage = forms::instance<app::FenInitialise>();
    for (int n = 1; n <= 49; ++n) {
        etiquette("FenInitialise.Label3", lbl(reglage, "Label3"), QString::number(n % 8));
        etiquette("FenInitialise.Label4", lbl(reglage, "Label4"), QString::number(n));
    }
    app::FenJourPlus& jourPlus = forms::instance<app::FenJourPlus>();
    for (const char* texte :
         {" Dimanche ", " Lundi ", " Mardi ", " Mercredi ", " Jeudi ", " Vendredi ", " Samedi "}) {
        champ("FenJourPlus.JourSemaine", txt(jourPlus, "JourSemaine"), QString::fromUtf8(texte));
    }
    champ("FenJourPlus.AffJour", txt(jourPlus, "AffJour"), " 28");
    champ("FenJourPlus.AffAn", txt(jourPlus, "AffAn"), " -1900");
    app::FenCalendrier& calendrier = forms::instance<app::FenCalendrier>();
    champ("FenCalendrier.AffAn", calendrier.ui.AffAn, " -1900");
    etiquette("FenCalendrier.AffHeure", calendrier.ui.AffHeure, "23:58:58");
    app::FenPaques& paques = forms::instance<app::FenPaques>();
    champ("FenPaques.TxtAnnee", txt(paques, "TxtAnnee"), " 8888");
    // One year for each date Easter can fall on.
    QSet<int> vus;
    for (int an = 1900; vus.size() < 35 && an <= 9999; ++an) {
        const platform::DATE p = app::FenPaques::fPaques(static_cast<qint16>(an));
        const int date = platform::Month(p) * 100 + platform::Day(p);
        if (!vus.contains(date)) {
            vus.insert(date);
            paques.ctl<forms::ScrollBar>("ChangeAn")->setValue(an);
            etiquette(QStringLiteral("FenPaques.Label1 (%1)").arg(an), lbl(paques, "Label1"),
                      lbl(paques, "Label1")->text());
        }
    }
    EXPECT_EQ(vus.size(), 35);
    app::FenMiniCalend& mini = forms::instance<app::FenMiniCalend>();
    for (int mois = 1; mois <= 12; ++mois) {
        etiquette("FenMiniCalend.lblMonth", mini.ui.lblMonth,
                  platform::Format(platform::DateSerial(2888, mois, 1), "mmmm yyyy"));
    }
    etiquette("Fen2001.AfficheTemps", lbl(forms::instance<app::Fen2001>(), "AfficheTemps"),
              app::Fen2001::texteDuJour(platform::DateSerial(9999, 12, 31)));
    etiquette("Fen2010.AfficheTemps", lbl(forms::instance<app::Fen2010>(), "AfficheTemps"),
              *app::Fen2010::texteRestant(QDateTime(QDate(2001, 1, 1), QTime(0, 0, 1))));
}

} // namespace
