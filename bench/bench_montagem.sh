#!/usr/bin/env bash
# The mount against the commands, side by side in one run: cp of a 1 GiB file into the mount and
# out of it against put and get of the same file; cp -r of 2,000 small files against put of the
# folder; ls -l of a folder of 2,000 entries against tessivar-cli ls -l; the daemon's peak memory
# after files of two sizes. Prints the figures and their ratios; asserts nothing about time.
# Needs /dev/fuse (root). Arguments: tessivar-cli, and a work folder (a temporary one by default).
set -euo pipefail
CLI=$1
PASTA=${2:-}
. "$(dirname "$0")/../tests/montagem/apoio.sh"
if ! (exec 3<>/dev/fuse) 2>/dev/null; then
  echo "bench_montagem: /dev/fuse não pode ser usado aqui; pulado"
  exit 0
fi
[ -n "$PASTA" ] || PASTA=$(mktemp -d "${TMPDIR:-/tmp}/tessivar-bench-montagem.XXXXXX")
mkdir -p "$PASTA"
cd "$PASTA"
M=$PASTA/m
mkdir -p "$M"
limpar() {
  largar_montagem
  rm -rf "$PASTA"/{*.img,grande.bin,muitos,saida,copia}
}
trap limpar EXIT

agora() { date +%s.%N; }
# Seconds a command takes.
tempo() {
  local t0
  t0=$(agora)
  "$@" >/dev/null
  awk -v a="$(agora)" -v b="$t0" 'BEGIN { printf "%.3f\n", a - b }'
}
menor() { printf '%s\n' "$@" | sort -g | head -1; }
razao() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", a / b }'; }
montar() {  # image partition
  montar_em_plano "$CLI" mount "$1" "$M" "$2" -f || { echo "não montou" >&2; exit 1; }
}
desmontar() { desmontar_e_esperar; }
# The waiting rounds written and the disk flushed, as put does before it ends.
descarregar() { sync "$1"; }
nova_imagem() {
  rm -f "$1"
  "$CLI" init "$1" 8192 >/dev/null
  "$CLI" mkpart "$1" B 4096
}
copiar_e_descarregar() {
  cp "$1" "$2"
  descarregar "$2"
}
copiar_r_e_descarregar() {
  cp -r "$1" "$2"
  descarregar "$2/$3"
}

head -c $((1 << 30)) /dev/urandom >grande.bin
mkdir -p muitos/pasta
for i in $(seq 2000); do head -c $((1024 + (i * 7919) % (63 * 1024))) /dev/urandom >"muitos/pasta/f$i"; done

# 1 GiB in and out, taken in turns, the best of three each.
put=() cp_dentro=() get=() cp_fora=()
for _ in 1 2 3; do
  nova_imagem a.img
  put+=("$(tempo "$CLI" put a.img B:/ grande.bin)")
  rm -rf saida && mkdir saida
  get+=("$(tempo "$CLI" get a.img B:/grande.bin saida/)")
  nova_imagem b.img
  montar b.img B
  cp_dentro+=("$(tempo copiar_e_descarregar grande.bin "$M"/grande.bin)")
  desmontar
  # A fresh mount: the reads reach the mount, not the kernel's cache of the file.
  montar b.img B
  cp_fora+=("$(tempo cp "$M"/grande.bin copia)")
  desmontar
  cmp -s grande.bin copia || { echo "o que saiu da montagem difere" >&2; exit 1; }
  rm -f copia
done
p=$(menor "${put[@]}") c=$(menor "${cp_dentro[@]}") g=$(menor "${get[@]}") f=$(menor "${cp_fora[@]}")
echo "1 GiB para dentro: put $p s; cp na montagem $c s; razão de velocidade $(razao "$p" "$c") (meta >= 0.8)"
echo "1 GiB para fora: get $g s; cp da montagem $f s; razão de velocidade $(razao "$g" "$f") (meta >= 0.8)"

# 2,000 small files (1 to 64 KiB) in one folder.
put=() cp_r=() ls_cli=() ls_m=()
for _ in 1 2 3; do
  nova_imagem a.img
  put+=("$(tempo "$CLI" put a.img B:/ muitos/pasta)")
  ls_cli+=("$(tempo "$CLI" ls a.img B:/pasta -l)")
  nova_imagem b.img
  montar b.img B
  cp_r+=("$(tempo copiar_r_e_descarregar muitos/pasta "$M"/pasta f1)")
  desmontar
  montar a.img B
  ls_m+=("$(tempo ls -l "$M"/pasta)")
  desmontar
done
p=$(menor "${put[@]}") c=$(menor "${cp_r[@]}") l=$(menor "${ls_cli[@]}") lm=$(menor "${ls_m[@]}")
echo "2.000 arquivos pequenos: put $p s; cp -r na montagem $c s; razão de tempo $(razao "$c" "$p") (meta <= 2)"
echo "ls -l de 2.000 entradas: tessivar-cli ls -l $l s; ls -l na montagem $lm s; razão de tempo $(razao "$lm" "$l") (meta <= 2)"

# The daemon's peak memory after 64 MiB and after 1 GiB copied in and out.
pico() {  # bytes
  nova_imagem b.img
  montar b.img B
  head -c "$1" grande.bin >"$M"/um.bin
  cat "$M"/um.bin >/dev/null
  local kib
  kib=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  desmontar
  echo "$kib"
}
pequeno=$(pico $((64 << 20)))
grande=$(pico $((1 << 30)))
echo "memória do daemon: pico de $pequeno KiB com 64 MiB, $grande KiB com 1 GiB; razão $(razao "$grande" "$pequeno") (meta: plana, perto de 1)"
