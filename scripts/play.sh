#!/usr/bin/env bash
# Sets up, builds and starts Hardpoint. Without a display the game runs a short headless demo and writes
# a screenshot instead. Extra arguments go to the game (see --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DHARDPOINT_APP=ON
exec "$root/build/app/hardpoint" "$@"
