// The state of one panel, in declaration order, with the values a new instance starts from.
#pragma once

#include "PanelToolTip.h"
#include "PanelTypes.h"
#include "clsDrawPictures.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <memory>

namespace vykpanel {

// The starting values match the property table's defaults: Enabled and UseMaskColor true for the
// table's -1, the colours from the same constants and the shorts at 0. m_Font differs, starting as
// a default QFont while the table's default is the ambient font.
struct PanelState {
    QImage m_Picture;
    bool m_GradientBackColor = false;
    QString m_ToolTipText;
    short m_CaptionAlign = 0;
    QString m_Caption;
    OLE_COLOR m_BackColor = kDefaultBackColor;
    OLE_COLOR m_ForeColor = kDefaultForeColor;
    bool m_Enabled = true;
    QFont m_Font;
    short m_BorderStyle = 0;
    short m_GradientSens = 0;
    OLE_COLOR m_GradientColorStart = kDefaultGradientColorStart;
    OLE_COLOR m_GradientColorEnd = kDefaultGradientColorEnd;
    OLE_COLOR m_MaskColor = kDefaultMaskColor;
    bool m_UseMaskColor = true;
    short m_CaptionSens = 0;
    QString m_URLPicture;
    bool m_RelayToolTip = false;
    bool m_OwnToolTipText = false;
    QByteArray m_ToolTipAnsi;
    bool m_ClearingURL = false;
    bool m_PictureFromURL = false;
    const QList<QRgb>* m_hPalHalftone = nullptr;
    std::unique_ptr<clsDrawPictures> m_DrawPictures;
    // QPointer turns null on its own once the tooltip object is destroyed, so it must be checked
    // before use.
    QPointer<PanelToolTip> m_hWndToolTip;
    bool m_ToolTipCreated = false;
};

} // namespace vykpanel
