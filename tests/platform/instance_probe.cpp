// Asks, as a second process would, whether another instance runs: exit code 1 for yes.
// With "abandon" it takes the lock and dies without releasing it, as a crashed program would.
// With "hold" it prints its answer and keeps the lock until its standard input closes.
#include "platform/Instance.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    const int answer = platform::AnotherInstanceRunning() ? 1 : 0;
    if (argc > 1 && std::strcmp(argv[1], "abandon") == 0) {
        _exit(answer);
    }
    if (argc > 1 && std::strcmp(argv[1], "hold") == 0) {
        std::printf("%d\n", answer);
        std::fflush(stdout);
        char c = 0;
        while (::read(STDIN_FILENO, &c, 1) > 0) {
        }
    }
    return answer;
}
