// A stored window layout from bytes: the window loads with its controls or the load fails with
// an error; either way the window unloads cleanly.
#include "FuzzSupport.h"
#include "platform/Errors.h"
#include "platform/forms/Form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

using fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::appWithControlLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::scratch() + QStringLiteral("/Fuzz.layout");
    {
        QFile f(path);
        require(f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                        static_cast<qint64>(size),
                "layout file");
    }
    forms::Form form(QStringLiteral("Fuzz"), path);
    platform::ignoreErrors(platform::lcForms, "fuzzed layout", [&] { form.Load(); });
    if (form.isLoaded()) {
        for (QWidget* c : form.allControls()) {
            require(c != nullptr && c->window() == form.window(), "control of the window");
        }
        form.Unload();
        require(!form.isLoaded(), "unloaded");
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
