#include "Fenetres.h"

#include "Configure.h"
#include "FenPrin.h"
#include "tools/FenBOutils.h"

namespace app {

void brancherFenetres() {
    FenPrin::basculerBOutils = FenBOutils::basculer;
    FenPrin::ouvrirConfig = [] { ouvrirConfiguration(FenPrin::instance(), Configure::instance()); };
}

} // namespace app
