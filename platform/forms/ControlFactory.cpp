/*
 * Builds a form's controls from stored specs. A class name found in the built-in table gets its
 * widget from make<T>; any other name is created through com::HostedControl. Both kinds are then
 * named and indexed, and take the stored keys visible, enabled, tooltiptext and accessiblename.
 */
#include "ControlFactory.h"

#include "../button/VykBttn.h"
#include "../com/ControlHost.h"
#include "Controls.h"
#include "Form.h"

#include <QHash>
#include <type_traits>

namespace forms {

namespace {

// The spec's box is in twips and px turns it into pixels. A button also takes its index before its
// stored keys are applied. A Line gets no box here because its applyStored calls setPoints, which
// sets its geometry.
template <class T> QWidget* make(const ControlSpec& spec, QWidget* parent) {
    auto* c = new T(parent);
    // A line is placed by its end points, which its stored keys give.
    if constexpr (!std::is_same_v<T, Line>) {
        c->setGeometry(px(spec.left), px(spec.top), px(spec.width), px(spec.height));
    }
    if constexpr (std::is_same_v<T, button::VykBttn>) {
        c->setIndex(spec.index);
    }
    c->applyStored(spec.props);
    return c;
}

using ControlCreator = QWidget* (*)(const ControlSpec& spec, QWidget* parent);

// The table is built on first use from ControlClasses.def, one entry per TAVELO_CONTROL_CLASS, and
// is shared by every later call.
const QHash<QString, ControlCreator>& creators() {
    static const QHash<QString, ControlCreator> map = {
#define TAVELO_CONTROL_CLASS(name, cls, header) {QStringLiteral(name), make<cls>},
#include "ControlClasses.def"
#undef TAVELO_CONTROL_CLASS
    };
    return map;
}

} // namespace

QWidget* createControl(const ControlSpec& spec, QWidget* parent) {
    QWidget* w = nullptr;
    // The lookup uses the lower-cased class name, so only lower-case names in the table can match.
    const auto it = creators().constFind(spec.className.toLower());
    if (it != creators().constEnd()) {
        w = (*it)(spec, parent);
    } else {
        // Throws com::Error when the class can't be created; the exception leaves createControl
        // with no widget made.
        auto* hosted = com::HostedControl::create(spec.className, spec.name, parent, spec.props);
        hosted->setGeometry(px(spec.left), px(spec.top), px(spec.width), px(spec.height));
        w = hosted;
    }
    w->setObjectName(spec.name);
    // An index below zero means the control isn't part of an array, and no "index" property is
    // set.
    if (spec.index >= 0) {
        w->setProperty("index", spec.index);
    }
    const QVariant visible = spec.props.value(QStringLiteral("visible"));
    if (visible.isValid()) {
        const QString v = visible.toString().toLower();
        // Only "false" or "0", in any case, hides the control; any other value, such as "True" or
        // "-1", shows it.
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
        // A hosted control's container takes the name, and the control itself takes it when that
        // container is null.
        QWidget* seen = containerWidget(w);
        (seen ? seen : w)->setAccessibleName(accessibleName.toString());
    }
    return w;
}

// A hosted control puts children in its container; any other control is its own container.
QWidget* containerWidget(QWidget* control) {
    if (auto* hosted = qobject_cast<com::HostedControl*>(control)) {
        return hosted->container();
    }
    return control;
}

} // namespace forms
