# Shared by the shell tests: a scratch folder as the working directory and as HOME, and two assertions.
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
HOME=$(mktemp -d)
trap 'rm -rf "$HOME"' EXIT
cd

fail() {
    printf '%s\n' "$@" >&2
    exit 1
}

# expectEqual WHAT ACTUAL EXPECTED
expectEqual() {
    [[ $2 == "$3" ]] || fail "$1: expected \"$3\", got:" "$2"
}

# expectIn TEXT PHRASE
expectIn() {
    [[ $1 == *"$2"* ]] || fail "expected \"$2\" in:" "$1"
}
