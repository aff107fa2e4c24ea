// Asks, as a second process would, whether another instance runs: exit code 1 for yes.
#include "platform/Instance.h"

int main() {
    return platform::AnotherInstanceRunning() ? 1 : 0;
}
