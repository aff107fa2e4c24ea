#include "Accessible.h"

#include <QWidget>

namespace platform {

namespace {
constexpr char kDecoration[] = "tavelo_decoration";
} // namespace

void setDecoration(QWidget* w) {
    w->setProperty(kDecoration, true);
}

bool isDecoration(const QWidget* w) {
    return w->property(kDecoration).toBool();
}

void announceNameChange(QObject* o) {
    QAccessibleEvent named(o, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

void setAccessibleName(QWidget* w, const QString& name) {
    if (w->accessibleName() != name) {
        w->setAccessibleName(name); // tells them
    }
}

WidgetAccessible::WidgetAccessible(QWidget* w, QAccessible::Role role)
    : QAccessibleWidget(w, role) {}

QWidgetList WidgetAccessible::shownChildren() const {
    QWidgetList shown;
    for (QObject* o : widget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            !isDecoration(w)) {
            shown.append(w);
        }
    }
    return shown;
}

int WidgetAccessible::childCount() const {
    return static_cast<int>(shownChildren().size());
}

QAccessibleInterface* WidgetAccessible::child(int index) const {
    const QWidgetList shown = shownChildren();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index])
                                              : nullptr;
}

int WidgetAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) {
        return -1;
    }
    auto* w = qobject_cast<QWidget*>(child->object());
    return w ? static_cast<int>(shownChildren().indexOf(w)) : -1;
}

} // namespace platform
