/*
 * Builds the "General" property page of a panel control from labels, text fields, lists and check
 * boxes placed in twips, and moves property values between it and the controls the host has
 * selected. SelectionChanged keeps a reference to each selected dispatch object and fills the page
 * from the first by reading properties by name. Any edit in a field, list or box marks the page
 * changed and emits changedChanged once per change of state. ApplyChanges writes the boxes and
 * lists to every selected control, but the three text fields only to the first. References are
 * released on the next selection and when the page is destroyed.
 */
#include "GeneralPage.h"

#include "PanelTypes.h"
#include "platform/forms/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vykpanel {

namespace {

using forms::px;

// Each value is in twips and goes through px on its own, so the page keeps its layout at any
// screen resolution.
QRect twipsRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

// A name the object doesn't know gives an invalid QVariant, which reads as false, as an empty
// string, or (through selectValue) as no selection.
QVariant getByName(com::IDispatch* d, const QString& name) {
    com::DISPID id = 0;
    QVariant v;
    QVariantList args;
    if (com::succeeded(d->GetIDsOfNames(name, &id))) {
        d->Invoke(id, com::InvokeKind::PropertyGet, args, &v);
    }
    return v;
}

// A name the object doesn't know is skipped without any call.
void putByName(com::IDispatch* d, const QString& name, const QVariant& value) {
    com::DISPID id = 0;
    QVariantList args{value};
    if (com::succeeded(d->GetIDsOfNames(name, &id))) {
        d->Invoke(id, com::InvokeKind::PropertyPut, args, nullptr);
    }
}

// The label's text colour comes from translateColor, so it follows the platform's colour
// translation.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, platform::translateColor(0x000080));
    l->setPalette(pal);
    return l;
}

QComboBox* list(QWidget* parent, const char* name, const QStringList& items, const QRect& r) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->setGeometry(r);
    return c;
}

QLineEdit* field(QWidget* parent, const char* name, const QRect& r) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(r);
    return e;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& text, const QRect& r) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(r);
    return c;
}

// Selects the item of a value; a value outside the list selects nothing.
void selectValue(QComboBox* c, const QVariant& v) {
    // Example: 3 in a list of 8 selects item 3; 9, -1 or a value that isn't a number gives index
    // -1.
    bool ok = false;
    const int n = v.toInt(&ok);
    c->setCurrentIndex(ok && n >= 0 && n < c->count() ? n : -1);
}

} // namespace

// Widgets are children of the page, so Qt deletes them with it; the members are only borrowed
// pointers.
General::General(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("General"));
    setWindowTitle(QStringLiteral("General"));
    // The page keeps a fixed size, given in twips like every widget below.
    setFixedSize(px(5925), px(3495));

    auto* lblCaption =
        label(this, "lblCaption", QStringLiteral("&Caption:"), twipsRect(90, 120, 2700, 240));
    txtCaption = field(this, "txtCaption", twipsRect(90, 370, 2700, 330));
    // The '&' in a label's text is its mnemonic; the buddy is the widget that gets focus when it
    // is used.
    lblCaption->setBuddy(txtCaption);
    auto* label2 =
        label(this, "Label2", QStringLiteral("Caption&Align:"), twipsRect(90, 795, 2100, 225));
    cmbCaptionAlign =
        list(this, "cmbCaptionAlign",
             {QStringLiteral("0 - CaptionLeftTop"), QStringLiteral("1 - CaptionCenterTop"),
              QStringLiteral("2 - CaptionRightTop"), QStringLiteral("3 - CaptionLeftMiddle"),
              QStringLiteral("4 - CaptionCenterMiddle"), QStringLiteral("5 - CaptionRightMiddle"),
              QStringLiteral("6 - CaptionLeftBottom"), QStringLiteral("7 - CaptionCenterBottom"),
              QStringLiteral("8 - CaptionRightBottom")},
             twipsRect(90, 1050, 2700, 315));
    label2->setBuddy(cmbCaptionAlign);
    auto* label3 = label(this, "Label3", QStringLiteral("Caption&Sens (True Type Font):"),
                         twipsRect(90, 1455, 2715, 195));
    cmbCaptionSens =
        list(this, "cmbCaptionSens",
             {QStringLiteral("0 - CaptionHorizontal"), QStringLiteral("1 - CaptionVertical")},
             twipsRect(90, 1710, 2700, 315));
    label3->setBuddy(cmbCaptionSens);
    auto* lblToolTip =
        label(this, "lblToolTip", QStringLiteral("&ToolTipText:"), twipsRect(90, 2130, 1740, 210));
    txtToolTipText = field(this, "txtToolTipText", twipsRect(90, 2415, 2700, 330));
    lblToolTip->setBuddy(txtToolTipText);
    auto* lblURLPicture = label(this, "lblURLPicture", QStringLiteral("&URLPicture:"),
                                twipsRect(90, 2805, 2700, 240));
    txtURLPicture = field(this, "txtURLPicture", twipsRect(90, 3060, 2700, 330));
    lblURLPicture->setBuddy(txtURLPicture);
    auto* label1 =
        label(this, "Label1", QStringLiteral("&BorderStyle:"), twipsRect(3030, 135, 2250, 225));
    cmbBorderStyle = list(this, "cmbBorderStyle",
                          {QStringLiteral("0 - Raised"), QStringLiteral("1 - Sunken"),
                           QStringLiteral("2 - Etched"), QStringLiteral("3 - bump"),
                           QStringLiteral("4 - SoftRaised"), QStringLiteral("5 - SoftSunken"),
                           QStringLiteral("6 - Single"), QStringLiteral("7 - Flat")},
                          twipsRect(3030, 390, 2745, 315));
    label1->setBuddy(cmbBorderStyle);
    chkGradientBackColor = check(this, "chkGradientBackColor", QStringLiteral("&GradientBackColor"),
                                 twipsRect(3030, 1065, 2700, 285));
    auto* label4 =
        label(this, "Label4", QStringLiteral("G&radientSens:"), twipsRect(3030, 1455, 2445, 255));
    cmbGradientSens = list(this, "cmbGradientSens",
                           {QStringLiteral("0 - Horizontal"), QStringLiteral("1 - Vertical")},
                           twipsRect(3030, 1710, 2745, 315));
    label4->setBuddy(cmbGradientSens);
    chkEnabled =
        check(this, "chkEnabled", QStringLiteral("&Enabled"), twipsRect(3030, 2745, 2700, 285));
    chkUseMaskColor = check(this, "chkUseMaskColor", QStringLiteral("U&seMaskColor"),
                            twipsRect(3030, 3135, 2700, 285));

    // Every signal below goes to this single lambda, so a change by the user or by code marks the
    // page changed.
    const auto mark = [this] { setChanged(true); };
    for (QLineEdit* e : {txtCaption, txtToolTipText, txtURLPicture}) {
        connect(e, &QLineEdit::textChanged, this, mark);
    }
    for (QCheckBox* c : {chkGradientBackColor, chkEnabled, chkUseMaskColor}) {
        connect(c, &QCheckBox::stateChanged, this, mark);
    }
    for (QComboBox* c : {cmbCaptionAlign, cmbCaptionSens, cmbBorderStyle, cmbGradientSens}) {
        connect(c, &QComboBox::currentIndexChanged, this, mark);
    }
}

// Releases the references taken in SelectionChanged.
General::~General() {
    clearSelection();
}

// Each pointer here got exactly one AddRef when it was stored, so one Release per entry balances
// it.
void General::clearSelection() {
    for (com::IDispatch* d : m_selected) {
        d->Release();
    }
    m_selected.clear();
}

// Emits only when the state really changes, so repeated edits give a single signal.
void General::setChanged(bool changed) {
    if (m_changed != changed) {
        m_changed = changed;
        emit changedChanged(changed);
    }
}

// Old references go first, so the page never holds controls from two selections at once.
void General::SelectionChanged(const QList<com::IDispatch*>& selectedControls) {
    clearSelection();
    for (com::IDispatch* d : selectedControls) {
        // Null entries are dropped; only the kept pointers are referenced and later written to.
        if (d) {
            d->AddRef();
            m_selected.append(d);
        }
    }
    // With an empty selection the widgets keep whatever they showed before.
    if (!m_selected.isEmpty()) {
        com::IDispatch* first = m_selected.first();
        const auto checked = [](const QVariant& v) {
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        };
        chkUseMaskColor->setCheckState(checked(getByName(first, QStringLiteral("UseMaskColor"))));
        txtURLPicture->setText(getByName(first, QStringLiteral("URLPicture")).toString());
        txtToolTipText->setText(getByName(first, QStringLiteral("ToolTipText")).toString());
        chkGradientBackColor->setCheckState(
            checked(getByName(first, QStringLiteral("GradientBackColor"))));
        chkEnabled->setCheckState(checked(getByName(first, QStringLiteral("Enabled"))));
        txtCaption->setText(getByName(first, QStringLiteral("Caption")).toString());
        selectValue(cmbBorderStyle, getByName(first, QStringLiteral("BorderStyle")));
        selectValue(cmbCaptionAlign, getByName(first, QStringLiteral("CaptionAlign")));
        selectValue(cmbCaptionSens, getByName(first, QStringLiteral("CaptionSens")));
        selectValue(cmbGradientSens, getByName(first, QStringLiteral("GradientSens")));
    }
    // Must come last: filling the widgets above fires their change signals, which set the page as
    // changed.
    setChanged(false);
}

void General::ApplyChanges() {
    // A list that shows nothing (a value outside it) leaves that value alone.
    const auto applyList = [](com::IDispatch* d, const QString& name, const QComboBox* c) {
        // Index -1 means the control's value was outside the list, so the property isn't written.
        if (c->currentIndex() >= 0) {
            putByName(d, name, c->currentIndex());
        }
    };
    // The boxes are always written as true or false; a box is true only when fully checked.
    for (com::IDispatch* d : m_selected) {
        putByName(d, QStringLiteral("UseMaskColor"), chkUseMaskColor->checkState() == Qt::Checked);
        putByName(d, QStringLiteral("GradientBackColor"),
                  chkGradientBackColor->checkState() == Qt::Checked);
        putByName(d, QStringLiteral("Enabled"), chkEnabled->checkState() == Qt::Checked);
        applyList(d, QStringLiteral("BorderStyle"), cmbBorderStyle);
        applyList(d, QStringLiteral("CaptionAlign"), cmbCaptionAlign);
        applyList(d, QStringLiteral("CaptionSens"), cmbCaptionSens);
        applyList(d, QStringLiteral("GradientSens"), cmbGradientSens);
    }
    // The text properties are written only to the first control, the one the page was filled from.
    if (!m_selected.isEmpty()) {
        com::IDispatch* first = m_selected.first();
        putByName(first, QStringLiteral("URLPicture"), txtURLPicture->text());
        putByName(first, QStringLiteral("ToolTipText"), txtToolTipText->text());
        putByName(first, QStringLiteral("Caption"), txtCaption->text());
    }
}

} // namespace vykpanel
