/*
 * Tests the forms layer the tools rest on. A Form loads the stored layout of its name, builds its
 * controls with sizes in twips, lists itself in `loadedForms()` and binds the typed ui pointers.
 * Unload undoes all of that but keeps the object's own fields. The other tests take single
 * controls apart: lists, scroll bars, picture boxes, and lines and shapes built from stored
 * properties, plus the text box as a screen reader sees it. The last tests cover the function that
 * keeps a window inside a screen area and the keyboard focus frame.
 */
#include "platform/button/VykBttn.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Placement.h"
#include "platform/forms/StoredValue.h"
#include "ui_Essai.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace forms;

namespace {

// Counts Load and Unload calls and records each list click. The connection is made in `onLoad`
// because the list exists only while the window is loaded.
class Essai : public FormWith<ui::Essai> {
public:
    int chargements = 0;
    int dechargements = 0;
    QStringList clics;

protected:
    void onLoad() override {
        ++chargements;
        connect(ui.Liste, &ComboList::Click, this, [this] { clics << ui.Liste->currentText(); });
    }
    void onUnload() override { ++dechargements; }
};

} // namespace

// Names are found without regard to case: TEXTE finds Texte. The control array Bouton has indices
// 0 and 1, so index 2 fails like an unknown name.
TEST(Form, LoadBuildsTheStoredLayoutInTwips) {
    Essai f;
    f.Load();
    EXPECT_EQ(f.caption(), "Essai");
    EXPECT_EQ(f.Width(), 3000);
    EXPECT_EQ(f.Height(), 1500);
    QWidget* texte = f.control("TEXTE");
    EXPECT_EQ(texte->parentWidget(), f.control("Cadre"));
    // The window's size is in twips, but a control's geometry is in pixels inside its container.
    EXPECT_EQ(texte->geometry(), QRect(1, 1, 60, 20));
    EXPECT_EQ(f.ctl<Label>("Texte")->caption(), "Bonjour");
    EXPECT_EQ(f.ctl<button::VykBttn>("Bouton", 1)->caption(), "B");
    EXPECT_EQ(f.controlArray("Bouton").size(), 2);
    EXPECT_THROW(f.control("Bouton", 2), ControlNotFound);
    EXPECT_THROW(f.control("Absent"), ControlNotFound);
    EXPECT_EQ(f.ctl<PictureBox>("Cadre")->image().pixelColor(5, 5), QColor(0, 255, 0));
    f.Unload();
}

// The window goes at the next turn of the event loop; until then its controls (a timer's tick, a
// list's click) call none of the handlers, which find no controls any more.
TEST(Form, AnUnloadedWindowsControlsCallNoHandler) {
    Essai f;
    f.Load();
    QPointer<ComboList> liste = f.ui.Liste;
    int appels = 0;
    // This connection has the form as context and is the test's own, apart from the one made in
    // `onLoad`; neither may run.
    QObject::connect(liste, &ComboList::Click, &f, [&] { ++appels; });
    f.Unload();
    // The widget still exists because its deletion is deferred, so the emit below reaches a live
    // object.
    ASSERT_TRUE(liste);
    emit liste->Click();
    EXPECT_EQ(appels, 0);
    EXPECT_TRUE(f.clics.isEmpty());
}

// A second Load on a loaded form does nothing. Unload drops the form from `loadedForms()` and
// makes its names unknown. The next Load runs `onLoad` again and rebuilds every control from the
// layout, so the caption is back to Bonjour while the counters keep their values.
TEST(Form, UnloadKeepsFieldsAndReloadBuildsAfresh) {
    Essai f;
    f.Load();
    f.ui.Texte->setCaption("Changé");
    f.Load(); // already loaded: nothing
    EXPECT_EQ(f.chargements, 1);
    EXPECT_TRUE(loadedForms().contains(&f));
    f.Unload();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(loadedForms().contains(&f));
    EXPECT_THROW(f.control("Texte"), ControlNotFound);
    f.Load();
    EXPECT_EQ(f.chargements, 2);
    EXPECT_EQ(f.dechargements, 1);
    EXPECT_EQ(f.ui.Texte->caption(), "Bonjour");
    f.Unload();
}

// Each Load sets the ui pointers and each Unload resets them to null, done twice to show that a
// reload rebinds them. Bouton throws ControlNotFound for an index outside 0 and 1, and for any
// index while unloaded.
TEST(Form, TypedControlsAreTheLoadedControlsAndNullWhileUnloaded) {
    Essai f;
    EXPECT_EQ(f.ui.Texte, nullptr);
    for (int chargement = 0; chargement < 2; ++chargement) {
        SCOPED_TRACE(chargement);
        f.Load();
        EXPECT_EQ(f.ui.Cadre, f.control("Cadre"));
        EXPECT_EQ(f.ui.Texte, f.control("Texte"));
        EXPECT_EQ(f.ui.Liste, f.control("Liste"));
        EXPECT_EQ(f.ui.Trait, f.control("Trait"));
        EXPECT_EQ(f.ui.Bouton[0], f.control("Bouton", 0));
        EXPECT_EQ(f.ui.Bouton[1]->caption(), "B");
        EXPECT_EQ(QList<QWidget*>(f.ui.Bouton.begin(), f.ui.Bouton.end()),
                  f.controlArray("Bouton"));
        for (int absent : {-1, 2}) {
            EXPECT_THROW(f.ui.Bouton[absent], ControlNotFound) << absent;
        }
        f.Unload();
        EXPECT_EQ(f.ui.Texte, nullptr);
        EXPECT_EQ(f.ui.Liste, nullptr);
        EXPECT_THROW(f.ui.Bouton[0], ControlNotFound);
    }
}

// Typed controls of an older version of the layout, where Liste was a label.
struct EssaiPerime {
    // Binds Liste as a Label while the layout holds a ComboList, so the type check has something
    // to catch.
    static constexpr const char* kName = "Essai";
    static constexpr const char* kLayout = ":/test/Essai.layout";
    Label* Texte = nullptr;
    Label* Liste = nullptr;
    void bind(const Form& form) {
        bindControl(form, Texte, "Texte");
        bindControl(form, Liste, "Liste");
    }
};

// The load fails on Liste with a message naming both classes and leaves nothing behind. The form
// is neither loaded nor listed, and Texte, bound before Liste, is null again. A second try fails
// the same way.
TEST(Form, ControlOfAnotherClassThanTheCodeExpectsFailsTheLoad) {
    FormWith<EssaiPerime> f;
    for (int essai = 0; essai < 2; ++essai) {
        try {
            f.Load();
            ADD_FAILURE() << "loaded";
        } catch (const ControlNotFound& e) {
            EXPECT_STREQ(e.what(), "Essai: Liste is a forms::ComboList, not a forms::Label");
        }
        EXPECT_FALSE(f.isLoaded());
        EXPECT_FALSE(loadedForms().contains(&f));
        EXPECT_EQ(f.ui.Texte, nullptr);
    }
}

// `loadedForms()` follows the order of Load, not of declaration, and removing one form keeps the
// order of the rest.
TEST(Form, LoadedWindowsAreListedInLoadOrder) {
    Essai a, b, c;
    b.Load();
    a.Load();
    c.Load();
    EXPECT_EQ(loadedForms(), (QList<Form*>{&b, &a, &c}));
    a.Unload();
    EXPECT_EQ(loadedForms(), (QList<Form*>{&b, &c}));
    b.Unload();
    c.Unload();
}

// ShowModal is called on an unloaded form and returns once a timer 50 ms later either hides it or
// unloads it. Hiding leaves the form loaded; unloading does not. The timer has the form as
// context, so it cannot fire on a destroyed form.
TEST(Form, ShowModalReturnsWhenTheWindowGoes) {
    for (bool decharger : {false, true}) {
        Essai f;
        QTimer::singleShot(50, &f, [&] { decharger ? f.Unload() : f.Hide(); });
        f.ShowModal();
        EXPECT_EQ(f.isLoaded(), !decharger);
        f.Unload();
    }
}

// `setListIndex` raises Click before it returns, so the handler from `onLoad` has already seen the
// new text. An index past the two items throws `std::out_of_range` and leaves the selection as it
// was.
TEST(ComboList, SelectionFromCodeRaisesClickInsideTheCall) {
    Essai f;
    f.Load();
    auto* liste = f.ui.Liste;
    liste->AddItem(" 2001");
    liste->AddItem(" 2002");
    liste->setListIndex(1);
    EXPECT_EQ(f.clics, QStringList{" 2002"});
    EXPECT_THROW(liste->setListIndex(2), std::out_of_range);
    EXPECT_EQ(liste->ListIndex(), 1);
    f.Unload();
}

// Scale makes x run from -50 to 50 across the 100 pixels and y from -25 to 25 down the 50, one
// unit per pixel. PSet(25, 12) lands on (25 + 50, 12 + 25) = (75, 37), and the line at y 0 lies on
// row 25. Colour values put red in the low byte, so 0x0000FF draws red.
TEST(PictureBox, UserScaleMapsToPixels) {
    PictureBox p;
    p.resize(100, 50);
    p.setAutoRedraw(true);
    p.setBackColor(0);
    p.Scale(-50, -25, 50, 25);
    p.Line(-50, 0, 50, 0, 0x0000FF);
    p.PSet(25, 12, 0x00FF00);
    const QImage image = p.grabImage();
    EXPECT_EQ(image.pixelColor(10, 25), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(75, 37), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 0));
}

// min 9999 and max -1900 make a reversed range. Setting the current value raises no Change, while
// a new value does. setValue outside the range throws. An arrow at the end moves nothing and
// raises nothing, so the count stays at 3, from 2000, 2001 and 9999.
TEST(ScrollBar, ReversedRangeNotifiesOnlyRealChanges) {
    VScrollBar annee;
    annee.applyStored({{"min", 9999}, {"max", -1900}, {"value", 1999}});
    int changes = 0;
    QObject::connect(&annee, &ScrollBar::Change, [&] { ++changes; });
    EXPECT_EQ(annee.Value(), 1999);
    annee.setValue(1999);
    EXPECT_EQ(changes, 0);
    annee.setValue(2000);
    EXPECT_EQ(changes, 1);
    // The arrow towards Min (up) counts up.
    annee.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(annee.Value(), 2001);
    EXPECT_EQ(changes, 2);
    EXPECT_THROW(annee.setValue(10000), std::out_of_range);
    annee.setValue(9999);
    annee.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(annee.Value(), 9999);
    EXPECT_EQ(changes, 3);
}

// Values set from code raise the same signals a user would, in the order they are set. `setText_`
// raises Change, each CheckBox value raises a Click, the one back to 0 included, and an option set
// to true raises a Click.
TEST(Controls, ValuesSetFromCodeRaiseTheirHandling) {
    TextBox texte;
    CheckBox coche;
    OptionButton option;
    QStringList vus;
    QObject::connect(&texte, &TextBox::Change, [&] { vus << "Change " + texte.Text(); });
    QObject::connect(&coche, &CheckBox::Click,
                     [&] { vus << "Click " + QString::number(coche.Value()); });
    QObject::connect(&option, &OptionButton::Click, [&] { vus << "Option"; });
    texte.setText_(" 2001");
    coche.setValue(1);
    coche.setValue(0);
    option.setValue(true);
    EXPECT_EQ(vus, (QStringList{"Change  2001", "Click 1", "Click 0", "Option"}));
}

namespace {

// Ends the run when what it guards never returns: a read that hangs fails instead of stalling.
class Garde {
public:
    // Starts a watcher thread that waits up to 30 seconds for the destructor to set `m_rendu`. The
    // predicate wait copes with spurious wakeups and with a notify sent before the wait began,
    // since `m_rendu` is read under the lock. If time runs out, it prints what hung and aborts the
    // whole process.
    explicit Garde(const char* quoi)
        : m_fil([this, quoi] {
              std::unique_lock lock(m_verrou);
              if (!m_fini.wait_for(lock, std::chrono::seconds(30), [this] { return m_rendu; })) {
                  std::fprintf(stderr, "never returned: %s\n", quoi);
                  std::abort();
              }
          }) {}
    // Sets the flag under the lock, wakes the watcher and joins it, so the thread never outlives
    // the members it reads.
    ~Garde() {
        {
            std::lock_guard lock(m_verrou);
            m_rendu = true;
        }
        m_fini.notify_one();
        m_fil.join();
    }

private:
    std::mutex m_verrou;
    std::condition_variable m_fini;
    bool m_rendu = false;
    // Declared last, so the mutex, the condition and the flag are all built before the thread
    // starts using them.
    std::thread m_fil;
};

} // namespace

// For each text and each of word and sentence boundaries, every offset from -1 to two past the end
// is read inside a Garde. Empty texts and offsets past the end give empty strings. Otherwise the
// piece at an offset must cover it. The piece before must end where it starts, the piece after
// must start where it ends, and each must equal the text between its bounds.
TEST(TextBox, ReadsWordsAndSentencesAtEveryOffset) {
    for (const QString& texte : {QString(" 2001"), QString(), QString("a"), QString("12 3 "),
                                 QString("Le 1er mai. Fête ")}) {
        SCOPED_TRACE(texte.toStdString());
        TextBox boite;
        boite.setText_(texte);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&boite);
        ASSERT_TRUE(iface && iface->textInterface());
        QAccessibleTextInterface* t = iface->textInterface();
        const int n = static_cast<int>(texte.size());
        ASSERT_EQ(t->characterCount(), n);
        for (const QAccessible::TextBoundaryType b :
             {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
            for (int o = -1; o <= n + 1; ++o) {
                SCOPED_TRACE(testing::Message() << "boundary " << b << " at " << o);
                int debut = 0, fin = 0, avantDebut = 0, avantFin = 0, apresDebut = 0, apresFin = 0;
                QString ici, avant, apres;
                {
                    const Garde garde("a word or a sentence of a text box");
                    ici = t->textAtOffset(o, b, &debut, &fin);
                    avant = t->textBeforeOffset(o, b, &avantDebut, &avantFin);
                    apres = t->textAfterOffset(o, b, &apresDebut, &apresFin);
                }
                if (n == 0 || o > n) {
                    EXPECT_TRUE(ici.isEmpty() && avant.isEmpty() && apres.isEmpty());
                    continue;
                }
                // -1 is the end of the text.
                const int lu = o < 0 ? n : o;
                EXPECT_FALSE(ici.isEmpty());
                EXPECT_LE(debut, lu);
                // The end offset has no character to cover, so there the piece may end at n
                // instead.
                EXPECT_TRUE(lu < fin || fin == n);
                EXPECT_EQ(ici, texte.mid(debut, fin - debut));
                if (!avant.isEmpty()) {
                    EXPECT_EQ(avantFin, debut);
                    EXPECT_EQ(avant, texte.mid(avantDebut, avantFin - avantDebut));
                }
                if (!apres.isEmpty()) {
                    EXPECT_EQ(apresDebut, fin);
                    EXPECT_EQ(apres, texte.mid(apresDebut, apresFin - apresDebut));
                }
            }
        }
    }
    // At offset 5, the end of " 2001", the word read is 2001, from 1 to 5, not the leading blank.
    TextBox boite;
    boite.setText_(" 2001");
    int debut = 0, fin = 0;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&boite)->textInterface()->textAtOffset(
                  5, QAccessible::WordBoundary, &debut, &fin),
              "2001");
    EXPECT_EQ(debut, 1);
    EXPECT_EQ(fin, 5);
}

// What a screen reader read of a line edit is all there: the role, the value, the states, the
// caret, the selection and the edits, which a read-only box refuses.
TEST(TextBox, ReadsAndEditsAsAnEditableText) {
    // The box sits in a shown window so that character rectangles and points have real
    // coordinates.
    QWidget fenetre;
    auto* boite = new TextBox(&fenetre);
    boite->setGeometry(10, 10, 120, 24);
    boite->setAccessibleName("Année");
    boite->setText_("2001");
    fenetre.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(boite);
    ASSERT_TRUE(iface && iface->textInterface() && iface->editableTextInterface());
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Name), "Année");
    EXPECT_EQ(iface->text(QAccessible::Value), "2001");
    EXPECT_TRUE(iface->state().focusable);
    EXPECT_TRUE(iface->state().editable);
    EXPECT_FALSE(iface->state().readOnly);

    QAccessibleTextInterface* t = iface->textInterface();
    t->setCursorPosition(2);
    EXPECT_EQ(boite->cursorPosition(), 2);
    EXPECT_EQ(t->cursorPosition(), 2);
    // Selection 0 is set to offsets 1 to 3 of 2001, which is 00.
    t->setSelection(0, 1, 3);
    int debut = 0, fin = 0;
    t->selection(0, &debut, &fin);
    EXPECT_EQ(t->selectionCount(), 1);
    EXPECT_EQ(std::pair(debut, fin), std::pair(1, 3));
    EXPECT_EQ(boite->selectedText(), "00");
    EXPECT_TRUE(iface->state().selected);
    t->removeSelection(0);
    EXPECT_EQ(t->selectionCount(), 0);
    EXPECT_EQ(t->text(1, 3), "00");

    // The characters lie left to right inside the box, where a point finds them again.
    const QRect premier = t->characterRect(0), dernier = t->characterRect(3);
    EXPECT_TRUE(premier.isValid() && dernier.isValid());
    EXPECT_LT(premier.left(), dernier.left());
    EXPECT_TRUE(iface->rect().contains(premier.center()));
    EXPECT_EQ(t->offsetAtPoint(QPoint(dernier.left() + 1, dernier.center().y())), 3);
    // Offset 4 is past the last of the four characters, so it has no rectangle.
    EXPECT_TRUE(t->characterRect(4).isNull());

    QAccessibleEditableTextInterface* e = iface->editableTextInterface();
    // The edits apply in turn: 2001 becomes 1901, then 1901 with a trailing blank, then 901 with
    // it.
    e->replaceText(0, 2, "19");
    e->insertText(4, " ");
    e->deleteText(0, 1);
    EXPECT_EQ(boite->Text(), "901 ");
    iface->setText(QAccessible::Value, "2002");
    EXPECT_EQ(boite->Text(), "2002");

    // Once read-only, the box reports readOnly without editable. It refuses both the deletion and
    // the new value, so the text stays 2002.
    boite->setReadOnly(true);
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_FALSE(iface->state().editable);
    e->deleteText(0, 4);
    iface->setText(QAccessible::Value, "1999");
    EXPECT_EQ(boite->Text(), "2002");
}

// Adding items never selects one, not even the first item after Clear.
TEST(ComboList, FillingLeavesNoSelection) {
    ComboList liste;
    liste.AddItem(" Janvier");
    liste.AddItem(" Février");
    EXPECT_EQ(liste.ListIndex(), -1);
    liste.setListIndex(1);
    liste.Clear();
    liste.AddItem(" 2001");
    EXPECT_EQ(liste.ListIndex(), -1);
}

// A stored font is a name and a point size with an optional style. 2160 is taken, but 2160.5, huge
// values, infinities and NaN are refused, and a size of 0 falls back to 8.25 points.
TEST(StoredValue, FontSizesOutsideWhatAFontTakesAreRefused) {
    const struct {
        const char* text;
        double points; // 0: refused
    } cases[] = {
        {"Verdana,9,bold", 9}, {"Arial,2160", 2160}, {"Arial,2160.5", 0},
        {"Arial,8.e25", 0},    {"Arial,1e300", 0},   {"Arial,inf", 0},
        {"Arial,nan", 0},      {"Arial,-inf", 0},    {"Arial,0", 8.25},
    };
    for (const auto& c : cases) {
        const auto f = storedFont(QString::fromLatin1(c.text));
        if (c.points == 0) {
            EXPECT_FALSE(f.has_value()) << c.text;
        } else {
            ASSERT_TRUE(f.has_value()) << c.text;
            EXPECT_EQ(f->pointSizeF(), c.points) << c.text;
        }
    }
}

namespace {

// A window of one control, from a layout written to a file.
struct LayoutFile {
    // Declared before path, which is built from it, so the directory exists first. QTemporaryDir
    // removes it and the file when the object goes.
    QTemporaryDir dir;
    QString path;
    LayoutFile(const QByteArray& window, const QByteArray& control)
        : path(dir.filePath(QStringLiteral("Grand.layout"))) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // The window's and the control's properties are each spliced in as the inside of a JSON
        // object.
        f.write("{\"window\": {" + window + "}, \"controls\": [{" + control + "}]}");
    }
};

} // namespace

// A picture box two billion twips wide asked for a picture of a petabyte.
TEST(Form, GeometryBeyondWhatAScreenShowsFailsTheLoad) {
    // Each refused layout makes Load throw `std::runtime_error` and leaves the form unloaded. The
    // refused cases are a huge, negative or non-numeric control width, one reaching too far left,
    // a width 15 twips past the widest allowed, a huge window height and a window left of 1e300.
    // The widest allowed, 245760, loads both as a window and as a label that starts as far left as
    // it is wide.
    const QByteArray picture =
        R"("class": "VB.PictureBox", "name": "P", "props": {"autoredraw": "True"}, )";
    const struct {
        QByteArray window, control;
    } refused[] = {
        {"", picture + R"("width": 2000000000, "height": 150)"},
        {"", picture + R"("left": -2000000000, "width": 150, "height": 150)"},
        {"", picture + R"("width": -15, "height": 150)"},
        {"", picture + R"("width": "large", "height": 150)"},
        {"", picture + R"("width": 245775, "height": 150)"},
        {R"("height": 2000000000)", picture + R"("width": 150, "height": 150)"},
        {R"("left": 1e300)", picture + R"("width": 150, "height": 150)"},
    };
    for (const auto& c : refused) {
        LayoutFile file(c.window, c.control);
        Form form(QStringLiteral("Grand"), file.path);
        EXPECT_THROW(form.Load(), std::runtime_error) << c.window.data() << c.control.data();
        EXPECT_FALSE(form.isLoaded());
    }
    LayoutFile widest(R"("width": 245760)",
                      R"("class": "VB.Label", "name": "L", "left": -245760, "width": 245760)");
    Form form(QStringLiteral("Grand"), widest.path);
    form.Load();
    EXPECT_EQ(form.Width(), 245760);
    EXPECT_EQ(widthOf(form.control(QStringLiteral("L"))), 245760);
    form.Unload();
}

// A line of border width 2147483647 overflowed its own size.
TEST(Line, BorderWidthOutsideItsRangeKeepsTheDefault) {
    // Out-of-range border widths keep the default. The 1500-twip line, 100 pixels long, gets
    // QRect(-1, -1, 103, 3): a border of 1 on each side plus one pixel. The largest accepted
    // width, 8192, gives 100 + 2 * 8192 + 1 the same way.
    for (const char* width : {"2147483647", "-5", "8193"}) {
        Line line;
        line.applyStored({{QStringLiteral("x1"), 0},
                          {QStringLiteral("y1"), 0},
                          {QStringLiteral("x2"), 1500},
                          {QStringLiteral("y2"), 0},
                          {QStringLiteral("borderwidth"), QString::fromLatin1(width)}});
        EXPECT_EQ(line.geometry(), QRect(-1, -1, 103, 3)) << width;
    }
    Line line;
    line.applyStored({{QStringLiteral("x2"), 1500}, {QStringLiteral("borderwidth"), 8192}});
    EXPECT_EQ(line.width(), 100 + 2 * 8192 + 1);
}

// Bounds of 32 bits overflowed the bar's range.
TEST(ScrollBar, StoredValuesOutside16BitsKeepTheirDefaults) {
    // Bounds outside 16 bits keep the defaults 0 and 32767, while the value 5, given as text, is
    // taken. Then the reversed range 9999 to -1900 is taken, but the value 40000 does not stand,
    // and the bar ends on 9999. The slider's own maximum is the span, 9999 - (-1900) = 11899.
    VScrollBar bar;
    bar.applyStored({{QStringLiteral("min"), -2147483648LL},
                     {QStringLiteral("max"), 2147483647LL},
                     {QStringLiteral("value"), QStringLiteral("5")}});
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 32767);
    EXPECT_EQ(bar.Value(), 5);
    bar.applyStored({{QStringLiteral("min"), 9999},
                     {QStringLiteral("max"), -1900},
                     {QStringLiteral("value"), 40000}});
    EXPECT_EQ(bar.Min(), 9999);
    EXPECT_EQ(bar.Max(), -1900);
    EXPECT_EQ(bar.Value(), 9999);
    EXPECT_EQ(bar.maximum(), 11899);
}

// A shape shows its figure as it stands after each change of colour or size, with what lies
// beneath showing around it.
TEST(Shape, FigureFollowsItsColoursAndSize) {
    // The host's blue shows wherever the figure does not cover, such as the corner (2, 2) of the
    // 60 by 40 box. Colours are &H hex with red in the low byte. Once the box grows to 100 by 80,
    // the border moves out, and (30, 1), which was on the border, shows the host again.
    QWidget host;
    host.setAutoFillBackground(true);
    host.setPalette(QPalette(QColor(0, 0, 255)));
    host.resize(100, 80);
    Shape disc(&host);
    disc.applyStored({{QStringLiteral("shape"), 3},
                      {QStringLiteral("fillstyle"), 0},
                      {QStringLiteral("fillcolor"), QStringLiteral("&H0000FF")},
                      {QStringLiteral("bordercolor"), QStringLiteral("&H000000")},
                      {QStringLiteral("borderwidth"), 3}});
    disc.setGeometry(0, 0, 60, 40);
    host.show();
    const auto at = [&](int x, int y) { return host.grab().toImage().pixelColor(x, y); };
    EXPECT_EQ(at(30, 20), QColor(255, 0, 0));
    EXPECT_EQ(at(2, 2), QColor(0, 0, 255));
    EXPECT_EQ(at(30, 1), QColor(0, 0, 0));
    disc.setFillColor(0x00FF00);
    EXPECT_EQ(at(30, 20), QColor(0, 255, 0));
    disc.setBorderColor(0xFFFFFF);
    EXPECT_EQ(at(30, 1), QColor(255, 255, 255));
    disc.setGeometry(0, 0, 100, 80);
    EXPECT_EQ(at(50, 40), QColor(0, 255, 0));
    EXPECT_EQ(at(50, 1), QColor(255, 255, 255));
    EXPECT_EQ(at(30, 1), QColor(0, 0, 255));
}

// Points show as their coordinates in failures.
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

// `keptInside` returns the new top-left. Past the right edge, a 440-wide window goes to 1366 - 440
// = 926. Past the bottom, a 412-high one goes to 28 + 740 - 412 = 356, and past both, a 252 by 268
// one goes to (1114, 500). A window larger than the area goes to the area's top or left edge.
TEST(Placement, AWindowMovesTheLeastThatKeepsItInsideTheArea) {
    // A 1366 x 768 screen with a 28-pixel panel at the top, and a second screen to its right.
    const QRect ecran(0, 28, 1366, 740);
    const QRect second(1366, 0, 1920, 1050);
    const struct {
        const char* nom;
        QRect fenetre, aire;
        QPoint attendu;
    } cas[] = {
        {"inside stays", QRect(100, 200, 362, 412), ecran, QPoint(100, 200)},
        {"touching every edge stays", QRect(0, 28, 1366, 740), ecran, QPoint(0, 28)},
        {"above the top", QRect(100, -28, 362, 412), ecran, QPoint(100, 28)},
        {"under the panel", QRect(100, 10, 362, 412), ecran, QPoint(100, 28)},
        {"left of the screen", QRect(-52, 300, 440, 299), ecran, QPoint(0, 300)},
        {"past the right edge", QRect(1200, 300, 440, 299), ecran, QPoint(926, 300)},
        {"past the bottom", QRect(100, 600, 362, 412), ecran, QPoint(100, 356)},
        {"past two edges", QRect(1300, 700, 252, 268), ecran, QPoint(1114, 500)},
        {"taller, above", QRect(100, -100, 336, 900), ecran, QPoint(100, 28)},
        {"taller, below", QRect(100, 100, 336, 900), ecran, QPoint(100, 28)},
        {"wider, right", QRect(50, 100, 1500, 200), ecran, QPoint(0, 100)},
        {"on another screen", QRect(1300, -20, 200, 100), second, QPoint(1366, 0)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(forms::keptInside(c.fenetre, c.aire), c.attendu);
    }
}

// With a scale, the check is made in device pixels, so a window inside the logical area is still
// moved back one pixel when its rounded device edge would cross the screen's.
TEST(Placement, AtAFractionalScaleAWindowStaysInsideToTheLastDevicePixel) {
    // Areas as Qt gives them, each rounded from the screen's device pixels: 1366 x 768 at 1.5 is
    // 911 x 512; a 48-pixel panel at the bottom leaves 1366 x 720, 911 x 480; one at the left
    // leaves 1318 from 48, 879 from 32; 1366 x 768 at 1.25 is 1093 x 614; a second screen of
    // 1920 x 1080 at 2 to the right of the first, 960 x 540 from 1366.
    const struct {
        const char* nom;
        QRect fenetre, aire;
        qreal echelle;
        QPoint origine, attendu;
    } cas[] = {
        {"right edge at 1.5: 707 + 660 would end at 1367", QRect(471, 28, 440, 299),
         QRect(0, 0, 911, 512), 1.5, QPoint(0, 0), QPoint(470, 28)},
        {"over a bottom panel at 1.5: 272 + 449 would end at 721", QRect(100, 181, 440, 299),
         QRect(0, 0, 911, 480), 1.5, QPoint(0, 0), QPoint(100, 180)},
        {"right edge at 1.25: 1239 + 128 would end at 1367", QRect(991, 100, 102, 80),
         QRect(0, 0, 1093, 614), 1.25, QPoint(0, 0), QPoint(990, 100)},
        {"inside at 1.25 stays", QRect(990, 100, 102, 80), QRect(0, 0, 1093, 614), 1.25,
         QPoint(0, 0), QPoint(990, 100)},
        {"beside a left panel at 1.5, from device pixel 48", QRect(0, 100, 200, 100),
         QRect(32, 0, 879, 512), 1.5, QPoint(0, 0), QPoint(32, 100)},
        {"wider than the area at 1.5: its left edge at the area's", QRect(50, 100, 1000, 100),
         QRect(32, 0, 879, 512), 1.5, QPoint(0, 0), QPoint(32, 100)},
        {"past two edges of a second screen at 2", QRect(2200, 400, 200, 200),
         QRect(1366, 0, 960, 540), 2, QPoint(1366, 0), QPoint(2125, 339)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(forms::keptInside(c.fenetre, c.aire, c.echelle, c.origine), c.attendu);
    }
}

// The pressable label and the button show the dotted focus frame for a focus that came from the
// keyboard, and for no other; it goes with the focus.
TEST(PressKeys, FocusFrameShowsForAKeyboardFocusOnly) {
    // The window takes the focus back between reads, so each `setFocus` on the control is a fresh
    // focus-in with its reason. The image grabbed without focus is the reference: mouse focus
    // matches it, Tab and Backtab focus differ from it, and losing the focus matches it again.
    QWidget fenetre;
    fenetre.resize(240, 80);
    fenetre.setFocusPolicy(Qt::StrongFocus);
    forms::Label etiquette(&fenetre);
    etiquette.setGeometry(10, 10, 100, 40);
    etiquette.setPressable(true);
    button::VykBttn bouton(&fenetre);
    bouton.setGeometry(120, 10, 100, 40);
    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    for (QWidget* w : std::initializer_list<QWidget*>{&etiquette, &bouton}) {
        SCOPED_TRACE(w->metaObject()->className());
        fenetre.setFocus();
        const QImage sans = w->grab().toImage();
        w->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(w->hasFocus());
        EXPECT_EQ(w->grab().toImage(), sans);
        for (Qt::FocusReason clavier : {Qt::TabFocusReason, Qt::BacktabFocusReason}) {
            fenetre.setFocus();
            w->setFocus(clavier);
            EXPECT_NE(w->grab().toImage(), sans);
        }
        fenetre.setFocus();
        EXPECT_EQ(w->grab().toImage(), sans);
    }
}
