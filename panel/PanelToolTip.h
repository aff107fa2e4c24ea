// The panel's own tooltip window: fed with relayed mouse events, it asks its owner for the text.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QEvent;
class QPoint;
class QWidget;

namespace vykpanel {

class PanelToolTip : public QObject {
    Q_OBJECT
public:
    PanelToolTip();
    ~PanelToolTip() override;

    void setActive(bool active) { m_active = active; }

    // Registers a window as a tool (its tip text is asked for by callback).
    void addTool(QWidget* tool);
    bool isTool(const QWidget* w) const;

    // A mouse event of a tool relayed to the tooltip.
    void relayEvent(QWidget* tool, QEvent* event);
    int relayedCount() const { return m_relayed; }

    // Shows the text asked for at a global position.
    void showText(const QPoint& globalPos, const QString& text, QWidget* tool);
    QString lastText() const { return m_lastText; }

    // Tooltip windows alive in the library.
    static int liveCount();

private:
    QList<QPointer<QWidget>> m_tools;
    bool m_active = false;
    int m_relayed = 0;
    QString m_lastText;
};

} // namespace vykpanel
