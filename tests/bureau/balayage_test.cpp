// Every window the program shows, walked through its whole accessibility tree: every method of
// every interface of every object, asked about the places it reports, at their edges and just
// outside them, as screen readers and other AT-SPI clients may ask. Nothing may crash; a table of
// the program's own answers at every place where Qt's AT-SPI bridge reads, without looking, the
// cell it is handed.
#include "Apropos.h"
#include "Configure.h"
#include "Conseils.h"
#include "Demarre2.h"
#include "OutilsFixture.h"
#include "PontAtspi.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBox.h"
#include "platform/forms/Controls.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSet>
#include <QTimer>
#include <map>

namespace {

// Places around a count: just before the first, the first, the middle, the last, the count
// itself and just after it.
QList<int> autour(int n) {
    return {-1, 0, n / 2, n - 1, n, n + 1};
}

// Points in and around a rectangle of the screen.
QList<QPoint> pointsAutour(const QRect& r) {
    return {r.center(),
            r.topLeft(),
            r.bottomRight(),
            r.topLeft() - QPoint(1, 1),
            r.bottomRight() + QPoint(1, 1),
            QPoint(-1, -1)};
}

const QAccessible::Text kTextes[] = {QAccessible::Name,        QAccessible::Description,
                                     QAccessible::Value,       QAccessible::Help,
                                     QAccessible::Accelerator, QAccessible::DebugDescription,
                                     QAccessible::UserText};

const QAccessible::TextBoundaryType kLimites[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

const QAccessible::InterfaceType kInterfaces[] = {
    QAccessible::TextInterface,     QAccessible::EditableTextInterface, QAccessible::ValueInterface,
    QAccessible::ActionInterface,   QAccessible::ImageInterface,        QAccessible::TableInterface,
    QAccessible::TableCellInterface};

class Balayage {
public:
    // Each interface met, by kind, for the count of what the sweep went through.
    std::map<QAccessible::InterfaceType, int> vus;
    int objets = 0;

    void arbre(QAccessibleInterface* iface, const QString& chemin) {
        if (!iface || m_vus.contains(iface) || m_vus.size() > 20000) {
            return;
        }
        m_vus.insert(iface);
        const QString nom = iface->object() ? iface->object()->objectName() : QString();
        const QString ici = chemin + QLatin1Char('/') + (nom.isEmpty() ? QStringLiteral("-") : nom);
        SCOPED_TRACE(ici.toStdString());
        objet(iface);
        const int n = iface->childCount();
        // Of a long list (the year list's four hundred years), its first, middle and last items.
        if (n > 60) {
            for (const int i : autour(n)) {
                arbre(iface->child(i), ici);
            }
            return;
        }
        for (int i = 0; i < n; ++i) {
            arbre(iface->child(i), ici);
        }
    }

private:
    QSet<QAccessibleInterface*> m_vus;

    void objet(QAccessibleInterface* iface) {
        ++objets;
        iface->isValid();
        iface->object();
        iface->window();
        iface->role();
        iface->state();
        iface->foregroundColor();
        iface->backgroundColor();
        iface->focusChild();
        for (const auto& relation : iface->relations(QAccessible::AllRelations)) {
            if (relation.first) {
                relation.first->text(QAccessible::Name);
            }
        }
        for (const QAccessible::Text t : kTextes) {
            iface->text(t);
        }
        const QRect r = iface->rect();
        for (const QPoint& p : pointsAutour(r)) {
            iface->childAt(p.x(), p.y());
        }
        if (QAccessibleInterface* parent = iface->parent()) {
            parent->indexOfChild(iface);
        }
        const int n = iface->childCount();
        for (const int i : autour(n)) {
            if (QAccessibleInterface* enfant = iface->child(i)) {
                EXPECT_EQ(iface->indexOfChild(enfant), i);
            }
        }
        iface->indexOfChild(iface);
        for (const QAccessible::InterfaceType t : kInterfaces) {
            if (iface->interface_cast(t)) {
                ++vus[t];
            }
        }
        if (QAccessibleTextInterface* t = iface->textInterface()) {
            auto* champ = qobject_cast<forms::TextBox*>(iface->object());
            texte(t, r, champ || qobject_cast<forms::PictureBox*>(iface->object()));
            // A field as a user may leave it, between blanks; put back.
            if (champ) {
                const QString avant = champ->Text();
                champ->setText_(QLatin1Char(' ') + avant + QLatin1Char(' '));
                texte(t, r, true);
                champ->setText_(avant);
            }
        }
        if (QAccessibleEditableTextInterface* e = iface->editableTextInterface()) {
            texteModifiable(iface, e);
        }
        if (QAccessibleValueInterface* v = iface->valueInterface()) {
            valeur(v);
        }
        if (QAccessibleActionInterface* a = iface->actionInterface()) {
            actions(a);
        }
        if (QAccessibleImageInterface* i = iface->imageInterface()) {
            i->imageDescription();
            i->imageSize();
            i->imagePosition();
        }
        if (QAccessibleTableInterface* t = iface->tableInterface()) {
            table(iface, t);
        }
        if (QAccessibleTableCellInterface* c = iface->tableCellInterface()) {
            cellule(c);
        }
    }

    // Qt 6.4's own fields never return from a word or a sentence asked for at their end (or at
    // a blank they begin with): those are asked of the program's own texts and fields only.
    static void texte(QAccessibleTextInterface* t, const QRect& r, bool notre) {
        const int n = t->characterCount();
        int debut = 0, fin = 0;
        for (const int o : autour(n)) {
            t->text(o, o + 1);
            t->text(0, o);
            t->text(o, n);
            t->text(o, o - 1);
            for (const QAccessible::TextBoundaryType b : kLimites) {
                if (!notre &&
                    (b == QAccessible::WordBoundary || b == QAccessible::SentenceBoundary)) {
                    continue;
                }
                t->textBeforeOffset(o, b, &debut, &fin);
                t->textAtOffset(o, b, &debut, &fin);
                t->textAfterOffset(o, b, &debut, &fin);
            }
            t->characterRect(o);
            t->attributes(o, &debut, &fin);
            t->scrollToSubstring(o, o + 1);
        }
        for (const QPoint& p : pointsAutour(r)) {
            t->offsetAtPoint(p);
        }
        for (const int i : autour(t->selectionCount())) {
            t->selection(i, &debut, &fin);
        }
        // The caret and the selection, put back as they were.
        const int curseur = t->cursorPosition();
        for (const int o : autour(n)) {
            t->setCursorPosition(o);
            t->addSelection(o, o + 1);
            t->setSelection(0, o, o + 1);
            t->setSelection(-1, o, o + 1);
            t->removeSelection(-1);
        }
        while (t->selectionCount() > 0) {
            t->removeSelection(0);
        }
        t->setCursorPosition(curseur);
    }

    // Edits that change nothing, at every place; what changes anyway is put back.
    static void texteModifiable(QAccessibleInterface* iface, QAccessibleEditableTextInterface* e) {
        auto* champ = qobject_cast<QLineEdit*>(iface->object());
        const QString avant = champ ? champ->text() : QString();
        const int n = iface->textInterface() ? iface->textInterface()->characterCount() : 0;
        for (const int o : autour(n)) {
            e->deleteText(o, o);
            e->insertText(o, QString());
            e->replaceText(o, o, QString());
        }
        if (champ && champ->text() != avant) {
            ADD_FAILURE() << "an edit that changes nothing changed the text";
            champ->setText(avant);
        }
    }

    static void valeur(QAccessibleValueInterface* v) {
        const QVariant avant = v->currentValue();
        const double bas = v->minimumValue().toDouble();
        const double haut = v->maximumValue().toDouble();
        v->minimumStepSize();
        for (const double x : {bas - 1, bas, haut, haut + 1}) {
            v->setCurrentValue(x);
        }
        v->setCurrentValue(avant);
        EXPECT_EQ(v->currentValue(), avant);
    }

    // Every action is described; only an action the object doesn't offer is asked for, which
    // does nothing (the actions themselves are pressed by the tests of what they do).
    static void actions(QAccessibleActionInterface* a) {
        QStringList noms = a->actionNames();
        const QStringList offertes = noms;
        noms << QString() << QStringLiteral("tavelo-inconnue");
        for (const QString& n : noms) {
            a->localizedActionName(n);
            a->localizedActionDescription(n);
            a->keyBindingsForAction(n);
            if (!offertes.contains(n)) {
                a->doAction(n);
            }
        }
    }

    void table(QAccessibleInterface* iface, QAccessibleTableInterface* t) {
        // The program's own tables answer outside what they report too; Qt's own (a drop-down
        // list's list) only inside.
        const bool notre = qobject_cast<forms::PictureBox*>(iface->object()) != nullptr;
        const int lignes = t->rowCount(), colonnes = t->columnCount();
        t->caption();
        t->summary();
        t->selectedCellCount();
        for (QAccessibleInterface* c : t->selectedCells()) {
            EXPECT_TRUE(c && c->tableCellInterface());
        }
        t->selectedColumnCount();
        t->selectedRowCount();
        t->selectedColumns();
        t->selectedRows();
        for (const int r : autour(lignes)) {
            t->rowDescription(r);
            t->isRowSelected(r);
            for (const int c : autour(colonnes)) {
                const bool dedans = r >= 0 && r < lignes && c >= 0 && c < colonnes;
                if (!dedans && !notre) {
                    continue;
                }
                QAccessibleInterface* cellule = t->cellAt(r, c);
                if (pont::place(t, r, c)) {
                    pont::entetes(t, r, c);
                    iface->indexOfChild(cellule);
                    if (!dedans) {
                        objet(cellule); // the cell that lies nowhere
                    }
                }
            }
        }
        for (const int c : autour(colonnes)) {
            t->columnDescription(c);
            t->isColumnSelected(c);
        }
        for (const int i : autour(lignes * colonnes)) {
            if (notre || (i >= 0 && i < lignes * colonnes)) {
                pont::etendueA(t, i);
            }
        }
        if (notre) {
            for (const int i : autour(std::max(lignes, colonnes))) {
                t->selectRow(i);
                t->unselectRow(i);
                t->selectColumn(i);
                t->unselectColumn(i);
            }
        }
        // GetRowAtIndex and GetColumnAtIndex read the child at an index.
        for (const int i : autour(iface->childCount())) {
            if (QAccessibleInterface* enfant = iface->child(i)) {
                if (QAccessibleTableCellInterface* c = enfant->tableCellInterface()) {
                    c->rowIndex();
                    c->columnIndex();
                }
            }
        }
    }

    static void cellule(QAccessibleTableCellInterface* c) {
        c->isSelected();
        c->columnHeaderCells();
        c->rowHeaderCells();
        c->columnIndex();
        c->rowIndex();
        c->columnExtent();
        c->rowExtent();
        if (QAccessibleInterface* t = c->table()) {
            t->tableInterface();
        }
    }
};

class BalayageTest : public OutilsTest {
protected:
    void TearDown() override {
        for (forms::Form* f : std::initializer_list<forms::Form*>{
                 &forms::instance<app::FenCalendrier>(), &forms::instance<app::FenMiniCalend>(),
                 &forms::instance<app::FenPaques>(), &forms::instance<app::FenJourPlus>(),
                 &forms::instance<app::Apropos>(), &forms::instance<app::Conseils>(),
                 &forms::instance<app::Configure>(), &forms::instance<app::Demarre2>()}) {
            f->Unload();
        }
        OutilsTest::TearDown();
    }

    // Sweeps the window once it has drawn itself.
    void balayer(QWidget* fenetre) {
        SCOPED_TRACE(fenetre->objectName().toStdString());
        fenetre->grab();
        const int avant = b.objets;
        b.arbre(QAccessible::queryAccessibleInterface(fenetre), QString());
        EXPECT_GT(b.objets - avant, 3);
        ++fenetres;
    }
    void balayer(forms::Form& f) {
        f.Show();
        QCoreApplication::processEvents();
        balayer(f.window());
    }
    // Sweeps the modal dialog `ouvrir` shows, then closes it.
    void balayerModal(const std::function<void()>& ouvrir) {
        QTimer::singleShot(0, [this] {
            QWidget* m = QApplication::activeModalWidget();
            ASSERT_TRUE(m);
            balayer(m);
            static_cast<QDialog*>(m)->reject();
        });
        ouvrir();
    }

    Balayage b;
    int fenetres = 0;
};

} // namespace

TEST_F(BalayageTest, EveryWindowAnswersEveryQuestionAtEveryPlace) {
    // The start-up window, held before its timer loads the main window.
    auto& demarre = forms::instance<app::Demarre2>();
    demarre.Load();
    demarre.ui.Timer1->setEnabled(false);
    balayer(demarre.window());
    demarre.Unload();

    balayer(prin());
    for (forms::Form* f : std::initializer_list<forms::Form*>{&forms::instance<app::Configure>(),
                                                              &forms::instance<app::Conseils>(),
                                                              &forms::instance<app::Apropos>()}) {
        balayer(*f);
        f->Unload();
    }
    boite().basculer(true);
    balayer(boite());
    for (const auto& outil : boite().outils()) {
        clic(boite().ui.*outil.bouton);
        balayer(outil.fenetre());
    }
    clic(forms::instance<app::FenLoterie>().ui.CmdNouvelleDonne);
    balayer(forms::instance<app::FenInitialise>());

    // The message boxes and the colour chooser.
    platform::setMessageBoxHandler(nullptr);
    balayerModal([] {
        platform::MsgBox(QStringLiteral("Tavelo + est déjà en cours d'exécution."),
                         platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                         QStringLiteral("Tavelo +"), platform::MsgResult::No);
    });
    balayerModal([] {
        platform::CommonDialog dialogue;
        dialogue.ShowColor();
    });

    EXPECT_EQ(fenetres, 1 + 1 + 3 + 1 + 8 + 1 + 2);
    // Both calendar grids and the drop-down lists' lists, the month calendar's year field, the
    // bars, the buttons.
    EXPECT_GE(b.vus[QAccessible::TableInterface], 2);
    EXPECT_GE(b.vus[QAccessible::TableCellInterface], 2 * 6 * 7);
    EXPECT_GE(b.vus[QAccessible::TextInterface], 2);
    EXPECT_GE(b.vus[QAccessible::EditableTextInterface], 1);
    EXPECT_GE(b.vus[QAccessible::ValueInterface], 5);
    EXPECT_GE(b.vus[QAccessible::ActionInterface], 100);
}
