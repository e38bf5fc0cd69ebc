#!/bin/sh
# Builds the loader fuzz targets (vesk and qel) with clang and, given a time in seconds,
# runs each on a corpus seeded from the fixtures and the sample house.
#   fuzz/build.sh [build folder] [seconds]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/fuzz"}
seconds=${2:-0}
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build" -j8 --target fuzz_vesk_loader fuzz_qel_loader fuzz_side_files
corpus="$build/corpus"
mkdir -p "$corpus"
for stem in "$root/tests/fixtures/vesk/tiny" "$root/samples/house"; do
    if [ -f "$stem.dat" ] && [ -f "$stem.plt" ]; then
        { cat "$stem.dat"; printf '#PLT#'; cat "$stem.plt"; } > "$corpus/$(basename "$stem")"
    fi
done
qel_corpus="$build/corpus_qel"
mkdir -p "$qel_corpus"
for stem in "$root/tests/fixtures/qel/tiny" "$root/samples/house"; do
    if [ -f "$stem.w5e" ] && [ -f "${stem}S.csv" ]; then
        { cat "$stem.w5e"; printf '#CSV#'; cat "${stem}S.csv"; } > "$qel_corpus/$(basename "$stem")"
    fi
done
if [ "$seconds" -gt 0 ]; then
    "$build/fuzz_vesk_loader" "$corpus" -max_total_time="$seconds" -max_len=65536 \
        -rss_limit_mb=2048 -timeout=20 -print_final_stats=1
    "$build/fuzz_qel_loader" "$qel_corpus" -max_total_time="$seconds" -max_len=65536 \
        -rss_limit_mb=2048 -timeout=20 -print_final_stats=1
fi
