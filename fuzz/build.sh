#!/bin/sh
# Builds the fuzz targets (vesk loader, qel loader, side files) with clang and, given a time
# in seconds, runs the three at once on corpora seeded from the fixtures, the sample house
# and the inputs kept in fuzz/corpus (each target on `forks` processes, 2 by default).
#   fuzz/build.sh [build folder] [seconds] [forks]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/fuzz"}
seconds=${2:-0}
forks=${3:-2}
mkdir -p "$build"
build=$(cd "$build" && pwd)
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
cp "$root"/fuzz/corpus/vesk/* "$corpus/"
qel_corpus="$build/corpus_qel"
mkdir -p "$qel_corpus"
for stem in "$root/tests/fixtures/qel/tiny" "$root/samples/house"; do
    if [ -f "$stem.w5e" ] && [ -f "${stem}S.csv" ]; then
        { cat "$stem.w5e"; printf '#CSV#'; cat "${stem}S.csv"; } > "$qel_corpus/$(basename "$stem")"
    fi
done
cp "$root"/fuzz/corpus/qel/* "$qel_corpus/"
# Side files: the first byte picks the file, in the order of fuzz_side_files.cpp.
side_corpus="$build/corpus_side"
mkdir -p "$side_corpus"
pick=0
for suffix in _x.txt _y.txt _z.txt _xyz.txt _ank.txt _hi.txt _Lk.txt _ff.txt _fl.txt _pt.txt _At.txt _wall.txt; do
    for file in "$root/tests/fixtures/side_files/house$suffix" "$root/samples/house$suffix"; do
        if [ -f "$file" ]; then
            { printf "\\$(printf '%03o' $pick)"; cat "$file"; } > "$side_corpus/$(basename "$(dirname "$file")")$suffix"
        fi
    done
    pick=$((pick + 1))
done
{ printf '\015'; cat "$root/samples/house_path.mem"; } > "$side_corpus/path.mem"
cp "$root"/fuzz/corpus/side/* "$side_corpus/"
if [ "$seconds" -gt 0 ]; then
    for run in "fuzz_vesk_loader $corpus" "fuzz_qel_loader $qel_corpus" "fuzz_side_files $side_corpus"; do
        set -- $run
        (cd "$build" && "./$1" "$2" -fork="$forks" -max_total_time="$seconds" -max_len=65536 \
            -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 > "$1.log" 2>&1; echo "exit $?" >> "$1.log") &
    done
    wait
fi
