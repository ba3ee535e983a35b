#!/usr/bin/env bash
# Builds the termbase-scale benchmark in release mode and runs it on a termbase of
# 100,000 entries bound to each synthetic ontology given by its size (default 100,000 and
# 1,000,000 concepts): the open with the pages published, edits in the main window with
# the termbase editor open, publishing again, and the browsing of the biggest entry. The
# ontologies and their termbases are made on first use and kept in build-bench/data/;
# each run works on a copy. LX_PARTS chooses parts of the run (publish, open, edits,
# browse; all when unset).
#   bash bench/termbase_scale.sh [sizes...]
#   LX_PARTS="open edits" bash bench/termbase_scale.sh 100000
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source bench/common.sh
build_bench lx_make_termbase lx_termbase_scale_bench
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(100000 1000000)
for n in "${sizes[@]}"; do
  file=$(synthetic_ontology "$n")
  kept=$(synthetic_termbase "$n" 100000)
  run="build-bench/data/termbase-scale-$n"
  rm -rf "$run"
  cp -r "$kept" "$run"
  # The copy's hundreds of megabytes reach the disk now, not during the timed edits,
  # whose commits would otherwise wait behind them.
  sync
  build-bench/bin/lx_termbase_scale_bench "$run" ${LX_PARTS:-}
  rm -rf "$run"
done
