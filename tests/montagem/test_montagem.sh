#!/usr/bin/env bash
# Real programs on a real mount of an image made here: copies in and out, rsync, tar, moves,
# times, overwrites, appends, truncation, links, deletes; then the disk checker and the core read
# everything back. A full partition, SIGTERM to the daemon during a copy, and power cuts during a
# copy (a mount through a device that loses every write after write k). Needs /dev/fuse: where it
# cannot be used the test says so and is skipped (status 77).
set -u
CLI=$1
CORTE=$2
TMP=$3
. "$(dirname "$0")/apoio.sh"

if ! (exec 3<>/dev/fuse) 2>/dev/null || { [ "$(id -u)" != 0 ] && ! command -v fusermount3 >/dev/null; }; then
  echo "SKIP: /dev/fuse não pode ser usado aqui (é preciso root, ou fusermount3 e acesso a /dev/fuse):" \
    "os testes de montagem não rodaram"
  exit 77
fi

rm -rf "$TMP" && mkdir -p "$TMP"
# The work goes to memory where it can (the images are written, copied and deleted many times).
TRABALHO=$TMP
if [ -d /dev/shm ] && [ -w /dev/shm ]; then TRABALHO=$(mktemp -d /dev/shm/tessivar-montagem.XXXXXX); fi
cd "$TRABALHO" || exit 1
# The command line's messages checked below are the Portuguese ones (the other programs' are
# left in the environment's language).
printf '#!/bin/sh\nexec %q --lang pt "$@"\n' "$CLI" >"$TMP/tessivar-cli-pt" && chmod +x "$TMP/tessivar-cli-pt"
CLI=$TMP/tessivar-cli-pt
falhas=0
falhou() { echo "FALHOU: $*"; falhas=$((falhas + 1)); }
confere() {  # description, expected, actual
  [ "$2" = "$3" ] || falhou "$1 (esperado \"$2\", obtido \"$3\")"
}
M=$TMP/m
mkdir -p "$M"
limpar() {
  largar_montagem
  wait 2>/dev/null
  [ "$TRABALHO" != "$TMP" ] && rm -rf "$TRABALHO"
}
trap limpar EXIT

montar_f() {  # image partition
  montar_em_plano "$CLI" mount "$1" "$M" "$2" -f 2>>daemon.err >>daemon.out || falhou "$M não foi montado"
}
montar_corte() {  # image partition k: through the device that loses every write after write k
  montar_em_plano "$CORTE" "$1" "$M" "$2" "$3" 2>>daemon.err >>daemon.out || falhou "$M não foi montado"
}
desmontar_f() {  # unmounts and waits for the daemon; its status in $status
  desmontar_e_esperar
  status=$?
}

# A tree of the usual kinds: nested folders, a file of several MiB, small files of many sizes,
# an empty file, a name with spaces, a name of 255 bytes, a symbolic link.
mkdir -p src/a/b/c src/vazia
head -c 5000000 /dev/urandom >src/a/grande.bin
for i in $(seq 1 40); do head -c $((i * 1777)) /dev/urandom >"src/a/b/p$i"; done
: >src/a/vazio
echo "com espaços" >"src/a/nome com espaços.txt"
echo longo >"src/a/b/c/$(printf 'n%.0s' $(seq 255))"
ln -s b/p1 src/a/link
touch -d "2010-05-06 07:08:09" src/a/b/p2

"$CLI" init d.img 4096 >/dev/null && "$CLI" mkpart d.img OPL 512 && "$CLI" mkpart d.img SMALL 128 ||
  { falhou "imagem"; exit 1; }

# --- Detached: the command returns once the mount is ready.
"$CLI" mount d.img "$M" OPL 2>mount.err
confere "mount destacado" 0 $?
mountpoint -q "$M" || falhou "o mount não deixou $M montado"
grep -q "montado em" mount.err || falhou "o mount não disse onde montou"

cp -r src "$M"/ || falhou "cp -r para dentro"
diff -r src "$M"/src >/dev/null || falhou "diff -r depois do cp -r"
confere "find" "$(cd src && find . | sort)" "$(cd "$M"/src && find . | sort)"
confere "tamanhos" "$(cd src && find . -type f -printf '%s %p\n' | sort)" \
  "$(cd "$M"/src && find . -type f -printf '%s %p\n' | sort)"
usado=$(du -sk "$M"/src | cut -f1)
[ "$usado" -ge 5100 ] || falhou "du diz $usado KiB para mais de 5 MB"
cp -r "$M"/src fora || falhou "cp -r para fora"
diff -r src fora >/dev/null || falhou "diff -r do que saiu"
confere "link" "b/p1" "$(readlink "$M"/src/a/link)"

rsync -a src/ "$M"/r/ || falhou "rsync -a"
transferidos=$(rsync -a --stats src/ "$M"/r/ | sed -n 's/^Number of regular files transferred: //p')
confere "segundo rsync -a" 0 "$transferidos"
diff -r src "$M"/r >/dev/null || falhou "diff -r depois do rsync"
confere "data mantida pelo rsync" "$(stat -c %Y src/a/b/p2)" "$(stat -c %Y "$M"/r/a/b/p2)"

mkdir "$M"/x
mv "$M"/r/a/b/p3 "$M"/x/ && mv "$M"/r/a/b "$M"/x/ || falhou "mv entre pastas"
[ -e "$M"/r/a/b ] && falhou "a pasta movida ficou no lugar antigo"
cmp -s src/a/b/p3 "$M"/x/p3 || falhou "arquivo movido"
cmp -s src/a/b/p10 "$M"/x/b/p10 || falhou "arquivo da pasta movida"

touch -d "2001-02-03 04:05:06" "$M"/x/p3
confere "touch -d" 981173106 "$(stat -c %Y "$M"/x/p3)"

printf 'um conteúdo bem mais longo\n' >"$M"/w
printf 'curto' >"$M"/w
confere "sobrescrito por um mais curto" "curto" "$(cat "$M"/w)"
echo mais >>"$M"/w
confere ">>" "$(printf 'curtomais')" "$(cat "$M"/w)"
truncate -s 3 "$M"/w
confere "truncate para baixo" "cur" "$(cat "$M"/w)"
truncate -s 10000 "$M"/w
{ printf 'cur'; head -c 9997 /dev/zero; } >w.esperado
cmp -s w.esperado "$M"/w || falhou "truncate para cima"

ln -s "algum/alvo" "$M"/lk
confere "ln -s e readlink" "algum/alvo" "$(readlink "$M"/lk)"

rm -r "$M"/r || falhou "rm -r"
[ -e "$M"/r ] && falhou "rm -r deixou a pasta"
rmdir "$M"/x 2>rmdir.err && falhou "rmdir de pasta com algo"
grep -q "not empty" rmdir.err || falhou "rmdir: $(cat rmdir.err)"
ln "$M"/w "$M"/w2 2>/dev/null && falhou "ln sem -s"

tar -C src -cf t.tar . && mkdir "$M"/t && tar -C "$M"/t -xf t.tar || falhou "tar -x"
diff -r src "$M"/t >/dev/null || falhou "diff -r depois do tar -x"
confere "data mantida pelo tar" "$(stat -c %Y src/a/b/p2)" "$(stat -c %Y "$M"/t/a/b/p2)"

# df gives the partition's totals, as tessivar-cli df does (checked once unmounted).
sync "$M"/w
df_montado=$(df -B1 --output=size,avail "$M" | tail -1 | awk '{print $1, $2}')
fusermount3 -u "$M" || falhou "fusermount3 -u"
# The daemon writes what waits and then lets the disk go: the checker can open it after.
for _ in $(seq 100); do "$CLI" check d.img >check.out 2>&1 && break; sleep 0.1; done
"$CLI" check d.img >check.out 2>&1 || { falhou "check depois de desmontar"; cat check.out; }
rm -rf volta && mkdir volta
"$CLI" get d.img OPL:/t volta/ && "$CLI" get d.img OPL:/w volta/ && "$CLI" get d.img OPL:/x volta/ ||
  falhou "get"
diff -r src volta/t >/dev/null || falhou "o núcleo não lê de volta o que o tar gravou"
cmp -s w.esperado volta/w || falhou "o núcleo não lê de volta o arquivo truncado"
cmp -s src/a/b/p3 volta/x/p3 || falhou "o núcleo não lê de volta o arquivo movido"
read -r total livre < <("$CLI" df d.img | awk '$1=="+OPL" {print $2, $4}')
confere "df no PC e tessivar-cli df" "$df_montado" "$total $livre"

# --- In the foreground: SIGTERM unmounts and leaves a clean disk, even in the middle of a copy:
# the files copied before it are whole, the one being written is not there.
montar_f d.img OPL
lento() { for _ in $(seq 200); do head -c 50000 /dev/zero || return; sleep 0.02; done; }
{ cp -r src "$M"/sig && lento | cp /dev/stdin "$M"/sig/lento; } 2>/dev/null &
copia=$!
for _ in $(seq 100); do [ -e "$M"/sig/lento ] && break; sleep 0.05; done
[ -e "$M"/sig/lento ] || falhou "a cópia lenta não começou"
kill -TERM "$pid"
wait "$pid"
confere "SIGTERM: status do daemon" 0 $?
pid=""
wait "$copia" && falhou "a cópia terminou antes do SIGTERM"
mountpoint -q "$M" && falhou "SIGTERM não desmontou"
"$CLI" check d.img >check.out 2>&1 || { falhou "check depois do SIGTERM"; cat check.out; }
rm -rf sig && mkdir sig
"$CLI" get d.img OPL:/sig sig/ >/dev/null 2>&1 || falhou "get depois do SIGTERM"
[ -e sig/sig/lento ] && falhou "SIGTERM deixou o arquivo que estava sendo copiado"
diff -r src sig/sig >/dev/null || falhou "SIGTERM perdeu arquivos já copiados"

# --- The whole disk: a folder per partition; the disk locked against other writers while mounted;
# SIGINT unmounts; umount too.
montar_f d.img ""
confere "uma pasta por partição" "+OPL +SMALL" "$(ls "$M" | tr '\n' ' ' | sed 's/ $//')"
"$CLI" mkdir d.img OPL:/outro 2>/dev/null && falhou "outro programa gravou no disco montado"
touch "$M/+OPL/$(printf 'n%.0s' $(seq 256))" 2>nome.err && falhou "nome de 256 bytes"
grep -q "File name too long" nome.err || falhou "nome longo: $(cat nome.err)"
echo x >"$M"/+OPL/entre
mv "$M"/+OPL/entre "$M"/+SMALL/entre || falhou "mv entre partições (copia e apaga)"
confere "mv entre partições" x "$(cat "$M"/+SMALL/entre)"
kill -INT "$pid"
wait "$pid"
confere "SIGINT: status do daemon" 0 $?
pid=""
mountpoint -q "$M" && falhou "SIGINT não desmontou"
montar_f d.img SMALL
confere "o que foi gravado antes do SIGINT" x "$(cat "$M"/entre)"
umount "$M" || falhou "umount"
wait "$pid"
confere "umount: status do daemon" 0 $?
pid=""
"$CLI" check d.img >check.out 2>&1 || { falhou "check depois do umount"; cat check.out; }

# --- -o ro: read-only, and said so.
"$CLI" mount d.img "$M" OPL -o ro 2>ro.err || falhou "mount -o ro"
grep -q "somente para leitura" ro.err || falhou "mount -o ro não disse que é somente leitura: $(cat ro.err)"
cmp -s w.esperado "$M"/w || falhou "leitura numa montagem somente leitura"
touch "$M"/novo 2>ro2.err && falhou "gravou numa montagem somente leitura"
grep -q "Read-only file system" ro2.err || falhou "-o ro: $(cat ro2.err)"
fusermount3 -u "$M"
for _ in $(seq 100); do "$CLI" check d.img >check.out 2>&1 && break; sleep 0.1; done

# --- A full partition: the copy fails with ENOSPC and no half file is left.
montar_f d.img SMALL
livre_antes=$(df -B1 --output=avail "$M" | tail -1)
head -c 150000000 /dev/zero >cheio.bin
cp cheio.bin "$M"/cheio.bin 2>cp.err && falhou "cp maior que a partição"
grep -q "No space left" cp.err || falhou "cp sem espaço: $(cat cp.err)"
[ -e "$M"/cheio.bin ] && falhou "ficou um arquivo pela metade depois do ENOSPC"
confere "espaço livre depois do ENOSPC" "$livre_antes" "$(df -B1 --output=avail "$M" | tail -1)"
echo cabe >"$M"/pequeno || falhou "gravar depois do ENOSPC"
desmontar_f
confere "status depois de desmontar" 0 "$status"
"$CLI" check d.img >check.out 2>&1 || { falhou "check depois do ENOSPC"; cat check.out; }

# --- Power cuts during cp -r: every file absent or whole, what was there intact, a clean disk.
cp d.img base.img
rm -f corte.img && cp base.img corte.img
montar_corte corte.img OPL 0
cp -r src "$M"/corte
desmontar_f
gravacoes=$(sed -n 's/^gravações: //p' daemon.out | tail -1)
[ "${gravacoes:-0}" -gt 20 ] || falhou "a cópia sem corte contou $gravacoes gravações"
for parte in 1 2 3 4 5; do
  k=$((gravacoes * parte / 6))
  rm -f corte.img && cp base.img corte.img
  montar_corte corte.img OPL "$k"
  cp -r src "$M"/corte 2>/dev/null
  desmontar_f
  # The next mount completes what the log holds; then the checker.
  montar_f corte.img OPL
  desmontar_f
  "$CLI" check corte.img >check.out 2>&1 || { falhou "corte na gravação $k: check"; cat check.out; }
  rm -rf lido && mkdir lido
  "$CLI" get corte.img OPL:/t lido/ >/dev/null 2>&1 && diff -r src lido/t >/dev/null ||
    falhou "corte na gravação $k: o que já estava no disco mudou"
  if "$CLI" get corte.img OPL:/corte lido/ >/dev/null 2>&1; then
    while IFS= read -r -d '' f; do
      cmp -s "src/${f#lido/corte/}" "$f" || falhou "corte na gravação $k: ${f#lido/} pela metade"
    done < <(find lido/corte -type f -print0)
  fi
done

if [ "$falhas" -gt 0 ]; then
  echo "$falhas falha(s)"
  echo "--- daemon:"; cat daemon.err
  exit 1
fi
echo "montagem: tudo certo (/dev/fuse utilizável: os testes de montagem rodaram)"
