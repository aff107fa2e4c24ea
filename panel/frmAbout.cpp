#include "frmAbout.h"

#include "PanelTypes.h"
#include "platform/forms/Twips.h"

#include <platform/forms/StoredValue.h>

#include <QBitmap>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <atomic>

namespace vykpanel {

namespace {

using forms::px;

std::atomic<int> g_liveAbout{0};

QColor oleColor(OLE_COLOR c) {
    return platform::translateColor(c);
}

void setTextColor(QLabel* label, const QColor& c) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, c);
    label->setPalette(pal);
}

// A pointing hand, 32 x 32, hot spot at (11, 4).
QCursor handCursor() {
    // Drawn into a transparent image: the hot spot (11, 4) sits at the top of the narrow upper
    // rectangle, which spans x 9 to 13 from y 3.
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(9, 3, 5, 14), 2, 2);
    p.drawRoundedRect(QRect(9, 12, 15, 13), 3, 3);
    p.end();
    return QCursor(QPixmap::fromImage(img), 11, 4);
}

} // namespace

int frmAbout::liveCount() {
    return g_liveAbout;
}

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    ++g_liveAbout;
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(px(5145), px(1395));
    // The dialog's own window text takes this colour, and so does the information label below.
    const QColor darkRed = oleColor(0x000080);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, darkRed);
    setPalette(pal);

    m_lblControlInfo = new QLabel(this);
    m_lblControlInfo->setObjectName(QStringLiteral("lblControlInfo"));
    QFont info = forms::namedFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    m_lblControlInfo->setFont(info);
    setTextColor(m_lblControlInfo, darkRed);
    m_lblControlInfo->setGeometry(px(165), px(150), px(135), px(195));

    m_lblLegal = new QLabel(this);
    m_lblLegal->setObjectName(QStringLiteral("lblLegalCopyright"));
    setTextColor(m_lblLegal, Qt::black);
    m_lblLegal->setGeometry(px(165), px(525), px(105), px(195));

    m_lblEmail = new QLabel(this);
    m_lblEmail->setObjectName(QStringLiteral("lblEmail"));
    m_lblEmail->setProperty("index", 0);
    QFont mail = forms::namedFont(QStringLiteral("MS Sans Serif"), 8.25);
    mail.setUnderline(true);
    m_lblEmail->setFont(mail);
    setTextColor(m_lblEmail, oleColor(0x8000000D));
    m_lblEmail->setGeometry(px(165), px(870), px(105), px(195));
    m_lblEmail->setCursor(handCursor());
    // The dialog watches this label's mouse releases in eventFilter.
    m_lblEmail->installEventFilter(this);

    m_cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setGeometry(px(3765), px(495), px(1260), px(330));
    connect(m_cmdOk, &QPushButton::clicked, this, &QDialog::accept);

    Form_Load();
}

frmAbout::~frmAbout() {
    --g_liveAbout;
}

void frmAbout::Form_Load() {
    setWindowTitle(QStringLiteral("À propos de ") + version::kInternalName);
    m_lblControlInfo->setText(QStringLiteral("%1.ocx  V%2.%3.%4")
                                  .arg(version::kInternalName)
                                  .arg(version::kMajor)
                                  .arg(version::kMinor)
                                  .arg(version::kRevision));
    // Each label is fitted to its text after it is set, so the widths given in setGeometry only
    // fix where the labels start.
    m_lblControlInfo->adjustSize();
    m_lblLegal->setText(version::kLegalCopyright);
    m_lblLegal->adjustSize();
    m_lblEmail->setText(version::kMailAddress);
    m_lblEmail->adjustSize();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lblEmail && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        // The release must fall inside the label, so pressing on it and dragging away opens
        // nothing.
        if (me->button() == Qt::LeftButton &&
            m_lblEmail->rect().contains(me->position().toPoint())) {
            // A failure (no mail program) is ignored.
            QDesktopServices::openUrl(QUrl(QStringLiteral("MailTo:") + m_lblEmail->text()));
        }
    }
    // The base result is returned, so the label still handles the event itself.
    return QDialog::eventFilter(watched, event);
}

void showAboutBox(QWidget* parent) {
    // The dialog is parented to the top-level window of the given widget, exec blocks until it
    // closes, and the box is deleted straight afterwards.
    auto* box = new frmAbout(parent ? parent->window() : nullptr);
    box->setModal(true);
    box->exec();
    delete box;
}

} // namespace vykpanel
