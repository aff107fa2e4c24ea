# shellcheck shell=bash
# Sourced by the bench scripts that can measure another build beside the one given.

# against_option ARGUMENT...: with "--against DIR" first, DIR's absolute path into $other and the
# arguments after it into $rest; otherwise $other is empty and every argument goes into $rest.
against_option() {
    other=
    if [ "${1:-}" = --against ]; then
        other=$(cd "${2:?--against needs a build folder}" && pwd)
        shift 2
    fi
    rest=("$@")
}
