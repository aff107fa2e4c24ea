#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a bounded time, starting from the seeds in the
# tree (which it leaves alone); fails when a target finds an input that breaks it.
# Usage: fuzz/run.sh BUILD_FOLDER [SECONDS_PER_TARGET] [TARGET...]
# The inputs found are kept in BUILD_FOLDER/fuzz-work/<target>/findings/.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder configured with -DTAVELO_FUZZ=ON}" && pwd)
seconds=${2:-60}
shift 2 || shift $#
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for seeds in "$root"/fuzz/corpus/*/; do
        targets+=("$(basename "$seeds")")
    done
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

work=$build/fuzz-work
status=0
for name in "${targets[@]}"; do
    target=$build/bin/fuzz_$name
    if [ ! -x "$target" ]; then
        echo "fuzz: no target $target" >&2
        status=1
        continue
    fi
    mkdir -p "$work/$name/corpus" "$work/$name/findings"
    args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -use_value_profile=1
          -print_final_stats=1
          -artifact_prefix="$work/$name/findings/")
    if [ -f "$root/fuzz/dict/$name.dict" ]; then
        args+=(-dict="$root/fuzz/dict/$name.dict")
    fi
    echo "fuzz: $name for ${seconds}s"
    if "$target" "${args[@]}" "$work/$name/corpus" "$root/fuzz/corpus/$name" \
        </dev/null >"$work/$name/log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^Done' "$work/$name/log" || true
    else
        echo "fuzz: $name failed; its log ends with:" >&2
        tail -n 80 "$work/$name/log" >&2
        echo "fuzz: inputs kept in $work/$name/findings/:" >&2
        ls -l "$work/$name/findings" >&2
        status=1
    fi
done
exit $status
