#!/usr/bin/env bash
# The check command: its report, its summary and its exit statuses.
set -u
# The messages checked below are the Portuguese ones.
export LANGUAGE=pt_BR
CLI=$1
TMP=$2
rm -rf "$TMP" && mkdir -p "$TMP"
falhas=0
confere() {  # description, expected status, actual status
  if [ "$2" != "$3" ]; then echo "FALHOU: $1 (esperado $2, obtido $3)"; falhas=$((falhas + 1)); fi
}
contem() {  # description, file, text
  grep -qF -- "$3" "$2" || { echo "FALHOU: $1: \"$3\" não está em:"; cat "$2"; falhas=$((falhas + 1)); }
}

IMG=$TMP/disco.img
echo "um arquivo" >"$TMP/um.txt"
"$CLI" init "$IMG" 8192 >/dev/null && "$CLI" mkpart "$IMG" +A 256 >/dev/null && "$CLI" put "$IMG" +A:/ "$TMP/um.txt" >/dev/null ||
  { echo "FALHOU: preparar o disco"; exit 1; }

# The console's four partitions and +A.
"$CLI" check "$IMG" >"$TMP/out"; confere "disco limpo" 0 $?
contem "resumo do disco limpo" "$TMP/out" "Nenhum problema encontrado (mapa APA verificado e 5 partições verificadas)."
[ "$(wc -l <"$TMP/out")" -eq 1 ] || { echo "FALHOU: disco limpo com mais de uma linha"; falhas=$((falhas + 1)); }
"$CLI" check "$IMG" A >/dev/null; confere "partição sem o +" 0 $?
"$CLI" check "$IMG" +B >/dev/null 2>"$TMP/err"; confere "partição que não existe" 3 $?
contem "mensagem da partição que não existe" "$TMP/err" "A partição +B não existe"
"$CLI" check "$TMP/nao-existe.img" >/dev/null 2>&1; confere "disco que não existe" 3 $?
"$CLI" check >/dev/null 2>&1; confere "sem disco" 2 $?

# Sector 0's `prev` naming another header (a creation cut short): a warning, the disk still clean.
u32() {  # file, offset, value: writes a little-endian word
  printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $(($3 & 255)) $(($3 >> 8 & 255)) $(($3 >> 16 & 255)) $(($3 >> 24 & 255)))" |
    dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
cp "$IMG" "$TMP/aviso.img"
soma=$(od -An -tu4 -N4 "$TMP/aviso.img" | tr -d ' ')
u32 "$TMP/aviso.img" 12 $((0x200000))
u32 "$TMP/aviso.img" 0 $(((soma - 0x200000) & 0xFFFFFFFF))
"$CLI" check "$TMP/aviso.img" >"$TMP/out"; confere "aviso não é problema" 0 $?
contem "linha do aviso" "$TMP/out" "aviso: setor 0 (__mbr): \`prev\` do setor 0 é 2097152"
contem "resumo com aviso" "$TMP/out" "Nenhum problema encontrado (mapa APA verificado e 5 partições verificadas). Também: 1 aviso."

# One byte changed in +A's header (sector 4194304), outside every field: its checksum no longer matches.
printf '\001' | dd of="$IMG" bs=1 seek=$((4194304 * 512 + 100)) conv=notrunc status=none
"$CLI" check "$IMG" >"$TMP/out"; confere "cabeçalho danificado" 1 $?
contem "linha do problema" "$TMP/out" "setor 4194304 (+A): soma de verificação do cabeçalho APA errada"
contem "resumo do problema" "$TMP/out" "1 problema encontrado (mapa APA verificado e 5 partições verificadas)."

# The repair: sector 0's `prev` and the header's checksum mended, the undo file beside the image,
# and undoing gives the damaged disk back byte for byte.
cp "$IMG" "$TMP/danificado.img"
u32 "$IMG" 12 $((0x200000))
cp "$IMG" "$TMP/danificado.img"
"$CLI" check "$IMG" --repair >"$TMP/out"; confere "check --repair" 0 $?
contem "prev reparado" "$TMP/out" "reparado: setor 0 (__mbr): o prev passou a nomear o último cabeçalho, no setor 4194304"
contem "soma reparada" "$TMP/out" "reparado: setor 4194304 (+A): a soma de verificação, a única coisa errada no cabeçalho, foi corrigida"
contem "arquivo de desfazer" "$TMP/out" "Para desfazer o reparo: tessivar-cli undo $IMG $IMG.tessivar-undo"
contem "verificado depois" "$TMP/out" "Depois do reparo: Nenhum problema encontrado"
"$CLI" check "$IMG" >"$TMP/out"; confere "limpo depois do reparo" 0 $?
[ "$(wc -l <"$TMP/out")" -eq 1 ] || { echo "FALHOU: aviso depois do reparo"; cat "$TMP/out"; falhas=$((falhas + 1)); }
"$CLI" init "$TMP/outro.img" 4096 >/dev/null
"$CLI" undo "$TMP/outro.img" "$IMG.tessivar-undo" 2>"$TMP/err"; confere "undo em outro disco" 7 $?
contem "undo em outro disco" "$TMP/err" "foi feito para outro disco"
# A copy of the disk from before the repair: the same disk, but not what the repair left.
"$CLI" undo "$TMP/aviso.img" "$IMG.tessivar-undo" 2>"$TMP/err"; confere "undo num disco mudado" 7 $?
contem "undo num disco mudado" "$TMP/err" "o disco mudou depois da alteração"
"$CLI" undo "$IMG" "$IMG.tessivar-undo"; confere "undo" 0 $?
# What the repair wrote lies in the map's first MiB and +A's first MiBs (a whole comparison of the
# sparse images would read their 8 GB; the core's tests compare whole disks).
mesmo() {  # the first MiB and +A's first 8 MiB of two images are equal
  cmp -s <(dd if="$1" bs=1M count=1 status=none) <(dd if="$2" bs=1M count=1 status=none) &&
    cmp -s <(dd if="$1" bs=1M skip=2048 count=8 status=none) <(dd if="$2" bs=1M skip=2048 count=8 status=none)
}
mesmo "$IMG" "$TMP/danificado.img"; confere "undo devolve o disco danificado" 0 $?
"$CLI" check "$IMG" --repair >/dev/null; confere "segundo reparo" 0 $?
[ -f "$IMG.tessivar-undo.2" ]; confere "segundo arquivo de desfazer ao lado do primeiro" 0 $?
"$CLI" check "$IMG" --repair --undo "$IMG.tessivar-undo" >/dev/null 2>"$TMP/err"; confere "check --repair sem nada a reparar" 0 $?
"$CLI" check "$TMP/danificado.img" --repair --undo "$IMG.tessivar-undo" >/dev/null 2>"$TMP/err"
confere "--undo sobre um arquivo que existe" 4 $?
contem "--undo sobre um arquivo que existe" "$TMP/err" "não pôde ser gravado"
cmp -s "$TMP/danificado.img" "$IMG.tessivar-undo" && { echo "FALHOU: --undo sobrescreveu"; falhas=$((falhas + 1)); }
"$CLI" check "$TMP/danificado.img" --undo x >/dev/null 2>&1; confere "--undo sem --repair" 2 $?

# Two records of one name: ls marks them, the repair renames the later one.
DUP=$TMP/dup.img
echo um >"$TMP/a1.bin" && echo dois >"$TMP/a2.bin"
"$CLI" init "$DUP" 4096 >/dev/null && "$CLI" mkpart "$DUP" +D 128 >/dev/null &&
  "$CLI" put "$DUP" +D:/ "$TMP/a1.bin" "$TMP/a2.bin" >/dev/null || { echo "FALHOU: preparar dup.img"; exit 1; }
inicio=$("$CLI" parts "$DUP" | awk '$1 == "+D" {print $2}')
# The root's records lie in its data zone, 531 for a partition of 128 MiB; the name's '2' becomes '1'.
raiz=$((inicio * 512 + 531 * 8192))
pos=$(dd if="$DUP" bs=512 skip=$((raiz / 512)) count=1 status=none | grep -obUa 'a2\.bin' | head -1 | cut -d: -f1)
printf '1' | dd of="$DUP" bs=1 seek=$((raiz + pos + 1)) conv=notrunc status=none
"$CLI" ls "$DUP" +D >"$TMP/out"; confere "ls com nome repetido" 0 $?
contem "primeiro marcado" "$TMP/out" "a1.bin  [nome repetido: o console abre este]"
contem "segundo marcado" "$TMP/out" "a1.bin  [nome repetido: o console não abre este]"
"$CLI" check "$DUP" --repair >"$TMP/out"; confere "reparo do nome repetido" 0 $?
contem "nome reparado" "$TMP/out" "passou a se chamar \"a1 (2).bin\""
"$CLI" ls "$DUP" +D >"$TMP/out"
[ "$(sort "$TMP/out" | tr '\n' ' ')" = "a1 (2).bin a1.bin " ]; confere "nomes depois do reparo" 0 $?
"$CLI" get "$DUP" "+D:/a1 (2).bin" "$TMP/volta" && cmp -s "$TMP/volta/a1 (2).bin" "$TMP/a2.bin"
confere "o renomeado é o segundo arquivo" 0 $?

[ $falhas -eq 0 ] || exit 1
echo "ok"
