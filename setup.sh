# Sourced by ./run and ./test: installs the Debian packages the project needs
# when any is missing, through sudo when not root.
medl_packages=(cmake ninja-build g++ qt6-base-dev libgtest-dev fonts-liberation2 fonts-urw-base35 fonts-noto-mono poppler-utils qpdf libbenchmark-dev libsqlite3-dev libxml2-utils xsltproc python3 mariadb-server mariadb-client)

# Qt's own Swedish texts, and the locales package for a decimal-comma locale.
medl_packages+=(qt6-translations-l10n locales)

# The locale test needs a decimal-comma locale; a fresh machine has none.
medl_locale() {
  locale -a 2>/dev/null | grep -qix 'sv_SE\.utf-\?8' && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Generating the locale sv_SE.UTF-8"
  $sudo localedef -i sv_SE -c -f UTF-8 -A /usr/share/locale/locale.alias sv_SE.UTF-8 ||
    echo "sv_SE.UTF-8 could not be generated; the locale test will be skipped"
}

medl_setup() {
  local missing=()
  for p in "${medl_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then medl_locale; return 0; fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q || true
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  medl_locale
}

medl_build() {  # medl_build <build dir> [cmake options...]
  local dir="$1"; shift
  cmake -S "$medl_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir"
}
