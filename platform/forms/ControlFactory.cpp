#include "ControlFactory.h"

#include "../button/VykBttn.h"
#include "../com/ControlHost.h"
#include "Controls.h"
#include "Form.h"

#include <QHash>

namespace forms {

namespace {

template <class T> QWidget* make(const ControlSpec& spec, QWidget* parent) {
    auto* c = new T(parent);
    c->setGeometry(px(spec.left), px(spec.top), px(spec.width), px(spec.height));
    c->applyStored(spec.props);
    return c;
}

QHash<QString, ControlCreator>& creators() {
    static QHash<QString, ControlCreator> map = [] {
        QHash<QString, ControlCreator> m;
        m.insert(QStringLiteral("vb.label"), make<Label>);
        m.insert(QStringLiteral("vb.combobox"), make<ComboList>);
        m.insert(QStringLiteral("vb.timer"), make<Timer>);
        m.insert(QStringLiteral("vb.shape"), make<Shape>);
        m.insert(QStringLiteral("vb.line"), [](const ControlSpec& spec, QWidget* parent) {
            auto* l = new Line(parent);
            l->applyStored(spec.props);
            return static_cast<QWidget*>(l);
        });
        m.insert(QStringLiteral("vb.picturebox"), make<PictureBox>);
        m.insert(QStringLiteral("vb.textbox"), make<TextBox>);
        m.insert(QStringLiteral("vb.checkbox"), make<CheckBox>);
        m.insert(QStringLiteral("vb.optionbutton"), make<OptionButton>);
        m.insert(QStringLiteral("vb.hscrollbar"), make<HScrollBar>);
        m.insert(QStringLiteral("vb.vscrollbar"), make<VScrollBar>);
        m.insert(QStringLiteral("vykbutton6.vykbttn"),
                 [](const ControlSpec& spec, QWidget* parent) -> QWidget* {
                     auto* b = new button::VykBttn(parent);
                     b->setGeometry(px(spec.left), px(spec.top), px(spec.width), px(spec.height));
                     b->setIndex(spec.index);
                     b->applyStored(spec.props);
                     return b;
                 });
        return m;
    }();
    return map;
}

} // namespace

void registerControlClass(const QString& className, ControlCreator creator) {
    creators().insert(className.toLower(), std::move(creator));
}

QWidget* createControl(const ControlSpec& spec, QWidget* parent) {
    QWidget* w = nullptr;
    const auto it = creators().constFind(spec.className.toLower());
    if (it != creators().constEnd()) {
        w = (*it)(spec, parent);
    } else {
        auto* hosted = com::HostedControl::create(spec.className, spec.name, parent, spec.props);
        hosted->setGeometry(px(spec.left), px(spec.top), px(spec.width), px(spec.height));
        w = hosted;
    }
    w->setObjectName(spec.name);
    if (spec.index >= 0) {
        w->setProperty("index", spec.index);
    }
    const QVariant visible = spec.props.value(QStringLiteral("visible"));
    if (visible.isValid()) {
        const QString v = visible.toString().toLower();
        w->setVisible(!(v == QLatin1String("false") || v == QLatin1String("0")));
    }
    const QVariant enabled = spec.props.value(QStringLiteral("enabled"));
    if (enabled.isValid()) {
        const QString v = enabled.toString().toLower();
        w->setEnabled(!(v == QLatin1String("false") || v == QLatin1String("0")));
    }
    const QVariant tip = spec.props.value(QStringLiteral("tooltiptext"));
    if (tip.isValid()) {
        w->setToolTip(tip.toString());
    }
    // The name assistive technologies give a control whose caption doesn't say what it does; a
    // hosted control's own window is what they see of it.
    const QVariant accessibleName = spec.props.value(QStringLiteral("accessiblename"));
    if (accessibleName.isValid()) {
        QWidget* seen = containerWidget(w);
        (seen ? seen : w)->setAccessibleName(accessibleName.toString());
    }
    return w;
}

QWidget* containerWidget(QWidget* control) {
    if (auto* hosted = qobject_cast<com::HostedControl*>(control)) {
        return hosted->container();
    }
    return control;
}

} // namespace forms
