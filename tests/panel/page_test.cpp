/*
 * Tests the General property page and the about box against live panels. Each page test builds
 * Panel objects, hands their dispatch interfaces to the page through SelectionChanged, edits the
 * page's widgets, then calls ApplyChanges and reads the panels back. The about-box test closes a
 * modal window from a timer, because ShowAboutBox returns only once the box is shut, and catches
 * its mailto link through a URL handler.
 */
#include "GeneralPage.h"
#include "PanelFixture.h"
#include "frmAbout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace paneltest;
using namespace vykpanel;

TEST(PropertyPage, FillingDoesNotMarkChangedAndListsShowTheValue) {
    Panel p({{QStringLiteral("captionalign"), QStringLiteral("8")},
             {QStringLiteral("caption"), QStringLiteral("Titre")},
             {QStringLiteral("gradientbackcolor"), QStringLiteral("True")}},
            QSize(100, 40), false);
    General page;
    page.SelectionChanged({p.dispatch()});
    EXPECT_FALSE(page.Changed());
    EXPECT_EQ(page.cmbCaptionAlign->currentText(), QStringLiteral("8 - CaptionRightBottom"));
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Titre"));
    EXPECT_EQ(page.chkGradientBackColor->checkState(), Qt::Checked);
    EXPECT_EQ(page.chkEnabled->checkState(), Qt::Checked);
    // Index 7 is stored as the value 7, so list positions equal the stored numbers, as value 8
    // filling in as "8 - CaptionRightBottom" also shows.
    page.cmbCaptionAlign->setCurrentIndex(7);
    EXPECT_TRUE(page.Changed());
    page.ApplyChanges();
    EXPECT_EQ(p.get(QStringLiteral("CaptionAlign")).toInt(), 7);
}

TEST(PropertyPage, ApplyToTwoPanelsSetsTextsOnTheFirstOnly) {
    Panel a({}, QSize(100, 40), false);
    Panel b({{QStringLiteral("caption"), QStringLiteral("B")}}, QSize(100, 40), false);
    General page;
    // With two panels selected, check boxes and lists are applied to both, while the caption text
    // goes to the first panel only and b keeps "B".
    page.SelectionChanged({a.dispatch(), b.dispatch()});
    page.chkUseMaskColor->setCheckState(Qt::Unchecked);
    page.chkGradientBackColor->setCheckState(Qt::Checked);
    page.chkEnabled->setCheckState(Qt::PartiallyChecked); // greyed counts as unchecked
    page.cmbBorderStyle->setCurrentIndex(6);
    page.cmbCaptionSens->setCurrentIndex(1);
    page.cmbGradientSens->setCurrentIndex(1);
    page.txtCaption->setText(QStringLiteral("Nouveau"));
    page.txtURLPicture->setText(QString());
    page.ApplyChanges();
    for (Panel* p : {&a, &b}) {
        EXPECT_FALSE(p->get(QStringLiteral("UseMaskColor")).toBool());
        EXPECT_TRUE(p->get(QStringLiteral("GradientBackColor")).toBool());
        EXPECT_FALSE(p->get(QStringLiteral("Enabled")).toBool());
        EXPECT_EQ(p->get(QStringLiteral("BorderStyle")).toInt(), 6);
        EXPECT_EQ(p->get(QStringLiteral("CaptionSens")).toInt(), 1);
        EXPECT_EQ(p->get(QStringLiteral("GradientSens")).toInt(), 1);
    }
    EXPECT_EQ(a.get(QStringLiteral("Caption")).toString(), QStringLiteral("Nouveau"));
    EXPECT_EQ(b.get(QStringLiteral("Caption")).toString(), QStringLiteral("B"));
}

namespace {
// Collects every URL that QDesktopServices routes to it; the handler is invoked by the slot name
// given to setUrlHandler, so open must stay a slot taking a const QUrl reference.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};
} // namespace

TEST(AboutBox, EachCallShowsAFreshModalWindow) {
    Panel p({}, QSize(100, 40), false);
    QList<frmAbout*> seen;
    QStringList titles, infos;
    MailCatcher mail;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &mail, "open");
    // Runs from the timer inside ShowAboutBox's modal loop: it records the active box, releases
    // the left button over the e-mail label to fire the mailto link, then clicks OK so the call
    // can return.
    const auto closeIt = [&] {
        auto* box = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        seen << box;
        titles << box->windowTitle();
        infos << box->lblControlInfo()->text();
        QLabel* email = box->lblEmail();
        const QPointF at(2, 2);
        QMouseEvent up(QEvent::MouseButtonRelease, at, email->mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(email, &up);
        box->cmdOk()->click();
    };
    // A liveCount of 0 after each round shows each call destroys its box on closing, and two
    // recorded boxes and two URLs show each call opened one.
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(50, closeIt);
        p.call(QStringLiteral("ShowAboutBox"));
        EXPECT_EQ(frmAbout::liveCount(), 0);
    }
    // Removed before the catcher goes out of scope, so no later mailto link reaches a destroyed
    // object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(titles[0], QStringLiteral("À propos de VykPanel6"));
    EXPECT_EQ(infos[0], QStringLiteral("VykPanel6.ocx  V1.0.0"));
    ASSERT_EQ(mail.urls.size(), 2);
    EXPECT_EQ(mail.urls[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.urls[0].path(), QStringLiteral("vyk@example.com"));
}

#include "page_test.moc"
