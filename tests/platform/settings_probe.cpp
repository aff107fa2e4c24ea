// A run of its own for the settings tests: saves twice, as a start of the program would, and
// exits with 1 when anything was saved, 0 otherwise. With "full", the files it writes can't grow
// past 4 kB, as on a disk without room. With "set SECTION KEY VALUE", it saves that one setting
// once instead.
#include "platform/Settings.h"

#include <csignal>
#include <cstring>
#include <sys/resource.h>

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "set") == 0) {
        return platform::SaveSetting(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]),
                                     QString::fromUtf8(argv[4]))
                   ? 1
                   : 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "full") == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    const QString big(8192, u'x');
    const bool one = platform::SaveSetting("A", "k", big);
    const bool two = platform::SaveSettings({{"A", "k", "2"}, {"B", "j", big}});
    return one || two ? 1 : 0;
}
