// The button control VykBttn: every push button, title button, decorative bar and day button.
//
// Stored keys (lower-case, compared without regard to case; a damaged value is skipped):
//   caption            text
//   font, fontover     the caption font, and the one used while the pointer is over the button
//   forecolor          caption colour                                  (default black)
//   backcolor          plain background                                (default button face)
//   backcolorover      plain background under the pointer (default: backcolor tinted with the
//                      highlight colour)
//   backstyle          0 transparent (no background drawn), 1 opaque   (default 1)
//   gradientbackcolor  True: gradient background, False: plain         (default True)
//   gradientcolorstart, gradientcolorend                               (default &H808000, &HE0E0E0)
//   gradientsens       0 horizontal, left to right; 1 vertical, top to bottom (default 0)
//   highlightcolor     colour taken under the pointer                  (default &HDEFF6C)
//   highlightcaption   True: under the pointer the caption takes the highlight colour and the
//                      background stays; False: the background is tinted with it (default False)
//   appearance         0 flat, 1 thin 3D edge                          (default 1)
//   picture, overpicture, disabledpicture   resource or file paths (PNG, SVG, ...)
//   picturealign       picture placed 0 left of, 1 right of, 2 above, 3 below the caption,
//                      4 centred behind it; without a caption the picture is centred (default 0)
//   captionalign       0 left, 1 right, 2 centre                       (default 2)
//   enabled, takefocusonclick, wordbreak                               (True, True, False)
//   mousepointer       0 default, 1 arrow, 2 cross, 3 I-beam, 5 and 15 four-way move, 6 to 9 the
//                      sizing arrows, 10 up arrow, 11 hourglass, 12 no drop, 13 busy, 14 help,
//                      99 the "mouseicon" picture
//   _extentx, _extenty designed size in HIMETRIC, the size hint
#pragma once

#include "../Look.h"
#include "../OleColor.h"
#include "ButtonPicture.h"

#include <QFont>
#include <QVariantMap>
#include <QWidget>
#include <optional>

namespace button {

class VykBttn : public QWidget {
    Q_OBJECT
public:
    enum PictureAlign { PictureLeft = 0, PictureRight, PictureTop, PictureBottom, PictureCenter };
    enum CaptionAlign { CaptionLeft = 0, CaptionRight, CaptionCenter };

    explicit VykBttn(QWidget* parent = nullptr);
    ~VykBttn() override;

    void applyStored(const QVariantMap& keys);

    void setGradientColorStart(platform::OLE_COLOR c);
    platform::OLE_COLOR gradientColorStart() const { return m_gradientStart; }
    void setGradientColorEnd(platform::OLE_COLOR c);
    platform::OLE_COLOR gradientColorEnd() const { return m_gradientEnd; }
    void setForeColor(platform::OLE_COLOR c);
    platform::OLE_COLOR foreColor() const { return m_foreColor; }
    void setHighlightColor(platform::OLE_COLOR c);
    platform::OLE_COLOR highlightColor() const { return m_highlightColor; }
    void setBackColor(platform::OLE_COLOR c);
    platform::OLE_COLOR backColor() const { return m_backColor; }
    // Plain background under the pointer; nullopt: the back colour tinted with the highlight.
    void setBackColorOver(std::optional<platform::OLE_COLOR> c);
    void setBackStyle(int style);
    void setGradientBackColor(bool on);
    bool gradientBackColor() const { return m_gradient; }
    void setGradientSens(int sens);
    int gradientSens() const { return m_gradientSens; }
    void setHighlightCaption(bool on);
    void setAppearance(int appearance);
    void setCaptionAlign(int align);
    void setPictureAlign(int align);
    void setWordBreak(bool on);
    void setTakeFocusOnClick(bool on);
    void setCaptionFont(const QFont& f) { setFont(f); }
    void setFontOver(const QFont& f);
    // The caption font while the pointer is over the button.
    QFont fontOver() const { return m_fontOver.value_or(font()); }
    // Pictures: false when the path can't be read (the previous picture stays).
    bool setPicture(const QString& path);
    // The picture's path, empty when there is none.
    QString picture() const { return m_picture.path(); }
    bool setOverPicture(const QString& path);
    bool setDisabledPicture(const QString& path);
    // Pointer shape by its number (see above); false for an unknown number.
    bool setMousePointer(int pointer);
    bool setMouseIcon(const QString& path);

    // Assistive technologies are told of a new caption when it names the button (no name given).
    void setCaption(const QString& s);
    QString caption() const { return m_caption; }
    // Redraws at the current size.
    void Refresh();
    // Index inside a control array, -1 when none.
    void setIndex(int i) { m_index = i; }
    int index() const { return m_index; }
    void setToolTipText(const QString& s);
    QString toolTipText() const { return toolTip(); }
    // Clicks the button as the keyboard does: raises Click when it is enabled.
    void click();

    bool isHot() const { return m_hover && isEnabled(); }
    // Drawn pressed: the left button went down on it and the pointer is over it.
    bool isDown() const { return m_pressed && isHot(); }
    QSize sizeHint() const override;

    // Where the caption is laid out beside (or, when it can't be read whole there, under) the
    // picture, in the font of the normal or the hot state; and the text flags it is drawn with.
    QRect captionRect(bool hot = false) const;
    int captionFlags() const;

signals:
    void Click(int index);
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in twips.
    void MouseDown(int button, int shift, float x, float y);
    void MouseEnter();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // The places of the picture (empty when none is drawn) and of the caption; box is the room
    // the picture is fitted into.
    struct Layout {
        QRect picture;
        QRect caption;
        QSize box;
    };
    Layout layout(const ButtonPicture& pic, bool down, const QFont& font) const;
    // Stores a visual property and repaints.
    template <class T, class V> void put(T& field, const V& value) {
        field = value;
        update();
    }
    bool loadPicture(ButtonPicture& picture, const QString& path, ButtonPicture::Read read);
    void press(QMouseEvent* e);
    void setPressed(bool on);
    void applyCursor();

    QString m_caption;
    int m_index = -1;
    platform::OLE_COLOR m_foreColor = 0x000000;
    platform::OLE_COLOR m_backColor = 0x8000000F;
    std::optional<platform::OLE_COLOR> m_backColorOver;
    platform::OLE_COLOR m_gradientStart = 0x808000;
    platform::OLE_COLOR m_gradientEnd = 0xE0E0E0;
    platform::OLE_COLOR m_highlightColor = 0xDEFF6C;
    int m_backStyle = 1;
    bool m_gradient = true;
    int m_gradientSens = 0;
    bool m_highlightCaption = false;
    int m_appearance = 1;
    int m_captionAlign = CaptionCenter;
    int m_pictureAlign = PictureLeft;
    bool m_wordBreak = false;
    std::optional<QFont> m_fontOver;
    ButtonPicture m_picture;
    ButtonPicture m_overPicture;
    ButtonPicture m_disabledPicture;
    int m_mousePointer = 0;
    QString m_mouseIcon;
    QSize m_extent; // designed size in pixels, empty when not stored

    bool m_hover = false;
    bool m_pressed = false;
    platform::PressKeys m_keys;
};

} // namespace button
