# The checks the command line's test scripts share; each script counts its failures in `falhas`.
falhas=0
confere() {  # description, expected status, actual status
  if [ "$2" != "$3" ]; then echo "FALHOU: $1 (esperado $2, obtido $3)"; falhas=$((falhas + 1)); fi
}
contem() {  # description, file, text
  grep -qF -- "$3" "$2" || { echo "FALHOU: $1: \"$3\" não está em $2"; cat "$2"; falhas=$((falhas + 1)); }
}
