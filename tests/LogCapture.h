// The lines Qt's logging writes while a capture lives, with their level and category.
#pragma once

#include <QByteArrayView>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>
#include <vector>

class LogCapture {
public:
    struct Line {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    // rules: logging rules that hold while the capture lives ("tavelo.*.debug=true").
    explicit LogCapture(const QString& rules = {})
        : m_rules(!rules.isEmpty()), m_previous(qInstallMessageHandler(&LogCapture::record)) {
        s_current = this;
        if (m_rules) {
            QLoggingCategory::setFilterRules(rules);
        }
    }
    ~LogCapture() {
        if (m_rules) {
            QLoggingCategory::setFilterRules(QString());
        }
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines of one level under one category.
    std::vector<QString> of(QtMsgType type, QByteArrayView category) const {
        std::vector<QString> found;
        for (const Line& l : lines) {
            if (l.type == type && l.category == category) {
                found.push_back(l.text);
            }
        }
        return found;
    }

    std::vector<Line> lines;

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        s_current->lines.push_back({type, QByteArray(context.category), text});
    }
    static inline LogCapture* s_current = nullptr;
    bool m_rules;
    QtMessageHandler m_previous;
};
