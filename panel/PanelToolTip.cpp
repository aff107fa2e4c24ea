/*
 * Counts the tooltip objects alive in the process with an atomic counter and, for each tooltip,
 * keeps the tool windows registered with it. Text is shown only while the tooltip is active and
 * after at least one event of a registered tool has been relayed to it.
 */
#include "PanelToolTip.h"

#include <QToolTip>
#include <QWidget>
#include <atomic>

namespace vykpanel {

namespace {
std::atomic<int> g_liveToolTips{0};
}

PanelToolTip::PanelToolTip() {
    ++g_liveToolTips;
}

PanelToolTip::~PanelToolTip() {
    --g_liveToolTips;
}

int PanelToolTip::liveCount() {
    return g_liveToolTips;
}

void PanelToolTip::addTool(QWidget* tool) {
    if (tool && !isTool(tool)) {
        m_tools.append(tool);
    }
}

bool PanelToolTip::isTool(const QWidget* w) const {
    // Entries are QPointers that turn null when their widget is destroyed, so a destroyed tool
    // stops matching any live widget.
    for (const auto& t : m_tools) {
        if (t == w) {
            return true;
        }
    }
    return false;
}

void PanelToolTip::relayEvent(QWidget* tool, QEvent*) {
    if (m_active && isTool(tool)) {
        ++m_relayed;
    }
}

void PanelToolTip::showText(const QPoint& globalPos, const QString& text, QWidget* tool) {
    if (!m_active || m_relayed == 0) {
        return;
    }
    m_lastText = text;
    QToolTip::showText(globalPos, text, tool);
}

} // namespace vykpanel
