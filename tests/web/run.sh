#!/usr/bin/env bash
# The browser build's tests: builds the site (./web.sh), then plays it under
# Node against the native plain console and in headless Chromium by keys, and
# plays released games (qlnmake --release) there, the single file in
# headless Firefox too.
# Needs the native player in build/ (./test.sh builds it first).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure_packages.sh
ensure_packages chromium firefox-esr
cmake --build build --target yol qlnmake >/dev/null
./web.sh
node --no-experimental-fetch tests/web/node_test.js
node tests/web/page_test.js
node tests/web/release_test.js
node --experimental-websocket tests/web/firefox_test.js
# The page's payload and its time to the first text: a benchmark, which
# reports and never fails the tests.
node bench/web_first_text.js || echo "the page's benchmark did not run"
