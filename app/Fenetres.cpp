#include "Fenetres.h"

#include "FenPrin.h"

namespace app {

void brancherFenetres() {}

} // namespace app
