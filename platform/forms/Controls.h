// The standard controls of stored layouts: Label, ComboList (drop-down list), Timer, Shape, Line,
// PictureBox, TextBox, CheckBox, OptionButton, ScrollBar. Colours are OLE colours. Setting a
// value from code raises the control's change or click handling inside the call.
#pragma once

#include "../Look.h"
#include "../OleColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointF>
#include <QRadioButton>
#include <QRectF>
#include <QScrollBar>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

class QPainter;

namespace forms {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    void applyStored(const QVariantMap& keys);
    void setCaption(const QString& text) { setText(text); }
    QString caption() const { return text(); }
    void setForeColor(platform::OLE_COLOR c);
    void setBackColor(platform::OLE_COLOR c);
    // Transparent background: what lies beneath shows through.
    void setTransparent(bool on);
    // For a transparent label over widgets that no longer change and under none: what lies
    // beneath it is drawn once into a kept image, taken again when the label moves, resizes or
    // shows at another pixel ratio. Its repaints then draw that image and no longer reach the
    // widgets beneath.
    void setKeepsBackground(bool on);
    // A label that acts as a button: Tab reaches it, Space and Enter press it, and assistive
    // technologies see a push button.
    void setPressable(bool on);
    bool isPressable() const { return m_pressable; }
    // A press of the left button in the label's middle, as the mouse gives it: MouseDown, then
    // Click.
    void press();
signals:
    void Click();
    void MouseDown(int button, int shift, float x, float y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QRect areaInWindow() const;
    void takeBackground();
    void takeBackgroundLater();
    void forgetBackground();
    bool backgroundFits() const;
    // What lies beneath is no longer where the label is.
    void backgroundMoved();

    bool m_keepsBackground = false;
    bool m_takingBackground = false;
    bool m_retakePending = false;
    QImage m_background;
    QRect m_backgroundArea; // the label's area in its window when it was taken
    bool m_pressable = false;
    platform::PressKeys m_keys;
};

class ComboList : public QComboBox {
    Q_OBJECT
public:
    explicit ComboList(QWidget* parent = nullptr);
    void applyStored(const QVariantMap& keys);
    // Appends an item; a list that was empty stays without a selection.
    void AddItem(const QString& text);
    // The texts added in turn, as AddItem would, in one insertion.
    void AddItems(const QStringList& texts);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int i) const { return itemText(i); }
    int ListIndex() const { return currentIndex(); }
    // Sets the selection and raises Click inside the call; a position outside the list throws
    // std::out_of_range (only -1 clears the selection).
    void setListIndex(int i);
    void setForeColor(platform::OLE_COLOR c);
    void setBackColor(platform::OLE_COLOR c);
signals:
    void Click();

private:
    bool m_inCode = false;
};

class Timer : public QWidget {
    Q_OBJECT
public:
    explicit Timer(QWidget* parent = nullptr);
    void applyStored(const QVariantMap& keys);
    void setInterval(int ms);
    int interval() const { return m_timer.interval(); }
    void setEnabled(bool on);
    bool isEnabled() const { return m_timer.isActive(); }
signals:
    void Timer_();

private:
    QTimer m_timer;
};

class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);
    void applyStored(const QVariantMap& keys);
    void setBorderColor(platform::OLE_COLOR c);
    void setFillColor(platform::OLE_COLOR c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void drawFigure(QPainter& p) const;
    // Changes of colour or style show at the next paint.
    void changed();

    // The figure as drawn, with a transparent surround; drawn again when the widget's size, its
    // place on the window's pixels, its colours or its style change.
    QImage m_figure;
    QPointF m_figureOffset;
    QColor m_border{Qt::black};
    QColor m_fill{Qt::black};
    QColor m_back{Qt::white};
    bool m_filled = false;
    bool m_backOpaque = false;
    int m_borderWidth = 1;
    int m_shape =
        0; // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square
};

// A line; its widget covers the line's bounding box. x1..y2 are twips in the container.
class Line : public QWidget {
    Q_OBJECT
public:
    explicit Line(QWidget* parent = nullptr);
    void applyStored(const QVariantMap& keys);
    void setPoints(int x1, int y1, int x2, int y2);
    void setBorderColor(platform::OLE_COLOR c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QColor m_color{Qt::black};
    int m_width = 1;
};

// A cell of a table drawn on a PictureBox, as assistive technologies read it: its row and column,
// where it is drawn (in the picture's scale when given, in pixels once kept), its name and
// description, and whether it is marked (read as selected).
struct DrawnCell {
    int row = 0;
    int column = 0;
    QRectF area;
    QString name;
    QString description;
    bool selected = false;
    bool operator==(const DrawnCell&) const = default;
};

// A table drawn on a PictureBox: its name, its size, where its rows and columns lie (in the
// picture's scale when given, in pixels once kept) and the cells that hold something. Kept, it
// has a cell at every position, row by row: a position given no cell holds a blank one (no name,
// not selected), drawn where its row and column cross.
struct DrawnTable {
    QString name;
    int rows = 0;
    int columns = 0;
    QRectF area;
    QList<DrawnCell> cells;
    bool operator==(const DrawnTable&) const = default;
};

// A drawing surface. With AutoRedraw the drawing goes into a persistent image that the widget
// shows, at the screen's device pixel ratio; without it, Paint is raised at each repaint and
// drawing goes to the screen. Drawing coordinates are in the user scale (ScaleWidth x ScaleHeight
// units over the client area).
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;
    void applyStored(const QVariantMap& keys);

    void setAutoRedraw(bool on);
    void setBackColor(platform::OLE_COLOR c);
    platform::OLE_COLOR backColor() const { return m_backColor; }
    void setForeColor(platform::OLE_COLOR c);
    platform::OLE_COLOR foreColor() const { return m_foreColor; }
    void setDrawWidth(int pixels) { m_drawWidth = pixels; }
    // User scale: (left, top) at the top-left corner, (right, bottom) at the bottom-right one.
    void Scale(double left, double top, double right, double bottom);
    // Back to pixels.
    void ScalePixels();
    double scaleWidth() const { return m_scaleW; }
    double scaleHeight() const { return m_scaleH; }

    // Drawing, in user-scale units.
    void Cls();
    void PSet(double x, double y, platform::OLE_COLOR c);
    void Line(double x1, double y1, double x2, double y2, platform::OLE_COLOR c);
    void FillBox(double x1, double y1, double x2, double y2, platform::OLE_COLOR c);
    void Print(double x, double y, const QString& text);
    void setFont(const QFont& f);
    // The persistent image (AutoRedraw), for tests and pixel checks: at a device pixel ratio
    // above 1 it has more pixels than the widget has units.
    const QImage& image() const { return m_image; }
    // The widget drawn now, as an image (Paint handlers included).
    QImage grabImage();

    // What assistive technologies read of the drawing: a text, or a table whose areas are given
    // in the current scale (a cell given outside the table's rows and columns is left out). They
    // are told when it changes; the table wins over the text.
    void setAccessibleText(const QString& text);
    const QString& accessibleText() const { return m_accessibleText; }
    void setAccessibleTable(DrawnTable table);
    // A new object at each change of the table; null without one.
    std::shared_ptr<const DrawnTable> accessibleTable() const { return m_accessibleTable; }

signals:
    void Paint();
    void Click();
    void MouseDown(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPainter* target();
    QPointF toPixels(double x, double y) const;
    // The persistent image has the widget's size at its device pixel ratio.
    bool imageFits() const;

    bool m_autoRedraw = false;
    platform::OLE_COLOR m_backColor = 0xFFFFFF;
    platform::OLE_COLOR m_foreColor = 0;
    int m_drawWidth = 1;
    double m_scaleLeft = 0, m_scaleTop = 0;
    double m_scaleW = 0, m_scaleH = 0; // 0: pixels
    QImage m_image;
    QImage m_picture;
    QPainter* m_paintPainter = nullptr;
    std::unique_ptr<QPainter> m_imagePainter;
    QString m_accessibleText;
    std::shared_ptr<const DrawnTable> m_accessibleTable;
};

// A one-line text field; Change is raised by every change of the text, from code too.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    void applyStored(const QVariantMap& keys);
    QString Text() const { return text(); }
    void setText_(const QString& t) { setText(t); }
    // Where the caret is drawn, in the box's coordinates.
    QRect caretArea() const { return cursorRect(); }
    void setForeColor(platform::OLE_COLOR c);
    void setBackColor(platform::OLE_COLOR c);
signals:
    void Change();
    void Click();
    void MouseDown(int button, int shift, float x, float y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// A check box: Value 0 cleared, 1 ticked; Click is raised when the value changes, from code too.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    void applyStored(const QVariantMap& keys);
    int Value() const { return isChecked() ? 1 : 0; }
    void setValue(int v);
    void setForeColor(platform::OLE_COLOR c);
    void setBackColor(platform::OLE_COLOR c);
signals:
    void Click();
};

// An option button; the buttons of one container exclude each other. Click is raised when the
// button becomes chosen, from code too.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);
    void applyStored(const QVariantMap& keys);
    bool Value() const { return isChecked(); }
    void setValue(bool v);
    void setForeColor(platform::OLE_COLOR c);
    void setBackColor(platform::OLE_COLOR c);
signals:
    void Click();
};

// A horizontal or vertical scroll bar with Min, Max (Min may be above Max: then the arrow towards
// Min counts up), SmallChange and LargeChange. Change is raised only when the value really
// changes, from code too.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    void applyStored(const QVariantMap& keys);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void setMin(int v);
    void setMax(int v);
    int Value() const { return m_value; }
    // A value outside Min..Max throws std::out_of_range.
    void setValue(int v);
signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void syncRange();
    int m_min = 0;
    int m_max = 32767;
    int m_value = 0;
    bool m_syncing = false;
};

class HScrollBar : public ScrollBar {
    Q_OBJECT
public:
    explicit HScrollBar(QWidget* parent = nullptr) : ScrollBar(Qt::Horizontal, parent) {}
};

class VScrollBar : public ScrollBar {
    Q_OBJECT
public:
    explicit VScrollBar(QWidget* parent = nullptr) : ScrollBar(Qt::Vertical, parent) {}
};

} // namespace forms
