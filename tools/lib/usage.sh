# shellcheck shell=bash
# Sourced first by the tools' shell scripts: "--help" or "-h" prints the script's opening comment
# (what it does and how to call it) and exits, before the script installs, builds or runs anything.
#   . "$(dirname "$0")/lib/usage.sh" && answer_help "$0" "$@"
answer_help() {
  local script="$1"
  shift
  case "${1:-}" in
    -h | --help)
      sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p;};}' "$script"
      exit 0
      ;;
  esac
}
