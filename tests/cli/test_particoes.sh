#!/usr/bin/env bash
# The partition commands of the command line: the kinds and the name rules of mkpart and
# rename-part, grow and shrink with their exit statuses, and partition names escaped on a
# terminal.
set -u
# shellcheck source=tests/cli/apoio.sh
source "$(dirname "${BASH_SOURCE[0]}")/apoio.sh"
# The messages checked below are the Portuguese ones.
export LANGUAGE=pt_BR
CLI=$1
TMP=$2
rm -rf "$TMP" && mkdir -p "$TMP"
cd "$TMP" || exit 1
repete() {  # text, times
  local t=""
  for ((i = 0; i < $2; i++)); do t+=$1; done
  printf '%s' "$t"
}

"$CLI" init d.img 8192 || exit 1

# Kinds: each stores its name as the console's programs look for it.
"$CLI" mkpart d.img PP.TEST 128 --kind app; confere "mkpart --kind app" 0 $?
"$CLI" mkpart d.img __.POPS 128 --kind pops; confere "mkpart --kind pops" 0 $?
"$CLI" mkpart d.img PP.TEST 128; confere "mkpart de usuário com PP." 0 $?
"$CLI" mkpart d.img __net 128; confere "mkpart de usuário com __net" 0 $?
"$CLI" mkpart d.img JOGO 128 --kind app 2>err; confere "mkpart --kind app sem PP." 5 $?
contem "aplicativo sem PP." err "começa com PP."
"$CLI" mkpart d.img __.POPS12 128 --kind pops 2>err; confere "mkpart --kind pops de nome ruim" 5 $?
"$CLI" mkpart d.img X 128 --kind jogo 2>/dev/null; confere "mkpart --kind desconhecido" 2 $?
"$CLI" parts d.img >out
for nome in "PP.TEST	" "__.POPS	" "+PP.TEST	" "+__net	"; do contem "parts mostra $nome" out "$nome"; done

# Names: what cannot be stored is refused with status 5; a long one is cut at a character
# boundary, said, and found again by what was typed.
for nome in "" "+" "A/B" $'A\e[31mB' $'A\tB' $'A\x7f'; do
  "$CLI" mkpart d.img "$nome" 128 2>/dev/null
  rc=$?
  confere "mkpart $(printf %q "$nome")" 5 $rc
done
longo=$(repete m 32)
"$CLI" mkpart d.img "$longo" 128 2>err; confere "mkpart de 32 bytes" 0 $?
contem "nome encurtado" err "foi gravado como +$(repete m 30)"
"$CLI" ls d.img "$longo" >/dev/null; confere "ls pelo nome digitado" 0 $?
"$CLI" mkpart d.img "${longo}m" 128 2>/dev/null; confere "mkpart de 33 bytes que encurta igual" 4 $?
acento="$(repete a 29)é"
"$CLI" mkpart d.img "$acento" 128 2>/dev/null; confere "mkpart com acento na fronteira" 0 $?
"$CLI" parts d.img >out
contem "cortado antes do acento" out "+$(repete a 29)	"
"$CLI" rename-part d.img PP.TEST OUTRO 2>err; confere "rename-part de aplicativo sem PP." 5 $?
"$CLI" rename-part d.img PP.TEST PP.NOVO; confere "rename-part de aplicativo" 0 $?
"$CLI" rename-part d.img +__net 'A/B' 2>/dev/null; confere "rename-part com barra" 5 $?

# Grow and shrink.
head -c 3000000 /dev/urandom >f.bin
"$CLI" mkpart d.img A 128 && "$CLI" put d.img A:/ f.bin; confere "mkpart e put" 0 $?
"$CLI" grow d.img A 1024 >out; confere "grow" 0 $?
contem "grow diz o que fez" out "+A: 128 MB → 1152 MB (sub-partições acrescentadas: 1024 MB)"
"$CLI" get d.img A:/f.bin sai >/dev/null && cmp -s f.bin sai/f.bin; confere "o arquivo fica" 0 $?
"$CLI" check d.img >/dev/null; confere "check depois do grow" 0 $?
"$CLI" grow d.img A 100 2>err; confere "grow de tamanho ruim" 1 $?
"$CLI" grow d.img __common 128 2>err; confere "grow do __common" 7 $?
"$CLI" grow d.img NADA 128 2>/dev/null; confere "grow de partição que não existe" 3 $?
"$CLI" shrink d.img A 512 2>err; confere "shrink que não é a soma das últimas" 1 $?
contem "shrink diz o que dá" err "dá para tirar 1024 MB"
"$CLI" shrink d.img A 1024 >out; confere "shrink" 0 $?
contem "shrink diz o que fez" out "+A: 1152 MB → 128 MB"
"$CLI" grow d.img A 128 >/dev/null && "$CLI" put d.img A:/ f.bin >/dev/null 2>&1
head -c 130000000 /dev/zero >grande.bin
"$CLI" put d.img A:/ grande.bin; confere "put que chega à sub-partição" 0 $?
"$CLI" shrink d.img A 128 2>err; confere "shrink de sub-partição com arquivos" 7 $?
contem "shrink recusado" err "teriam de ser movidos"
"$CLI" grow d.img A 65536 >out 2>err; confere "grow maior que o disco" 6 $?
contem "grow parcial" err "dos 65536 MB pedidos"
contem "grow parcial diz o que fez" out "+A: 256 MB → "
"$CLI" check d.img >/dev/null; confere "check depois do grow parcial" 0 $?

# Names from the disk are escaped on a terminal: a name with ESC written by another tool.
soma() {  # the checksum of the APA header at sector $1: the sum of its words 1 to 255
  od -An -tu4 -v -j $(($1 * 512 + 4)) -N 1020 d.img | awk '{for (i = 1; i <= NF; i++) s += $i} END {printf "%.0f", s % 4294967296}'
}
gravar32() {  # byte position, value
  local v=$2
  printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))" |
    dd of=d.img bs=1 seek="$1" conv=notrunc status=none
}
setor=$("$CLI" parts d.img | awk -F'\t' '$1 == "+PP.TEST" {print $2}')
printf '+E\e[31mX\0' | dd of=d.img bs=1 seek=$((setor * 512 + 16)) conv=notrunc status=none
gravar32 $((setor * 512)) "$(soma "$setor")"
"$CLI" parts d.img >out; confere "parts num arquivo" 0 $?
grep -qF $'+E\e[31mX\t' out || { echo "FALHOU: fora do terminal o nome sai como está"; falhas=$((falhas + 1)); }
script -qec "'$CLI' parts d.img" /dev/null >out; confere "parts num terminal" 0 $?
contem "parts escapa o nome" out '+E\x1B[31mX'
script -qec "'$CLI' df d.img" /dev/null >out; confere "df num terminal" 0 $?
contem "df escapa o nome" out '+E\x1B[31mX'

rm -f d.img grande.bin
[ $falhas -eq 0 ] || exit 1
echo "ok"
