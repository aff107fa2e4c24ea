#include "Fenetres.h"

#include "FenPrin.h"
#include "tools/FenBOutils.h"

namespace app {

void brancherFenetres() {
    FenPrin::basculerBOutils = FenBOutils::basculer;
}

} // namespace app
