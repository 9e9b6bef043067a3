#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Python package's leg of CI: clones the committed tree to a temporary
# folder (nothing of a working tree comes along), creates a fresh virtual
# environment with Debian's Python, installs the package with the README's
# command, offline, and runs its tests there: the whole suite, the 5 GiB
# sparse file included, then the differential tests again on the portable
# scan path. Checks that the extension exports its init function alone, and
# runs the benchmark briefly, whose answers are checked while it times.
# Installs the Debian packages it needs when they are missing. Exits non-zero
# on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

needed=()
for package in python3-venv python3-dev python3-pip python3-setuptools python3-pytest python3-hypothesis \
  python3-numpy cmake g++; do
  installed "$package" || needed+=("$package")
done
if [ ${#needed[@]} -gt 0 ]; then
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${needed[@]}"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
git clone -q "$PWD" "$work/seekra"
cd "$work/seekra"

# The README's install command. The environment sees Debian's site packages:
# pip's wheel builder, pytest, Hypothesis and NumPy.
/usr/bin/python3 -m venv --system-site-packages "$work/venv"
"$work/venv/bin/pip" install --no-build-isolation --no-index ./python

python="$work/venv/bin/python"
# The installed package, not the clone's sources, is the one tested.
(cd / && "$python" -c 'import seekra, sys; assert seekra.__file__.startswith(sys.prefix), seekra.__file__')

extension="$(cd / && "$python" -c 'import seekra._seekra as m; print(m.__file__)')"
exports="$(nm -D --defined-only "$extension" | awk '{print $3}')"
[ "$exports" = "PyInit__seekra" ] || { echo "the extension exports more than PyInit__seekra: $exports" >&2; exit 1; }

# The README's test command, with the slow tests too.
"$python" -m pytest -q -m "" python/tests
SEEKRA_SCAN_PATH=portable "$python" -m pytest -q python/tests/test_differential.py python/tests/test_bounds.py \
  python/tests/test_ignore_case.py

(cd / && "$python" -m seekra.bench --quick)
echo "python: installed from a clean clone, tests passed"
