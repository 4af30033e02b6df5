#!/usr/bin/env bash
# Collects the seeds of one fuzz target into a folder: the target's own corpus
# (fuzz/corpus/<target>: regression cases and hand-made seeds) and the test
# fixtures that fit it, so that the seeds follow the fixtures instead of copies.
#   fuzz/collect-seeds.sh TARGET FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
target="$1"
out="$2"
mkdir -p "$out"

if [ -d "fuzz/corpus/$target" ]; then
  find "fuzz/corpus/$target" -maxdepth 1 -type f -exec cp -t "$out" {} +
fi

golden=tests/dimension/data/golden
case "$target" in
  reader)
    for f in tests/exchange/data/*.txt "$golden"/*.in.txt samples/*.txt; do
      [ -e "$f" ] && cp "$f" "$out/fixture_$(basename "$f")"
    done
    ;;
  settings)
    for f in "$golden"/*.dat samples/*.Quelt.dat; do
      [ -e "$f" ] && cp "$f" "$out/fixture_$(basename "$f")"
    done
    ;;
  run)
    # The run's input: the settings file, a NUL byte, the exchange file.
    for dat in "$golden"/*.dat; do
      name="$(basename "$dat" .dat)"
      [ -e "$golden/$name.in.txt" ] || continue
      { cat "$dat"; printf '\0'; cat "$golden/$name.in.txt"; } >"$out/fixture_$name.run"
    done
    for drawing in samples/*.txt; do
      [ "$(basename "$drawing")" = README.md ] && continue
      { cat samples/default.Quelt.dat; printf '\0'; cat "$drawing"; } \
        >"$out/fixture_sample_$(basename "$drawing" .txt).run"
    done
    ;;
esac
