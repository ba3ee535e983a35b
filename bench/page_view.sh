#!/usr/bin/env bash
# Builds the page view benchmark in release mode and prints its figures: pages of 1 MB,
# ordinary and hostile, read from the click to the page whole.
#   bash bench/page_view.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source bench/common.sh
build_bench lx_page_view_bench
build-bench/bin/lx_page_view_bench
