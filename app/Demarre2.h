// The start-up window: the second-instance question, the black-to-blue splash, and the timer
// that loads the main window.
#pragma once

#include "ui_Demarre2.h"

#include <functional>

namespace app {

class Demarre2 : public forms::FormWith<ui::Demarre2> {
    Q_OBJECT
public:
    Demarre2();

    // The 256 bands from black at the top to pure blue at the bottom, for a client area of the
    // given size in pixels.
    static QImage bandes(const QSize& taille);

    // What the timer's tick does: loads the main window.
    void setChargement(std::function<void()> charger) { m_charger = std::move(charger); }

protected:
    void onLoad() override;

private:
    std::function<void()> m_charger;
};

} // namespace app
