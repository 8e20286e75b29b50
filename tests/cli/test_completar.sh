#!/usr/bin/env bash
# The bash completion of tessivar-cli, run as bash runs it (COMP_LINE and COMP_POINT set, the
# function called), against an image that the command line makes: commands, options, partition
# names and paths of the disk named on the line, and names from the disk that must come back
# quoted so that inserting them runs nothing.
set -u
CLI=$1
COMPLETAR=$2
TMP=$3
rm -rf "$TMP" && mkdir -p "$TMP"
cd "$TMP" || exit 1
# shellcheck source=/dev/null
source "$COMPLETAR"
falhas=0

# What the completion answers for a line typed up to the cursor: the replies, one a line, sorted.
completa() {
  COMP_LINE="$CLI $1"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _tessivar_cli "$CLI"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}
# The kind of answer tessivar-cli itself gives ("palavras", "arquivos", "nada").
tipo() {
  "$CLI" __complete "$@" | tr '\0' '\n' | head -n 1
}
confere() {  # the line, the replies expected (one a line)
  local obtido
  obtido=$(completa "$1")
  if [ "$obtido" != "$2" ]; then
    printf 'FALHOU: "%s"\n  esperado: %s\n  obtido:   %s\n' "$1" "${2//$'\n'/ | }" "${obtido//$'\n'/ | }"
    falhas=$((falhas + 1))
  fi
}

"$CLI" init d.img 4096 >/dev/null && "$CLI" mkpart d.img OPL 128 && "$CLI" mkpart d.img "PP.Meu Jogo" 128 &&
  "$CLI" mkdir d.img OPL:/CD || exit 1
mkdir -p pc && : >"pc/a b.txt" && : >'pc/$(touch INVADIDO)' && : >$'pc/a\nlinha'
"$CLI" put d.img OPL:/CD pc/* || exit 1
cp d.img "disco com espaço.img"

# The line, then what comes back.
confere "l" "ls"
confere "rename" "rename-part"
confere "ls -" $'--help\n--json\n--lang\n-R\n-h\n-l'
confere "--lang " $'en\npt'
confere "parts d.img --lang " $'en\npt'
confere "initialize d.img --f" "--force"
confere "mkpart d.img X 128 --kind " $'app\npops\nuser'
confere "mkpart d.img --kind=p" "pops"
confere "format d.img OP" "OPL"
confere "format d.img +O" "+OPL"
confere "format d.img PP.M" 'PP.Meu\ Jogo'
confere "format 'disco com espaço.img' OP" "OPL"
confere "format disco\\ com\\ espaço.img OP" "OPL"
confere "ls d.img OP" "OPL:"
confere "ls d.img OPL:" "/CD/"
confere "ls d.img OPL:/CD/a" $'$\'/CD/a\\nlinha\'\n/CD/a\\ b.txt'
confere "get d.img 'OPL:/CD/a\\ " ""
confere "ls d.img 'OPL:/CD/a " "OPL:/CD/a b.txt"
confere "rm -r d.img OPL:/CD/\\$" '/CD/\$\(touch\ INVADIDO\)'
confere "ls d.img OPL:/NADA/" ""
confere "ls nao-existe.img OPL:/" ""
confere "ls d.img NADA:/" ""

# A reply put back on the line as the shell would read it gives the name on the disk, and runs
# nothing.
for linha in "rm -r d.img OPL:/CD/\\$" "ls d.img OPL:/CD/a"; do
  while IFS= read -r resposta; do
    eval "lido=OPL:$resposta"
    # shellcheck disable=SC2154
    "$CLI" ls d.img "$lido" >/dev/null 2>&1 || { echo "FALHOU: $resposta não é um caminho do disco"; falhas=$((falhas + 1)); }
  done < <(completa "$linha")
done
[ ! -e INVADIDO ] || { echo "FALHOU: um nome do disco foi executado"; falhas=$((falhas + 1)); }

# What each argument takes, by the arguments before it.
for caso in "arquivos:ls x" "arquivos:get d.img OPL:/CD/a x" "arquivos:put d.img OPL:/CD x" "nada:mkpart d.img N" "arquivos:mkpart --kind app x" \
  "nada:mv d.img OPL:/CD x" "nada:df d.img x" "arquivos:init x"; do
  # shellcheck disable=SC2086
  obtido=$(tipo ${caso#*:})
  [ "$obtido" = "${caso%%:*}" ] || { echo "FALHOU: \"${caso#*:}\" dá $obtido, não ${caso%%:*}"; falhas=$((falhas + 1)); }
done

[ "$falhas" -eq 0 ] && echo "completion: ok"
exit "$falhas"
