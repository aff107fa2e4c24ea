// The About window of the panel library.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vykpanel {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblControlInfo() const { return m_lblControlInfo; }
    QLabel* lblEmail() const { return m_lblEmail; }
    QPushButton* cmdOk() const { return m_cmdOk; }

    // Windows of this kind alive at the moment.
    static int liveCount();
    ~frmAbout() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();

    QLabel* m_lblControlInfo;
    QLabel* m_lblLegal;
    QLabel* m_lblEmail;
    QPushButton* m_cmdOk;
};

// Shows a fresh About window modally and releases it when it has closed.
void showAboutBox(QWidget* parent);

} // namespace vykpanel
