// What assistive technologies see of the program's widgets: decoration is left out, and Qt's
// accessibility creates the program's own interfaces for its widget classes.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <mutex>
#include <optional>

namespace platform {

// Marks a widget that only frames or adorns its window: assistive technologies don't see it.
void setDecoration(QWidget* w);
bool isDecoration(const QWidget* w);

// Tells assistive technologies that the name of o has changed.
void announceNameChange(QObject* o);
// Gives w the name assistive technologies read; they are told only when it changes.
void setAccessibleName(QWidget* w, const QString& name);

// Makes w an on/off item for assistive technologies, on when `checked`; they are told when it
// changes. accessibleChecked: whether w is such an item, and on.
void setAccessibleChecked(QWidget* w, bool checked);
std::optional<bool> accessibleChecked(const QWidget* w);

// The part of w that its window shows, in the window's coordinates: inside the window and each of
// w's containers, less what the widgets shown above w, or above one of its containers, cover
// (lines, shapes and see-through labels hide nothing). Empty for a widget out of sight.
QRegion shownPart(const QWidget* w);

// Tells assistive technologies which shown controls of `window` came into sight or went out of it
// since the last call (a control just shown counts as in sight, as Qt tells it).
void announceSightChanges(QWidget* window);

// A widget as Qt's accessibility shows it, without its decoration children, and invisible while
// out of sight.
class WidgetAccessible : public QAccessibleWidget {
public:
    explicit WidgetAccessible(QWidget* w, QAccessible::Role role = QAccessible::Client);

    QAccessible::State state() const override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    // The child widgets Qt shows (neither windows nor Qt's own parts), decoration left out.
    QWidgetList shownChildren() const;
};

// Makes Qt's accessibility create an Interface for every Widget; install() runs once per run.
template <class Widget, class Interface> struct AccessibleFactory {
    static QAccessibleInterface* create(const QString& className, QObject* object) {
        if (className == QLatin1String(Widget::staticMetaObject.className())) {
            if (auto* w = qobject_cast<Widget*>(object)) {
                return new Interface(w);
            }
        }
        return nullptr;
    }
    static void install() {
        static std::once_flag once;
        std::call_once(once, [] { QAccessible::installFactory(create); });
    }
};

} // namespace platform
