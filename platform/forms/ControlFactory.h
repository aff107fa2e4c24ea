// Creating the controls of stored layouts by class name.
#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>

namespace forms {

struct ControlSpec {
    QString className;
    QString name;
    int index = -1;
    int left = 0, top = 0, width = 0, height = 0; // twips
    QVariantMap props;                            // lower-case keys
};

// Standard classes ("VB.Label", "VB.ComboBox", ...) and the button class are built in (the list
// is ControlClasses.def); any other class name is created through the component model's class
// registry. Every control also takes the stored keys "visible", "enabled", "tooltiptext" and
// "accessiblename" (the name assistive technologies give it, where its caption doesn't say what
// it does).
QWidget* createControl(const ControlSpec& spec, QWidget* parent);
// The widget that controls placed inside `control` go into.
QWidget* containerWidget(QWidget* control);

} // namespace forms
