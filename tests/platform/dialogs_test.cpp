/*
 * Checks the platform's message boxes, colour dialog, help and program launching, and Qt's French
 * translations. Most tests put a replaceable handler in place of real windows and processes.
 * Message-box tests show a real modal box and answer it from a zero-delay timer that fires inside
 * the box's own event loop. Colour and shell tests install a handler that records each request and
 * returns a prepared reply. The handlers are global, so every test that sets one puts nullptr
 * back, in TearDown or at its end, and the next test meets the real behaviour again.
 */
#include "TestSupport.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/Translations.h"
#include "platform/VbError.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace platform;

namespace {

// Runs `inspect` on the message box once it is up, then answers it with `key`.
MsgResult answerShownBox(const std::function<MsgResult()>& show,
                         const std::function<void(QMessageBox*)>& inspect, Qt::Key key) {
    testApp();
    // A zero-delay timer fires only once an event loop runs, and the first one is the modal loop
    // inside show(), so by then the box is the active modal widget. Capturing by reference holds
    // because show() does not return until the key press has closed the box. A failed ASSERT_NE
    // here returns only from this lambda.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspect(box);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    });
    // show() blocks in the box's modal loop and returns whatever the simulated key chose.
    return show();
}

QStringList labels(QMessageBox* box) {
    QStringList out;
    for (QAbstractButton* b : box->buttons()) {
        out << b->text();
    }
    // Sorted so the comparison does not depend on the order in which the box lays out its buttons,
    // e.g. {"Non", "Oui"} for Yes/No.
    out.sort();
    return out;
}

} // namespace

// Exclamation is expected to become Qt's Warning icon, the buttons are expected in French, and
// Return takes the default button, so passing No as default makes No the answer.
TEST(MessageBoxTest, InstanceQuestionShowsFrenchButtonsWithNoAsDefault) {
    const QString text = QStringLiteral("Tavelo + est déjà en cours d'exécution.\n"
                                        "Souhaitez-vous exécuter une nouvelle instance ?");
    const MsgResult r = answerShownBox(
        [&] {
            return MsgBox(text, MsgButtons::YesNo, MsgIcon::Exclamation, "Tavelo +", MsgResult::No);
        },
        [&](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), "Tavelo +");
            EXPECT_EQ(box->text(), text);
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(labels(box), (QStringList{"Non", "Oui"}));
            ASSERT_NE(box->defaultButton(), nullptr);
            EXPECT_EQ(box->defaultButton()->text(), "Non");
        },
        Qt::Key_Return);
    EXPECT_EQ(r, MsgResult::No);
}

// Escape answers No on a Yes/No box even when Yes is the default, and OK on a box whose only
// button is OK. Return on a Yes/No box with Yes as default answers Yes.
TEST(MessageBoxTest, EscapeAnswersNoOrOk) {
    auto noInspect = [](QMessageBox*) {};
    EXPECT_EQ(
        answerShownBox(
            [] { return MsgBox("?", MsgButtons::YesNo, MsgIcon::Critical, "T", MsgResult::Yes); },
            noInspect, Qt::Key_Escape),
        MsgResult::No);
    EXPECT_EQ(answerShownBox(
                  [] { return MsgBox("!", MsgButtons::Ok, MsgIcon::Critical, "T", MsgResult::Ok); },
                  [](QMessageBox* box) { EXPECT_EQ(labels(box), QStringList{"OK"}); },
                  Qt::Key_Escape),
              MsgResult::Ok);
    EXPECT_EQ(
        answerShownBox(
            [] { return MsgBox("?", MsgButtons::YesNo, MsgIcon::Question, "T", MsgResult::Yes); },
            noInspect, Qt::Key_Return),
        MsgResult::Yes);
}

// While a handler is set, MsgBox returns the handler's answer, here Yes against a default of No,
// and the title reaches the handler unchanged. It is cleared at the end so later tests show real
// boxes.
TEST(MessageBoxTest, HandlerAnswersWithoutShowing) {
    QString seenTitle;
    setMessageBoxHandler(
        [&](const QString&, MsgButtons b, MsgIcon i, const QString& title, MsgResult d) {
            seenTitle = title;
            EXPECT_EQ(b, MsgButtons::YesNo);
            EXPECT_EQ(i, MsgIcon::Critical);
            EXPECT_EQ(d, MsgResult::No);
            return MsgResult::Yes;
        });
    EXPECT_EQ(MsgBox("x", MsgButtons::YesNo, MsgIcon::Critical, QStringLiteral("DÉSINSTALLATION"),
                     MsgResult::No),
              MsgResult::Yes);
    EXPECT_EQ(seenTitle, QStringLiteral("DÉSINSTALLATION"));
    setMessageBoxHandler(nullptr);
}

// Each call to answer() replaces the handler. The new handler appends the colour the dialog would
// open on to `opened` and replies with `reply`, where nullopt stands for Cancel.
class ColorDialogTest : public ::testing::Test {
protected:
    void TearDown() override { setColorDialogHandler(nullptr); }
    std::vector<OLE_COLOR> opened;
    void answer(std::optional<OLE_COLOR> reply) {
        setColorDialogHandler([this, reply](OLE_COLOR initial) {
            opened.push_back(initial);
            return reply;
        });
    }
};

// With CancelError set, a cancel throws kCancelled and Color keeps 0x123456. Without it, the same
// cancel returns quietly and still leaves Color alone.
TEST_F(ColorDialogTest, CancelWithCancelErrorThrowsAndKeepsColor) {
    CommonDialog dlg;
    dlg.Color = 0x123456;
    dlg.CancelError = true;
    dlg.Flags = CommonDialog::ColorRgbInit;
    answer(std::nullopt);
    try {
        dlg.ShowColor();
        FAIL() << "cancel must raise the error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), kCancelled);
    }
    EXPECT_EQ(dlg.Color, 0x123456u);

    dlg.CancelError = false;
    EXPECT_NO_THROW(dlg.ShowColor());
    EXPECT_EQ(dlg.Color, 0x123456u);
}

// Traced: first opens on 0 and gets 0x0000FF; second opens on 0x123456 and is cancelled; second
// opens on 0x123456 again through setAction and gets 0x00FF00; first then opens on its own
// 0x0000FF. That gives {0, 0x123456, 0x123456, 0x0000FF}.
TEST_F(ColorDialogTest, EachDialogOpensOnItsOwnColour) {
    CommonDialog first;
    CommonDialog second;
    second.Color = 0x123456;
    answer(0x0000FF);
    first.ShowColor();
    EXPECT_EQ(first.Color, 0x0000FFu);
    answer(std::nullopt); // a cancel keeps the dialog's colour
    EXPECT_THROW(
        [&] {
            second.CancelError = true;
            second.ShowColor();
        }(),
        VbError);
    EXPECT_EQ(second.Color, 0x123456u);
    answer(0x00FF00);
    second.setAction(CommonDialog::ActionShowColor);
    EXPECT_EQ(second.Color, 0x00FF00u);
    first.ShowColor();
    // Black for a new dialog; then each opens on what it last confirmed, whatever the other did.
    EXPECT_EQ(opened, (std::vector<OLE_COLOR>{0, 0x123456, 0x123456, 0x0000FF}));
}

// The dialog is Qt's own under every desktop theme (a platform theme's native chooser would
// bring the desktop's look and language).
TEST_F(ColorDialogTest, RealDialogIsQtsOwnAndConfirmsItsCurrentColour) {
    // The handler is cleared so the real QColorDialog appears. The timer inspects it from inside
    // its modal loop and accepts it with RGB 11/22/33, which Color must hold in red-lowest byte
    // order as 0x332211.
    testApp();
    setColorDialogHandler(nullptr);
    CommonDialog dlg;
    bool qtsOwn = false;
    QTimer::singleShot(0, [&qtsOwn] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        qtsOwn = d->testOption(QColorDialog::DontUseNativeDialog);
        d->setCurrentColor(QColor(0x11, 0x22, 0x33));
        d->accept();
    });
    dlg.ShowColor();
    EXPECT_TRUE(qtsOwn);
    EXPECT_EQ(dlg.Color, 0x332211u); // 0x00BBGGRR
}

// Every launch request is recorded and reported as a success. No process is started, so tests can
// read the program, arguments or URL that would have been used.
class ShellTest : public ::testing::Test {
protected:
    std::vector<ShellCall> calls;
    void SetUp() override {
        setShellHandler([this](const ShellCall& c) {
            calls.push_back(c);
            return true;
        });
    }
    void TearDown() override { setShellHandler(nullptr); }
};

// A context help request opens the .html file beside the .hlp file, with the context number as a
// #topic fragment (2 gives #topic2). The whole-file call opens it with no fragment. A
// Windows-style path with backslashes still ends in Tavelo.html.
TEST_F(ShellTest, HelpOpensTheHtmlFileAtTheTopic) {
    CommonDialog dlg;
    dlg.HelpFile = "/opt/tavelo/Tavelo.hlp";
    dlg.HelpCommand = CommonDialog::HelpCommandContext;
    dlg.HelpContext = 2;
    dlg.setAction(CommonDialog::ActionShowHelp);
    openWholeHelpFile("/opt/tavelo/Tavelo.hlp");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].url.toString(), "file:///opt/tavelo/Tavelo.html#topic2");
    EXPECT_EQ(calls[1].url.toString(), "file:///opt/tavelo/Tavelo.html");
    EXPECT_EQ(helpHtmlPath("C:\\Prog\\Tavelo.hlp").section(u'/', -1), "Tavelo.html");
}

// With PATH pointing at an empty folder, no viewer is found and nothing is launched, but the
// editor call still falls back to the desktop's handler for a file URL. Once the fake executables
// exist, xclipboard is chosen although copyq is also present, the clock settings open through
// kcmshell6 with kcm_clock, and the editor goes through xdg-open with the file as its only
// argument.
TEST_F(ShellTest, ViewersAreFoundOnThePath) {
    QTemporaryDir bin;
    ScopedEnv path("PATH", bin.path().toUtf8());
    EXPECT_EQ(startClipboardViewer(), Start::NotFound);
    EXPECT_FALSE(openDateTimeSettings());
    EXPECT_TRUE(calls.empty());

    const QString ini = QStringLiteral("/home/u/.config/Tavelo/Tavelo.ini");
    openInEditor(ini);
    ASSERT_EQ(calls.size(), 1u); // no xdg-open: the desktop's handler for the file
    EXPECT_EQ(calls[0].url, QUrl::fromLocalFile(ini));
    calls.clear();

    for (const char* name : {"copyq", "xclipboard", "kcmshell6", "xdg-open"}) {
        QFile f(bin.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        // Owner-execute is needed for these files to count as found on PATH.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_EQ(startClipboardViewer(), Start::Started);
    EXPECT_TRUE(openDateTimeSettings());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].program, bin.path() + "/xclipboard");
    EXPECT_TRUE(calls[0].arguments.isEmpty());
    EXPECT_EQ(calls[1].program, bin.path() + "/kcmshell6");
    EXPECT_EQ(calls[1].arguments, QStringList{"kcm_clock"});
    openInEditor(ini);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].program, bin.path() + "/xdg-open");
    EXPECT_EQ(calls[2].arguments, QStringList{ini});
}

// Qt's own dialogs and context menus speak French once its translations are installed.
TEST(TranslationsTest, QtsOwnTextsAreFrench) {
    testApp();
    ASSERT_TRUE(installQtTranslations());
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sélectionner une couleur"));
    auto* boutons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(boutons, nullptr);
    ASSERT_NE(boutons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(boutons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    EXPECT_NE(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Select All"));
}
