// Asks, as a second process would, whether another instance runs: exit code 1 for yes.
// With "abandon" it takes the lock and dies without releasing it, as a crashed program would.
#include "platform/Instance.h"

#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    const int answer = platform::AnotherInstanceRunning() ? 1 : 0;
    if (argc > 1 && std::strcmp(argv[1], "abandon") == 0) {
        _exit(answer);
    }
    return answer;
}
