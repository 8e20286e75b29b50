#!/usr/bin/env bash
# The command line's answers and exit statuses.
set -u
CLI=$1
TMP=$2
rm -rf "$TMP" && mkdir -p "$TMP"
falhas=0
confere() {  # description, expected status, actual status
  if [ "$2" != "$3" ]; then echo "FALHOU: $1 (esperado $2, obtido $3)"; falhas=$((falhas + 1)); fi
}

"$CLI" parts "$TMP/nao-existe.img" 2>"$TMP/err"; confere "parts de caminho ruim" 1 $?
grep -q "Falha no acesso ao dispositivo !" "$TMP/err" || { echo "FALHOU: mensagem de acesso"; falhas=$((falhas + 1)); }
"$CLI" parts 2>/dev/null; confere "parts sem disco" 2 $?
"$CLI" nada 2>/dev/null; confere "comando desconhecido" 2 $?
"$CLI" --version | grep -q "0.7.0.26"; confere "versão" 0 $?

[ $falhas -eq 0 ] || exit 1
echo "ok"
