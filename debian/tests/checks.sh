# SPDX-License-Identifier: MIT
# How a check of the installed package says what it found. Sourced by the autopkgtest
# (debian/tests/command-line, debian/tests/window) and scripts/check-package.

checked() { echo "ok: $*"; }
failed() {
    echo "FAILED: $*" >&2
    exit 1
}

# same_bytes WHAT ACTUAL EXPECTED: the two files hold the same bytes.
same_bytes() {
    cmp -s "$2" "$3" || failed "$1: $2 differs from the expected bytes in $3"
    checked "$1 ($(stat -c %s "$2") bytes)"
}
