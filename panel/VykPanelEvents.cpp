// The surface's mouse, key and drag-and-drop events, raised again to the host with the same
// arguments; a value the host's handler changes is what the surface goes on with.
#include "VykPanel.h"

#include <platform/forms/MouseArgs.h>

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <functional>

namespace vykpanel {

using namespace com;

namespace {

// Button argument of the mouse events: 1 left, 2 right, 4 middle, added together.
short buttonsOf(Qt::MouseButtons buttons) {
    int code = 0;
    for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (buttons & b) {
            code |= forms::mouseButtonCode(b);
        }
    }
    return static_cast<short>(code);
}

short shiftOf(Qt::KeyboardModifiers modifiers) {
    return static_cast<short>(forms::shiftCode(modifiers));
}

// Virtual key codes of the keys whose code is not their character.
struct KeyCode {
    int key;
    short code;
};
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},  {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},   {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},   {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
};

// The KeyCode argument of a Qt key: letters and digits are their upper-case character, F1 is 112.
short keyCodeOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<short>(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return static_cast<short>(0x70 + (key - Qt::Key_F1));
    }
    for (const KeyCode& k : kKeyCodes) {
        if (k.key == key) {
            return k.code;
        }
    }
    return static_cast<short>(key & 0x7FFF);
}

// Effect argument of the drag-and-drop events: 1 copy, 2 move.
int effectOf(Qt::DropActions a) {
    return (a & Qt::CopyAction ? 1 : 0) | (a & Qt::MoveAction ? 2 : 0);
}

Qt::DropActions actionsOf(int effect) {
    Qt::DropActions a;
    if (effect & 1) {
        a |= Qt::CopyAction;
    }
    if (effect & 2) {
        a |= Qt::MoveAction;
    }
    return a;
}

// Data, Effect, Button, Shift, X, Y of a drop event.
QVariantList dropArgs(QDropEvent* e) {
    const auto pos = e->position();
    return {QVariant::fromValue<QObject*>(const_cast<QMimeData*>(e->mimeData())),
            QVariant::fromValue<int>(effectOf(e->possibleActions())),
            QVariant::fromValue<short>(buttonsOf(e->buttons())),
            QVariant::fromValue<short>(shiftOf(e->modifiers())),
            QVariant::fromValue<float>(static_cast<float>(pos.x())),
            QVariant::fromValue<float>(static_cast<float>(pos.y()))};
}

// Data handed out by a drag from the panel: a format not supplied is asked for with OLESetData.
class PanelMimeData : public QMimeData {
public:
    std::function<void(const QString&)> onMissing;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (!hasFormat(mimeType) && onMissing) {
            onMissing(mimeType);
        }
        return QMimeData::retrieveData(mimeType, type);
    }
};

} // namespace

// MouseDown, MouseUp and MouseMove carry Button, Shift, X, Y (pixels of the surface); a release
// of the left button is followed by Click. The surface's own click is not used.
void VykPanel::mouseEvent(QMouseEvent* e, MouseAction action) {
    if (action == MouseAction::DoubleClick) {
        QVariantList none;
        fire(eventid::DblClick, QStringLiteral("DblClick"), none);
        return;
    }
    // While moving, Button is every button held down; else the one that changed.
    const short button =
        action == MouseAction::Move ? buttonsOf(e->buttons()) : buttonsOf(e->button());
    QVariantList args{QVariant::fromValue<short>(button),
                      QVariant::fromValue<short>(shiftOf(e->modifiers())),
                      QVariant::fromValue<float>(static_cast<float>(e->position().x())),
                      QVariant::fromValue<float>(static_cast<float>(e->position().y()))};
    switch (action) {
    case MouseAction::Down:
        fire(eventid::MouseDown, QStringLiteral("MouseDown"), args);
        break;
    case MouseAction::Up:
        fire(eventid::MouseUp, QStringLiteral("MouseUp"), args);
        if (button == 1) {
            QVariantList none;
            fire(eventid::Click, QStringLiteral("Click"), none);
        }
        break;
    case MouseAction::Move:
        fire(eventid::MouseMove, QStringLiteral("MouseMove"), args);
        break;
    case MouseAction::DoubleClick:
        break;
    }
}

// KeyDown and KeyUp carry KeyCode and Shift; a character key raises KeyPress with KeyAscii.
bool VykPanel::keyEvent(QKeyEvent* e, bool press) {
    QVariantList args{QVariant::fromValue<short>(keyCodeOf(e->key())),
                      QVariant::fromValue<short>(shiftOf(e->modifiers()))};
    if (!press) {
        fire(eventid::KeyUp, QStringLiteral("KeyUp"), args);
        return false;
    }
    fire(eventid::KeyDown, QStringLiteral("KeyDown"), args);
    const QString text = e->text();
    if (text.isEmpty() || text.at(0).unicode() == 0 || text.at(0).unicode() == 0x7F) {
        return false;
    }
    QVariantList keyArgs{QVariant::fromValue<short>(static_cast<short>(text.at(0).unicode()))};
    fire(eventid::KeyPress, QStringLiteral("KeyPress"), keyArgs);
    // A KeyAscii set to 0 by the host cancels the character.
    return keyArgs.value(0).toInt() == 0;
}

// OLEDragOver: the Effect the host leaves decides whether the drop is taken.
void VykPanel::dragEvent(QDropEvent* e, int state) {
    QVariantList args = dropArgs(e);
    args << QVariant::fromValue<short>(static_cast<short>(state));
    fire(eventid::OLEDragOver, QStringLiteral("OLEDragOver"), args);
    const Qt::DropActions actions = actionsOf(args.value(1).toInt()) & e->possibleActions();
    if (actions) {
        e->setDropAction((actions & e->proposedAction()) ? e->proposedAction()
                         : (actions & Qt::CopyAction)    ? Qt::CopyAction
                                                         : Qt::MoveAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void VykPanel::dropEvent(QDropEvent* e) {
    QVariantList args = dropArgs(e);
    fire(eventid::OLEDragDrop, QStringLiteral("OLEDragDrop"), args);
    const Qt::DropActions actions = actionsOf(args.value(1).toInt()) & e->possibleActions();
    if (actions) {
        e->setDropAction((actions & Qt::MoveAction) ? Qt::MoveAction : Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

// OLEDrag: OLEStartDrag lets the host fill the data and the allowed effects, OLEGiveFeedback
// follows the drag, OLECompleteDrag tells how it ended.
void VykPanel::startDrag() {
    if (!m_surface) {
        return;
    }
    auto* data = new PanelMimeData();
    data->onMissing = [this, data](const QString& format) {
        QVariantList args{
            QVariant::fromValue<QObject*>(data),
            QVariant::fromValue<short>(format == QLatin1String("text/plain") ? 1 : 0)};
        fire(eventid::OLESetData, QStringLiteral("OLESetData"), args);
    };
    QVariantList start{QVariant::fromValue<QObject*>(data), QVariant::fromValue<int>(3)};
    fire(eventid::OLEStartDrag, QStringLiteral("OLEStartDrag"), start);
    const Qt::DropActions allowed = actionsOf(start.value(1).toInt());
    if (!allowed) {
        delete data;
        QVariantList done{QVariant::fromValue<int>(0)};
        fire(eventid::OLECompleteDrag, QStringLiteral("OLECompleteDrag"), done);
        return;
    }
    QPointer<PanelSurface> surface = m_surface;
    auto* drag = new QDrag(m_surface);
    drag->setMimeData(data);
    QObject::connect(drag, &QDrag::actionChanged, m_surface, [this](Qt::DropAction a) {
        QVariantList args{QVariant::fromValue<int>(effectOf(a)), QVariant::fromValue<bool>(true)};
        fire(eventid::OLEGiveFeedback, QStringLiteral("OLEGiveFeedback"), args);
    });
    const Qt::DropAction result = drag->exec(allowed);
    if (!surface) {
        return;
    }
    QVariantList done{QVariant::fromValue<int>(effectOf(result))};
    fire(eventid::OLECompleteDrag, QStringLiteral("OLECompleteDrag"), done);
}

} // namespace vykpanel
