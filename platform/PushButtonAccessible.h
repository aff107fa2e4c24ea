// What assistive technologies see of a control that acts as a push button: a name, the first of
// its texts that isn't blank, and a press action while it is enabled.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <mutex>

namespace platform {

class PushButtonAccessible : public QAccessibleWidget {
public:
    explicit PushButtonAccessible(QWidget* w);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    // The texts that may name the control, first choice first.
    virtual QStringList names() const = 0;
    // What a press does; asked only while the control is enabled.
    virtual void press() = 0;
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
