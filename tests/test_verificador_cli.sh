#!/usr/bin/env bash
# The check command: its report, its summary and its exit statuses.
set -u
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

"$CLI" check "$IMG" >"$TMP/out"; confere "disco limpo" 0 $?
contem "resumo do disco limpo" "$TMP/out" "Nenhum problema encontrado (mapa APA verificado e 1 partição verificada)."
[ "$(wc -l <"$TMP/out")" -eq 1 ] || { echo "FALHOU: disco limpo com mais de uma linha"; falhas=$((falhas + 1)); }
"$CLI" check "$IMG" A >/dev/null; confere "partição sem o +" 0 $?
"$CLI" check "$IMG" +B >/dev/null 2>"$TMP/err"; confere "partição que não existe" 2 $?
contem "mensagem da partição que não existe" "$TMP/err" "A partição +B não existe"
"$CLI" check "$TMP/nao-existe.img" >/dev/null 2>&1; confere "disco que não existe" 2 $?
"$CLI" check >/dev/null 2>&1; confere "sem disco" 2 $?

# One byte changed in +A's header (sector 262144), outside every field: its checksum no longer matches.
printf '\001' | dd of="$IMG" bs=1 seek=$((262144 * 512 + 100)) conv=notrunc status=none
"$CLI" check "$IMG" >"$TMP/out"; confere "cabeçalho danificado" 1 $?
contem "linha do problema" "$TMP/out" "setor 262144 (+A): soma de verificação do cabeçalho APA errada"
contem "resumo do problema" "$TMP/out" "1 problema encontrado (mapa APA verificado e 1 partição verificada)."

[ $falhas -eq 0 ] || exit 1
echo "ok"
