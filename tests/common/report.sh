# shellcheck shell=bash
# Sourced by the test scripts that report one line per check: report counts the
# results in $passed and $failed.

passed=0
failed=0

# report ok LABEL, or report fail LABEL REASON.
report() {
  if [ "$1" = ok ]; then
    passed=$((passed + 1))
    echo "PASS $2"
  else
    failed=$((failed + 1))
    echo "FAIL $2: $3"
  fi
}
