# Bash completion for the Kelvane programs: options, targets and the files each
# argument takes. Installed once for every program name; bash-completion loads
# it by the name of the command being completed.

# Targets of tintwork and kelvane-convert.
_kelvane_targets="01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 ZTK"

# _kelvane_files PATTERN: files matching the pattern (and folders, to walk into).
_kelvane_files() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local IFS=$'\n'
  COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X "!$1" -- "$cur"))
}

# _kelvane_info: --help and --version, alone as the first argument.
_kelvane_info() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  [[ $COMP_CWORD -eq 1 && $cur == -* ]] || return 1
  COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
}

_kelvane_mflist() {
  _kelvane_info && return
  case $COMP_CWORD in
    1) _kelvane_files '*.[cC][gG][mM]' ;;
    2) _kelvane_files '*.[tT][xX][tT]' ;;
  esac
}

_kelvane_mfbuild() {
  _kelvane_info && return
  case $COMP_CWORD in
    1) _kelvane_files '*.[cC][gG][mM]' ;;
    2) _kelvane_files '*.[tT][xX][tT]' ;;
  esac
}

_kelvane_tintwork() {
  _kelvane_info && return
  [[ $COMP_CWORD -eq 1 ]] &&
    COMPREPLY=($(compgen -W "$_kelvane_targets" -- "${COMP_WORDS[COMP_CWORD]}"))
}

_kelvane_convert() {
  _kelvane_info && return
  case $COMP_CWORD in
    1 | 3) _kelvane_files '*.[cC][gG][mM]' ;;
    2) COMPREPLY=($(compgen -W "$_kelvane_targets" -- "${COMP_WORDS[COMP_CWORD]}")) ;;
  esac
}

_kelvane_rastel() {
  _kelvane_info && return
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  case $prev in
    -Z | -z) COMPREPLY=($(compgen -W "1 3 4 9" -- "$cur")); return ;;
    -F | -f) COMPREPLY=($(compgen -W "png svg pdf" -- "$cur")); return ;;
    -H | -h | -W | -w | -S | -s | -N | -n) return ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "-Z -H -W -B -T -P -F -S -N" -- "$cur"))
    return
  fi
  _kelvane_files '*.[cC][gG][mM]'
}

_kelvane_install() { _kelvane_info; }

complete -F _kelvane_mflist -o filenames mflist
complete -F _kelvane_mfbuild -o filenames mfbuild
complete -F _kelvane_tintwork tintwork
complete -F _kelvane_convert -o filenames kelvane-convert
complete -F _kelvane_rastel -o filenames rastel
complete -F _kelvane_install kelvane-install
