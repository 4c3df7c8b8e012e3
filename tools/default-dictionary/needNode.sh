# Sourced by the default-dictionary tools: makes sure node and npm are there,
# from Debian's packages when they are missing (as root).
need_node() {
  command -v node >/dev/null && command -v npm >/dev/null && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "$(basename "$0"): node and npm are missing (run as root once, or install nodejs and npm)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null
}
