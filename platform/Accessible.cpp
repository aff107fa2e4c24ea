/*
 * Keeps three marks as dynamic properties on widgets: decoration, the on/off state given to
 * assistive technologies, and whether a widget was last announced as out of sight. shownPart works
 * out the visible region from widget rectangles and their stacking. announceSightChanges compares
 * that region with the out-of-sight mark, so that only changes are announced. WidgetAccessible
 * uses the region for its invisible state and reports a child list without decoration and Qt's
 * internal widgets.
 */
#include "Accessible.h"

#include <QRegion>
#include <QWidget>

namespace platform {

namespace {
constexpr char kDecoration[] = "tavelo_decoration";
constexpr char kChecked[] = "tavelo_checked";
constexpr char kOutOfSight[] = "tavelo_out_of_sight";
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

void setAccessibleChecked(QWidget* w, bool checked) {
    const QVariant before = w->property(kChecked);
    w->setProperty(kChecked, checked);
    // A widget without the mark becomes checkable with this call, so the first call always
    // announces and also reports checkable as changed; later calls announce only a flip.
    if (!before.isValid() || before.toBool() != checked) {
        QAccessible::State changed;
        changed.checked = true;
        changed.checkable = !before.isValid();
        QAccessibleStateChangeEvent told(w, changed);
        QAccessible::updateAccessibility(&told);
    }
}

std::optional<bool> accessibleChecked(const QWidget* w) {
    const QVariant checked = w->property(kChecked);
    return checked.isValid() ? std::optional<bool>(checked.toBool()) : std::nullopt;
}

QRegion shownPart(const QWidget* w) {
    const QWidget* window = w->window();
    const auto area = [window](const QWidget* c) {
        return QRect(c->mapTo(window, QPoint()), c->size());
    };
    // The widget is clipped to the window first, so the loop never intersects with the window
    // again; a widget that is its own window gets back the window's whole rectangle.
    QRegion shown = QRegion(area(w)) & QRect(QPoint(), window->size());
    // Each level up intersects with the container and removes what c's later siblings cover; the
    // walk stops as soon as nothing is left.
    for (const QWidget* c = w; c != window && !shown.isEmpty(); c = c->parentWidget()) {
        const QWidget* container = c->parentWidget();
        if (container != window) {
            shown &= area(container);
        }
        const QObjectList& stack = container->children(); // the lowest first
        for (qsizetype i = stack.indexOf(c) + 1; i < stack.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(stack[i]);
            if (above && !above->isHidden() && !above->isWindow() &&
                !above->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                !above->testAttribute(Qt::WA_TranslucentBackground)) {
                shown -= area(above);
            }
        }
    }
    return shown;
}

void announceSightChanges(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Widgets of a child window are left to that window's own call, and decoration and Qt's
        // internal widgets are never announced.
        if (w->window() != window || isDecoration(w) ||
            w->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        if (!w->isVisible()) {
            // Shown again, it tells it itself, as in sight.
            w->setProperty(kOutOfSight, false);
            continue;
        }
        const bool seen = !shownPart(w).isEmpty();
        // The mark is true once a widget has been announced out of sight, so a mark equal to !seen
        // means nothing changed: a false mark with seen true is skipped, while a false mark with
        // seen false sends ObjectHide.
        if (w->property(kOutOfSight).toBool() != seen) {
            continue;
        }
        w->setProperty(kOutOfSight, !seen);
        QAccessibleEvent told(w, seen ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&told);
    }
}

WidgetAccessible::WidgetAccessible(QWidget* w, QAccessible::Role role)
    : QAccessibleWidget(w, role) {}

QAccessible::State WidgetAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // Only the invisible flag is added; a top-level window is never tested, and a widget Qt
    // already reports as invisible is left as it is.
    if (!s.invisible && !widget()->isWindow() && shownPart(widget()).isEmpty()) {
        s.invisible = true;
    }
    return s;
}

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

// Each call rebuilds the filtered list, so indexes follow the current child order; a null
// interface, a non-widget object or a filtered child gives -1.
int WidgetAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) {
        return -1;
    }
    auto* w = qobject_cast<QWidget*>(child->object());
    return w ? static_cast<int>(shownChildren().indexOf(w)) : -1;
}

} // namespace platform
