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
"$CLI" check "$IMG" +B >/dev/null 2>"$TMP/err"; confere "partição que não existe" 2 $?
contem "mensagem da partição que não existe" "$TMP/err" "A partição +B não existe"
"$CLI" check "$TMP/nao-existe.img" >/dev/null 2>&1; confere "disco que não existe" 2 $?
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

[ $falhas -eq 0 ] || exit 1
echo "ok"
