#include "Form.h"

#include "../Accessible.h"
#include "../Pictures.h"
#include "ControlFactory.h"
#include "Placement.h"
#include "StoredValue.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// A window's icon, made once per picture. An SVG picture is drawn at the few sizes a title bar or
// task bar shows, in the screen's pixels: left to Qt, every window's show would draw it at up to
// 128 pixels.
QIcon windowIcon(const QString& path) {
    static QHash<QString, QIcon> made;
    auto it = made.find(path);
    if (it != made.end()) {
        return *it;
    }
    QIcon icon;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer svg(path);
        QList<int> sides = {16, 32, 48};
        if (const qreal ratio = platform::screenRatio(); ratio != 1) {
            for (const int side : {16, 32, 48}) {
                sides.append(qRound(side * ratio));
            }
            std::sort(sides.begin(), sides.end());
            sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
        }
        for (const int side : sides) {
            QPixmap pm(side, side);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            svg.render(&p);
            p.end();
            icon.addPixmap(pm);
        }
    } else {
        icon = QIcon(path);
    }
    return *made.insert(path, icon);
}
QList<Form*>& loadedList() {
    static QList<Form*> list;
    return list;
}
} // namespace

QList<Form*> loadedForms() {
    return loadedList();
}

int leftOf(const QWidget* w) {
    return twips(w->isWindow() ? w->geometry().x() : w->x());
}
int topOf(const QWidget* w) {
    return twips(w->isWindow() ? w->geometry().y() : w->y());
}
int widthOf(const QWidget* w) {
    return twips(w->width());
}
int heightOf(const QWidget* w) {
    return twips(w->height());
}
void setLeft(QWidget* w, int tw) {
    w->move(px(tw), w->isWindow() ? w->geometry().y() : w->y());
}
void setTop(QWidget* w, int tw) {
    w->move(w->isWindow() ? w->geometry().x() : w->x(), px(tw));
}
void setWidth(QWidget* w, int tw) {
    if (w->isWindow()) {
        w->setFixedWidth(px(tw));
    } else {
        w->resize(px(tw), w->height());
    }
}
void setHeight(QWidget* w, int tw) {
    if (w->isWindow()) {
        w->setFixedHeight(px(tw));
    } else {
        w->resize(w->width(), px(tw));
    }
}
void moveTo(QWidget* w, int left, int top) {
    w->move(px(left), px(top));
}

namespace {

// Whether the middle of w shows in its window.
bool inSight(const QWidget* w) {
    return platform::shownPart(w).contains(w->mapTo(w->window(), w->rect().center()));
}

} // namespace

// The native window of a form: forwards activation and close requests to its form, passes over
// with Tab the controls it doesn't show, and tells assistive technologies which ones come into
// sight or go out of it when its size changes.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(Form* form, Qt::WindowFlags flags) : QWidget(nullptr, flags), m_form(form) {
        platform::AccessibleFactory<FormWindow, WindowAccessible>::install();
        // Activation is the window's own: an owned window counts as active with its owner for
        // Qt's widgets, so follow the window system's focus window instead.
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
            if (m_form && focus && focus == windowHandle()) {
                m_form->windowActivated();
            }
        });
    }
    // The window no longer speaks for its form (unloaded, waiting to be destroyed).
    void detach() { m_form = nullptr; }
    QHash<QString, QWidget*> m_controls; // key: lower-case name, or name(index)
    QList<QWidget*> m_order;

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (m_form) {
            m_form->onCloseRequest();
        }
    }

    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        // After the window system has told Qt of the new screen (and of the size the window
        // had there, in device pixels).
        connect(windowHandle(), &QWindow::screenChanged, this, &FormWindow::sizeForScreen,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        tellSight();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        tellSight();
    }

    // Tab and Shift+Tab go round the focus chain to the next control that takes Tab and shows.
    bool focusNextPrevChild(bool next) override {
        QWidget* from = focusWidget() ? focusWidget() : this;
        QWidget* w = from;
        do {
            w = next ? w->nextInFocusChain() : w->previousInFocusChain();
            if (takesTab(w)) {
                w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        } while (w != from);
        return false;
    }

private:
    // A window of fixed size moved to a screen of another scale keeps its size in device pixels
    // until it asks again; a window manager grants the new size only once the size hints are
    // in that screen's device pixels too. Setting the same fixed size again would change
    // nothing, so the size is let go of first.
    void sizeForScreen() {
        const QSize fixed = minimumSize();
        if (fixed != maximumSize()) {
            return;
        }
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setFixedSize(fixed);
    }

    // What assistive technologies see of the window.
    class WindowAccessible : public platform::WidgetAccessible {
    public:
        explicit WindowAccessible(FormWindow* w) : WidgetAccessible(w, QAccessible::Window) {}
    };

    // Told once the handler that showed or resized the window has shown or hidden its controls.
    void tellSight() {
        if (!m_sightToTell) {
            m_sightToTell = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_sightToTell = false;
                    platform::announceSightChanges(this);
                },
                Qt::QueuedConnection);
        }
    }

    bool takesTab(const QWidget* w) const {
        return w != this && w->window() == this && w->isEnabled() &&
               (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(this) &&
               !w->focusProxy() && inSight(w);
    }

    Form* m_form;
    bool m_sightToTell = false;
};

namespace {
QString controlKey(const QString& name, int index) {
    return index < 0
               ? name.toLower()
               : name.toLower() + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// Positions and sizes of a layout, in twips, lie within what a screen shows: 16384 pixels either
// way, sizes not below 0. Anything else is a damaged layout.
constexpr int kLargestTwips = 16384 * kTwipsPerPixel;

int layoutTwips(const QVariant& v, int deflt, bool size, const QString& layout,
                const QString& owner, const char* key) {
    if (!v.isValid() || v.isNull()) {
        return deflt;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || d != std::trunc(d) || d > kLargestTwips || d < (size ? 0 : -kLargestTwips)) {
        throw std::runtime_error("layout " + layout.toStdString() + ": " + owner.toStdString() +
                                 ": " + key + " out of range");
    }
    return static_cast<int>(d);
}

// The layout at path, parsed; a layout built into the program (a ":/" resource, whose content
// can't change) is parsed once.
QJsonObject layoutRoot(const QString& path) {
    static QHash<QString, QJsonObject> parsed;
    if (const auto it = parsed.constFind(path); it != parsed.constEnd()) {
        return *it;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("layout not found: " + path.toStdString());
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &err);
    if (doc.isNull()) {
        throw std::runtime_error("layout " + path.toStdString() + ": " +
                                 err.errorString().toStdString());
    }
    if (path.startsWith(QLatin1String(":/"))) {
        parsed.insert(path, doc.object());
    }
    return doc.object();
}

QVariantMap lowerKeys(const QJsonObject& o) {
    QVariantMap m;
    for (auto it = o.begin(); it != o.end(); ++it) {
        m.insert(it.key().toLower(), it.value().toVariant());
    }
    return m;
}
} // namespace

Form::Form(const QString& name, const QString& layoutResource)
    : m_name(name), m_layoutResource(layoutResource) {}

Form::~Form() {
    loadedList().removeAll(this);
    if (m_window) {
        static_cast<FormWindow*>(m_window.data())->detach();
        delete m_window.data();
    }
}

QWidget* Form::window() const {
    return m_window.data();
}

void Form::Load() {
    if (m_window) {
        return;
    }
    try {
        buildFromLayout();
        bindControls();
    } catch (...) {
        releaseControls();
        delete m_window.data();
        m_window.clear();
        throw;
    }
    loadedList().append(this);
    onLoad();
}

void Form::buildFromLayout() {
    const QJsonObject root = layoutRoot(m_layoutResource);
    m_windowProps = lowerKeys(root.value(QLatin1String("window")).toObject());

    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (!m_windowProps.value(QStringLiteral("showintaskbar"), false).toBool()) {
        flags |= Qt::Tool;
    }
    auto* w = new FormWindow(this, flags);
    if (m_owner) {
        w->setParent(m_owner, flags);
    }
    m_window = w;
    w->setObjectName(m_name);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setAttribute(Qt::WA_AlwaysShowToolTips);
    w->setWindowTitle(m_windowProps.value(QStringLiteral("caption")).toString());
    // The name assistive technologies give a window whose title doesn't say what it is.
    w->setAccessibleName(m_windowProps.value(QStringLiteral("accessiblename")).toString());
    const auto windowTwips = [&](const char* key, int deflt, bool size) {
        return layoutTwips(m_windowProps.value(QLatin1String(key)), deflt, size, m_layoutResource,
                           QStringLiteral("window"), key);
    };
    const int width = windowTwips("width", 4800, true);
    const int height = windowTwips("height", 3600, true);
    const int left = windowTwips("left", 0, false);
    const int top = windowTwips("top", 0, false);
    w->setFixedSize(px(width), px(height));
    if (m_windowProps.contains(QStringLiteral("backcolor"))) {
        if (auto c = storedColor(m_windowProps.value(QStringLiteral("backcolor")))) {
            setBackColor(*c);
        }
    }
    const QString icon = m_windowProps.value(QStringLiteral("icon")).toString();
    if (!icon.isEmpty()) {
        w->setWindowIcon(windowIcon(icon));
    }
    // Start position: 2 = centre of the screen; else the stored left and top.
    const int startup = m_windowProps.value(QStringLiteral("startupposition"), 0).toInt();
    if (startup == 2) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        w->move(screen.x() + (screen.width() - w->width()) / 2,
                screen.y() + (screen.height() - w->height()) / 2);
    } else {
        w->move(px(left), px(top));
    }
    keepOnScreen(w);

    const QJsonArray controls = root.value(QLatin1String("controls")).toArray();
    for (const QJsonValue& v : controls) {
        const QJsonObject c = v.toObject();
        const QString name = c.value(QLatin1String("name")).toString();
        const int index = c.value(QLatin1String("index")).toInt(-1);
        const QString containerName = c.value(QLatin1String("container")).toString();
        QWidget* parent = w;
        if (!containerName.isEmpty()) {
            parent = containerWidget(w->m_controls.value(containerName.toLower()));
            if (!parent) {
                throw std::runtime_error("layout " + m_layoutResource.toStdString() +
                                         ": unknown container " + containerName.toStdString());
            }
        }
        ControlSpec spec;
        spec.className = c.value(QLatin1String("class")).toString();
        spec.name = name;
        spec.index = index;
        const auto controlTwips = [&](const char* key, bool size) {
            return layoutTwips(c.value(QLatin1String(key)).toVariant(), 0, size, m_layoutResource,
                               name, key);
        };
        spec.left = controlTwips("left", false);
        spec.top = controlTwips("top", false);
        spec.width = controlTwips("width", true);
        spec.height = controlTwips("height", true);
        spec.props = lowerKeys(c.value(QLatin1String("props")).toObject());
        QWidget* ctl = createControl(spec, parent);
        w->m_controls.insert(controlKey(name, index), ctl);
        w->m_order.append(ctl);
    }
}

void Form::Unload() {
    if (!m_window) {
        return;
    }
    onUnload();
    FormWindow* w = static_cast<FormWindow*>(m_window.data());
    // Until the window goes, its controls (a timer's tick, a late click) reach no handler: the
    // handlers' typed members are released below.
    for (QWidget* ctl : std::as_const(w->m_order)) {
        ctl->blockSignals(true);
    }
    releaseControls();
    loadedList().removeAll(this);
    m_window.clear();
    w->detach();
    w->hide();
    // The window may be unloaded from one of its own handlers: destroy it once that returns.
    w->deleteLater();
    if (m_modalDepth > 0) {
        emit modalEnded();
    }
}

void Form::Show() {
    Load();
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
}

void Form::ShowModal() {
    Load();
    if (!m_window) {
        return;
    }
    QEventLoop loop;
    connect(this, &Form::modalEnded, &loop, &QEventLoop::quit);
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    ++m_modalDepth;
    loop.exec();
    --m_modalDepth;
}

void Form::Hide() {
    if (m_window) {
        m_window->hide();
        if (m_modalDepth > 0) {
            emit modalEnded();
        }
    }
}

int Form::Left() const {
    return m_window ? leftOf(m_window) : 0;
}
int Form::Top() const {
    return m_window ? topOf(m_window) : 0;
}
int Form::Width() const {
    return m_window ? widthOf(m_window) : 0;
}
int Form::Height() const {
    return m_window ? heightOf(m_window) : 0;
}
void Form::setLeft(int tw) {
    if (m_window) {
        forms::setLeft(m_window, tw);
    }
}
void Form::setTop(int tw) {
    if (m_window) {
        forms::setTop(m_window, tw);
    }
}
void Form::setWidth(int tw) {
    if (m_window) {
        forms::setWidth(m_window, tw);
    }
}
void Form::setHeight(int tw) {
    if (m_window) {
        forms::setHeight(m_window, tw);
    }
}
void Form::Move(int left, int top) {
    if (m_window) {
        moveTo(m_window, left, top);
    }
}

QString Form::caption() const {
    return m_window ? m_window->windowTitle() : QString();
}

void Form::setBackColor(platform::OLE_COLOR c) {
    if (!m_window) {
        return;
    }
    QPalette pal = m_window->palette();
    pal.setColor(QPalette::Window, platform::translateColor(c));
    m_window->setPalette(pal);
    m_window->setAutoFillBackground(true);
}

void Form::setTopMost(bool on) {
    if (!m_window) {
        return;
    }
    const bool visible = m_window->isVisible();
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, on);
    m_window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) {
        m_window->show();
    }
}

void Form::setOwner(QWidget* owner) {
    m_owner = owner;
    if (m_window && owner) {
        const QPoint at = m_window->pos();
        const bool visible = m_window->isVisible();
        m_window->setParent(owner, m_window->windowFlags());
        m_window->move(at);
        m_window->setVisible(visible);
    }
}

void Form::minimize() {
    if (m_window) {
        m_window->showMinimized();
    }
}

QWidget* Form::control(const QString& name, int index) const {
    if (m_window) {
        auto* w = static_cast<FormWindow*>(m_window.data());
        if (QWidget* c = w->m_controls.value(controlKey(name, index))) {
            return c;
        }
    }
    throw ControlNotFound(m_name.toStdString() + ": no control " + name.toStdString() +
                          (index >= 0 ? "(" + std::to_string(index) + ")" : std::string()));
}

void throwOtherClass(const Form& form, const QString& name, int index, const QWidget* control,
                     const char* expected) {
    throw ControlNotFound(form.name().toStdString() + ": " + name.toStdString() +
                          (index >= 0 ? "(" + std::to_string(index) + ")" : std::string()) +
                          " is a " + control->metaObject()->className() + ", not a " + expected);
}

QList<QWidget*> Form::controlArray(const QString& name) const {
    QList<QWidget*> out;
    if (!m_window) {
        return out;
    }
    auto* w = static_cast<FormWindow*>(m_window.data());
    for (int i = 0;; ++i) {
        QWidget* c = w->m_controls.value(controlKey(name, i));
        if (!c) {
            break;
        }
        out.append(c);
    }
    return out;
}

QList<QWidget*> Form::allControls() const {
    return m_window ? static_cast<FormWindow*>(m_window.data())->m_order : QList<QWidget*>();
}

void Form::windowActivated() {
    onActivate();
}

} // namespace forms

#include "Form.moc"
