# shellcheck shell=bash
# Sourced by bench/dump_compare.sh and bench/run_reader_bench.sh: the bench
# file of 1,000,000 entity records in UTF-8 (with mark), CP932 and UTF-16.
# kesmo_bench_files DIR makes DIR/jwc_1m_utf8.txt, jwc_1m_cp932.txt and
# jwc_1m_utf16.txt with bench/gen_exchange.py unless all three are there. Run
# from the repository root.
kesmo_bench_files() {
  local dir="$1"
  if [ ! -f "$dir/jwc_1m_utf8.txt" ] || [ ! -f "$dir/jwc_1m_cp932.txt" ] ||
    [ ! -f "$dir/jwc_1m_utf16.txt" ]; then
    python3 bench/gen_exchange.py --records 1000000 --out "$dir/jwc_1m_utf8.txt" \
      --out-cp932 "$dir/jwc_1m_cp932.txt" --out-utf16 "$dir/jwc_1m_utf16.txt"
  fi
}
