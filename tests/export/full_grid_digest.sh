#!/usr/bin/env bash
# Every whole-degree view's drawing calls, bit for bit: the SHA-256 of the
# full-grid trace as the window has always drawn it. Any change to the
# geometry, the scene or the trace that moves one pixel of one view fails.
set -euo pipefail
exporter=$1
expected=060ae7d28ccf3986e61cc3f8db3a65e7acea8ae27b16109fba1e12b378c984f0
actual=$("$exporter" --azimuth 0..360 --elevation 0..90 --format trace | sha256sum | cut -d' ' -f1)
if [ "$actual" != "$expected" ]; then
  echo "full-grid trace changed: sha256 $actual, expected $expected" >&2
  exit 1
fi
echo "full-grid trace unchanged (361 x 91 views)"
