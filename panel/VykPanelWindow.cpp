// What the surface hands over (resizes, paint requests), and the panel's own tooltip fed through
// the subclassed window.
#include "VykPanel.h"

#include "Logging.h"
#include "MHookMe.h"

#include <platform/Errors.h>

#include <QHelpEvent>

namespace vykpanel {

using namespace com;

// Every resize repaints and notifies the windows inside; this is also how the panel gets its
// first complete image.
void VykPanel::surfaceResized() {
    platform::ignoreErrors(lcPanel, "repainting after a resize", [this] {
        PaintPanel();
        notify();
    });
}

// A paint request of the window system shows the image: a waiting drawing is made first, and
// the panel is repainted (without notifying) when the image no longer shows it as it stands. A
// child's repaint over an unchanged panel draws nothing.
void VykPanel::surfacePaintRequest() {
    drawDeferred();
    const QSize size = m_surface->size();
    if (!m_imageLent && m_drawnFrom && *m_drawnFrom == paintInputs(size)) {
        return;
    }
    ++m_paintCount;
    drawPanel(size);
}

// At run time only: the tooltip window once, then the subclassing of the panel's window.
void VykPanel::InitToolTip() {
    if (!m_site || !m_site->AmbientUserMode()) {
        return;
    }
    if (!m_ToolTipCreated) {
        m_ToolTipCreated = true;
        m_hWndToolTip = new PanelToolTip();
        m_hWndToolTip->setActive(true);
    }
    MHookMe::Hook(m_surface, this);
    AddToolTipTool(m_surface);
}

void VykPanel::AddToolTipTool(QWidget* tool) {
    if (m_hWndToolTip) {
        m_hWndToolTip->addTool(tool);
        m_hWndToolTip->setActive(true);
    }
}

// Mouse messages go to the own tooltip while the panel keeps its text, and the tooltip's request
// for text is answered; the window's own handling always runs afterwards.
bool VykPanel::WindowProc(QWidget* window, QEvent* event) {
    if (!m_site || !m_site->AmbientUserMode() || !m_RelayToolTip || !m_hWndToolTip) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        m_hWndToolTip->relayEvent(window, event);
        break;
    case QEvent::ToolTip:
        if (m_hWndToolTip->isTool(window)) {
            platform::ignoreErrors(lcPanel, "answering the tooltip's text request", [&] {
                m_ToolTipAnsi = (m_OwnToolTipText ? m_ToolTipText : toolTipText()).toLocal8Bit();
                const auto* help = static_cast<QHelpEvent*>(event);
                m_hWndToolTip->showText(help->globalPos(), QString::fromLocal8Bit(m_ToolTipAnsi),
                                        window);
            });
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace vykpanel
