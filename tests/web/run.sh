#!/usr/bin/env bash
# The browser build's tests: builds the site (./web.sh), then plays it under
# Node against the native plain console and in headless Chromium by keys, and
# plays released games (qlnmake --release) there.
# Needs the native player in build/ (./test.sh builds it first).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure_packages.sh
ensure_packages chromium
cmake --build build --target yol qlnmake >/dev/null
./web.sh
node --no-experimental-fetch tests/web/node_test.js
node tests/web/page_test.js
node tests/web/release_test.js
