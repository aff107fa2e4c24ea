// Host side of the component model: creating a control by class name inside a window, and
// talking to it by property and method names.
#pragma once

#include "Com.h"

#include <QVariantMap>
#include <QWidget>
#include <chrono>
#include <stdexcept>

namespace com {

// A failure of the component model, with its result code.
class Error : public std::runtime_error {
public:
    Error(HRESULT code, const QString& what)
        : std::runtime_error(what.toStdString()), m_code(code) {}
    HRESULT code() const { return m_code; }

private:
    HRESULT m_code;
};

class HostedControlPrivate;

// Bounds of the host's asynchronous read of an address (a control's picture): a body larger than
// maxBytes, a download that makes no progress for stall, or one still running after total, ends
// as a failed read. Files are read only when they are regular files, never more than
// maxBytes + 1 bytes, off the window's thread.
struct AsyncReadLimits {
    qint64 maxBytes = 32 * 1024 * 1024;
    std::chrono::milliseconds stall{30000};
    std::chrono::milliseconds total{120000};
};
AsyncReadLimits asyncReadLimits();
void setAsyncReadLimits(const AsyncReadLimits& limits);

// A control created by class name and held by a window. The widget is the host's frame around the
// control's own window; child controls of the window go into container(). Geometry is the
// widget's, in pixels; the form layer converts twips.
class HostedControl : public QWidget {
    Q_OBJECT
public:
    // Resolves progId in the class registry, loads its library, creates the instance, sets its
    // site and restores it from storedKeys (keys compared without regard to case); an empty map
    // still restores (every key at its default). Throws Error when the class can't be created.
    static HostedControl* create(const QString& progId, const QString& name, QWidget* parent,
                                 const QVariantMap& storedKeys, bool userMode = true);
    ~HostedControl() override;

    QString name() const;
    QWidget* container() const;

    // Late-bound access by name; throw Error on failure (unknown name, overflow, ...).
    QVariant get(const QString& property) const;
    void put(const QString& property, const QVariant& value);

    // The extender's ToolTipText (shown by the host as the widget's tooltip).
    QString toolTipText() const;

    // The stored keys as the control saves them now.
    QVariantMap save() const;

    IOleControl* control() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    // An event of the control, arguments by reference (a handler may change them).
    void controlEvent(const QString& name, QVariantList& args);
    // The control reported a property change.
    void propertyChanged(const QString& name);

private:
    HostedControl(QWidget* parent);
    HostedControlPrivate* m_d;
    friend class HostedControlPrivate;
};

} // namespace com
