#include "Fenetres.h"

#include "Configure.h"
#include "FenPrin.h"

namespace app {

void brancherFenetres() {
    FenPrin::ouvrirConfig = [] { ouvrirConfiguration(FenPrin::instance(), Configure::instance()); };
}

} // namespace app
