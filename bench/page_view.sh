#!/usr/bin/env bash
# Builds the page view benchmark in release mode and prints its figures: pages of 1 MB,
# ordinary and hostile, read and shown; Ctrl+A and Ctrl+C on the page of 100,000
# descendants. Runs under Xvfb where it is installed, so that Ctrl+A fills the selection
# as it does under X11; else offscreen, without that figure.
#   bash bench/page_view.sh [kilobytes]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source bench/common.sh
build_bench lx_page_view_bench
if command -v Xvfb >/dev/null; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  sleep 1
  DISPLAY=$display QT_QPA_PLATFORM=xcb build-bench/bin/lx_page_view_bench "$@"
else
  build-bench/bin/lx_page_view_bench "$@"
fi
