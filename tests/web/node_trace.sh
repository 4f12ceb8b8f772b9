#!/usr/bin/env bash
# The node entry of the web edition, called like the exporter.
set -euo pipefail
dir=${WEB_BUILD_DIR:-$(dirname "$0")/../../build-web}
if [ ! -f "$dir/parallelprojektion-trace.mjs" ]; then
  echo "node_trace: $dir/parallelprojektion-trace.mjs is missing: run bash scripts/web.sh" >&2
  exit 1
fi
exec node --no-experimental-fetch "$dir/parallelprojektion-trace.mjs" "$@"
