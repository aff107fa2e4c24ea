// The property page "General": the panel's own settings in a designer's property dialog.
#pragma once

#include <platform/com/Com.h>

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vykpanel {

class General : public QWidget {
    Q_OBJECT
public:
    explicit General(QWidget* parent = nullptr);
    ~General() override;

    // The host's selection changed: the page is filled from the first control.
    void SelectionChanged(const QList<com::IDispatch*>& selectedControls);
    // The host applies the page to the selected controls.
    void ApplyChanges();

    bool Changed() const { return m_changed; }
    void setChanged(bool changed);

    QLineEdit* txtCaption;
    QComboBox* cmbCaptionAlign;
    QComboBox* cmbCaptionSens;
    QLineEdit* txtToolTipText;
    QLineEdit* txtURLPicture;
    QComboBox* cmbBorderStyle;
    QCheckBox* chkGradientBackColor;
    QComboBox* cmbGradientSens;
    QCheckBox* chkEnabled;
    QCheckBox* chkUseMaskColor;

signals:
    void changedChanged(bool changed);

private:
    void clearSelection();

    QList<com::IDispatch*> m_selected;
    bool m_changed = false;
};

} // namespace vykpanel
