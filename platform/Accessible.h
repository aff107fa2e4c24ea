// What assistive technologies see of the program's widgets: decoration is left out, and Qt's
// accessibility creates the program's own interfaces for its widget classes.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <mutex>

namespace platform {

// Marks a widget that only frames or adorns its window: assistive technologies don't see it.
void setDecoration(QWidget* w);
bool isDecoration(const QWidget* w);

// Tells assistive technologies that the name of o has changed.
void announceNameChange(QObject* o);
// Gives w the name assistive technologies read; they are told only when it changes.
void setAccessibleName(QWidget* w, const QString& name);

// A widget as Qt's accessibility shows it, without its decoration children.
class WidgetAccessible : public QAccessibleWidget {
public:
    explicit WidgetAccessible(QWidget* w, QAccessible::Role role = QAccessible::Client);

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
