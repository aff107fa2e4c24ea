#include "Fenetres.h"

#include "Apropos.h"
#include "Configure.h"
#include "Conseils.h"
#include "FenPrin.h"
#include "tools/FenBOutils.h"

namespace app {

void brancherFenetres() {
    FenPrin::ouvrirConseils = [] { forms::instance<Conseils>().ShowModal(); };
    FenPrin::ouvrirApropos = [] { forms::instance<Apropos>().ShowModal(); };
    FenPrin::basculerBOutils = FenBOutils::basculer;
    FenPrin::ouvrirConfig = [] {
        forms::instance<FenPrin>().ouvrirConfiguration(forms::instance<Configure>());
    };
}

} // namespace app
