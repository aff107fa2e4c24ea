#include "Fenetres.h"

#include "Apropos.h"
#include "Configure.h"
#include "Conseils.h"
#include "FenPrin.h"
#include "tools/FenBOutils.h"

namespace app {

void brancherFenetres(FenPrin& prin) {
    QObject::connect(&prin, &FenPrin::conseilsDemandes, &prin,
                     [] { forms::instance<Conseils>().ShowModal(); });
    QObject::connect(&prin, &FenPrin::aproposDemande, &prin,
                     [] { forms::instance<Apropos>().ShowModal(); });
    QObject::connect(&prin, &FenPrin::configurationDemandee, &prin,
                     [&prin] { prin.ouvrirConfiguration(forms::instance<Configure>()); });
    QObject::connect(&prin, &FenPrin::boiteAOutilsDemandee, &prin,
                     [] { FenBOutils::basculer(!forms::instance<FenBOutils>().isLoaded()); });
}

} // namespace app
