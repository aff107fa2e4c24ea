#include "Fenetres.h"

#include "Apropos.h"
#include "Configure.h"
#include "Conseils.h"
#include "FenPrin.h"
#include "tools/FenBOutils.h"

namespace app {

void brancherFenetres() {
    FenPrin::ouvrirConseils = [] { Conseils::instance().ShowModal(); };
    FenPrin::ouvrirApropos = [] { Apropos::instance().ShowModal(); };
    FenPrin::basculerBOutils = FenBOutils::basculer;
    FenPrin::ouvrirConfig = [] { ouvrirConfiguration(FenPrin::instance(), Configure::instance()); };
}

} // namespace app
