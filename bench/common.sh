# shellcheck shell=bash disable=SC2034 # $other and $rest: read by the script that sources this
# The opening the bench scripts that run the program share, sourced with the script's own
# arguments: sets $root (the checkout), brings start_xvfb and wait_window (scripts/xvfb.sh), and
# reads the --against option: with "--against DIR" first, DIR's absolute path goes into $other
# and the arguments after it into $rest; otherwise $other is empty and every argument goes into
# $rest.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=../scripts/xvfb.sh
source "$root/scripts/xvfb.sh"

other=
if [ "${1:-}" = --against ]; then
    other=$(cd "${2:?--against needs a build folder}" && pwd)
    shift 2
fi
rest=("$@")
