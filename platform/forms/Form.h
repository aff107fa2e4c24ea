// Window objects: a Form lives for the whole run; Load builds its window and controls from its
// stored layout and runs its load handler; Unload destroys them and keeps the object's fields.
#pragma once

#include "../OleColor.h"
#include "Twips.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <stdexcept>
#include <string>

namespace forms {

// Geometry of a control (or a window) in twips.
int leftOf(const QWidget* w);
int topOf(const QWidget* w);
int widthOf(const QWidget* w);
int heightOf(const QWidget* w);
void setLeft(QWidget* w, int tw);
void setTop(QWidget* w, int tw);
void setWidth(QWidget* w, int tw);
void setHeight(QWidget* w, int tw);
void moveTo(QWidget* w, int left, int top);

// A control asked for by a name (and index) the window doesn't have.
class ControlNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FormWindow;
class Form;

// Throws ControlNotFound for a control whose class isn't the one the code expects.
[[noreturn]] void throwOtherClass(const Form& form, const QString& name, int index,
                                  const QWidget* control, const char* expected);

class Form : public QObject {
    Q_OBJECT
public:
    // layoutResource: the stored layout, e.g. ":/layouts/FenPrin.layout".
    Form(const QString& name, const QString& layoutResource);
    ~Form() override;

    QString name() const { return m_name; }

    // Builds the window and its controls, then runs onLoad(); nothing when already loaded.
    void Load();
    // Runs onUnload(), then destroys the controls and the window; the object's fields stay.
    void Unload();
    bool isLoaded() const { return m_window != nullptr; }

    // Loads when needed and shows the window, modeless.
    void Show();
    // Loads when needed, shows the window modal and returns when it is hidden or unloaded.
    void ShowModal();
    void Hide();
    bool isModalOpen() const { return m_modalDepth > 0; }

    // The window, null while unloaded.
    QWidget* window() const;

    // Window geometry in twips.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int tw);
    void setTop(int tw);
    void setWidth(int tw);
    void setHeight(int tw);
    void Move(int left, int top);

    QString caption() const;
    void setBackColor(platform::OLE_COLOR c);
    // Topmost, shown without being activated; or an ordinary window again.
    void setTopMost(bool on);
    // The window that owns this one: an owned window stays above its owner and is minimised and
    // restored with it. Takes effect now and at every load.
    void setOwner(QWidget* owner);
    void minimize();

    // A control by name, and by index inside a control array; throws ControlNotFound, also for
    // a control of another class than T.
    QWidget* control(const QString& name, int index = -1) const;
    template <class T> T* ctl(const QString& name, int index = -1) const {
        QWidget* c = control(name, index);
        T* typed = qobject_cast<T*>(c);
        if (!typed) {
            throwOtherClass(*this, name, index, c, T::staticMetaObject.className());
        }
        return typed;
    }
    // The elements of a control array, in index order.
    QList<QWidget*> controlArray(const QString& name) const;
    // Every control, in layout order.
    QList<QWidget*> allControls() const;

signals:
    // The modal show of this window ends (hidden or unloaded).
    void modalEnded();

protected:
    virtual void onLoad() {}
    // Fills the window's typed controls once Load has built the controls, before onLoad; a
    // failure fails the load. Empties them when Unload destroys the controls, after onUnload.
    virtual void bindControls() {}
    virtual void releaseControls() {}
    virtual void onActivate() {}
    virtual void onUnload() {}
    // Asked when the window is closed by the window system (Alt+F4); the default unloads.
    virtual void onCloseRequest() { Unload(); }

private:
    friend class FormWindow;
    void buildFromLayout();
    void windowActivated();

    QString m_name;
    QString m_layoutResource;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_owner;
    int m_modalDepth = 0;
    QVariantMap m_windowProps;
};

// The loaded windows, in load order.
QList<Form*> loadedForms();

// The program's window object of class T: made on first use, it lives for the whole run while
// its window and controls come and go with Load and Unload.
template <class T> T& instance() {
    static T* const form = new T;
    return *form;
}

// Typed controls: the header generated from a window's layout (ui_<Name>.h) declares one member
// per control and fills them through these; a missing control or one of another class throws
// ControlNotFound.

template <class T> void bindControl(const Form& form, T*& member, const char* name) {
    member = form.ctl<T>(QLatin1String(name));
}

// The elements First to Last of a control array, by their index in the layout.
template <class T, int First, int Last> class ControlArray {
    static_assert(First >= 0 && First <= Last);

public:
    explicit constexpr ControlArray(const char* name) : m_name(name) {}

    // The element of that index; throws ControlNotFound for an index the array doesn't have,
    // or while the window is unloaded.
    T* operator[](int index) const {
        T* c = index >= First && index <= Last ? m_items[static_cast<std::size_t>(index - First)]
                                               : nullptr;
        if (!c) {
            throw ControlNotFound(std::string(m_name) + ": no element " + std::to_string(index));
        }
        return c;
    }
    // The elements in index order.
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void bind(const Form& form) {
        for (int i = First; i <= Last; ++i) {
            m_items[static_cast<std::size_t>(i - First)] = form.ctl<T>(QLatin1String(m_name), i);
        }
    }

private:
    const char* m_name;
    std::array<T*, Last - First + 1> m_items{};
};

// A window whose code reaches its controls through `ui`, the members generated from its layout
// (Ui: ui::<Name> of ui_<Name>.h): filled at each load before onLoad, null while unloaded.
template <class Ui> class FormWith : public Form {
public:
    FormWith() : Form(QString::fromUtf8(Ui::kName), QString::fromUtf8(Ui::kLayout)) {}
    FormWith(const QString& name, const QString& layoutResource) : Form(name, layoutResource) {}

    Ui ui;

protected:
    void bindControls() override { ui.bind(*this); }
    void releaseControls() override { ui = Ui{}; }
};

} // namespace forms
