#!/usr/bin/env bash
# The command line's commands on an image it makes, its exit statuses, and the console-made
# sample disk copied out against its manifest.
set -u
# shellcheck source=tests/cli/apoio.sh
source "$(dirname "${BASH_SOURCE[0]}")/apoio.sh"
# The messages checked below are the Portuguese ones.
export LANGUAGE=pt_BR
CLI=$1
TMP=$2
FIXTURES=${3:-}
rm -rf "$TMP" && mkdir -p "$TMP"
cd "$TMP" || exit 1

"$CLI" parts nao-existe.img 2>err; confere "parts de caminho ruim" 3 $?
contem "mensagem de acesso" err "Falha no acesso ao dispositivo !"
"$CLI" parts 2>/dev/null; confere "parts sem disco" 2 $?
"$CLI" nada 2>/dev/null; confere "comando desconhecido" 2 $?
"$CLI" --version >out; confere "versão" 0 $?
contem "versão" out "0.7.0.26"

# init checks the size before it creates anything, and never leaves a file behind on a failure.
for caso in "4194304:no máximo 2097024 MB" "10000:não é um múltiplo positivo de 128 MB" \
  "2048:o mínimo é 4096 MB" "0:não é um múltiplo positivo" "-128:não é um múltiplo positivo"; do
  "$CLI" init ruim.img "${caso%%:*}" 2>err; confere "init de ${caso%%:*} MB" 1 $?
  contem "init de ${caso%%:*} MB" err "${caso#*:}"
  [ ! -e ruim.img ] || { echo "FALHOU: init de ${caso%%:*} MB deixou o arquivo"; falhas=$((falhas + 1)); rm -f ruim.img; }
done
(trap '' XFSZ; ulimit -f 1024; "$CLI" init limitado.img 8192 2>err); confere "init sem espaço para o arquivo" 6 $?
[ ! -e limitado.img ] || { echo "FALHOU: init que falhou deixou o arquivo"; falhas=$((falhas + 1)); }

# A disk made and filled by the commands.
"$CLI" init d.img 10240; confere "init" 0 $?
"$CLI" init d.img 10240 2>/dev/null; confere "init não sobrescreve" 4 $?
"$CLI" mkpart d.img DADOS 1024; confere "mkpart" 0 $?
"$CLI" mkpart d.img OUTRA 100 2>err; confere "mkpart de tamanho ruim" 1 $?
contem "tamanho ruim" err "múltiplo positivo de 128"
"$CLI" mkpart d.img DADOS 128 2>err; confere "mkpart de nome repetido" 4 $?
"$CLI" mkpart d.img ENORME 65536 2>err; confere "mkpart maior que o disco" 6 $?
"$CLI" parts d.img >out; confere "parts" 0 $?
contem "partição criada" out "+DADOS	4194304	1073741824	0	1,0GB	usuário"
contem "partições do console" out "__net	262144	134217728	0	128MB	sistema"
"$CLI" parts d.img --all >out; confere "parts --all" 0 $?
contem "parts --all mostra o __mbr" out "__mbr	0	134217728	0	-	[mapa]"

# Partitions: names are unique, the console's own are refused, removal asks first.
"$CLI" mkpart d.img SMALL 128 && "$CLI" mkpart d.img WORK 256; confere "mkpart SMALL e WORK" 0 $?
"$CLI" rename-part d.img SMALL WORK 2>err; confere "rename-part para um nome usado" 4 $?
contem "nome usado" err "já existe uma partição chamada +WORK"
"$CLI" rename-part d.img __net REDE 2>err; confere "rename-part do __net" 7 $?
contem "rename-part do __net" err "A partição __net não pode ser renomeada"
"$CLI" format d.img __system 2>err; confere "format do __system" 7 $?
contem "format do __system" err "A partição __system não pode ser formatada"
"$CLI" rmpart d.img WORK </dev/null 2>err; confere "rmpart sem terminal" 1 $?
contem "rmpart sem terminal" err "use --yes"
"$CLI" rmpart d.img __common --yes 2>err; confere "rmpart do __common" 7 $?
contem "rmpart do __common" err "A partição __common não foi removida"
"$CLI" rmpart d.img WORK --yes; confere "rmpart" 0 $?
"$CLI" rmpart d.img SMALL --yes; confere "rmpart do último" 0 $?
"$CLI" parts d.img >out
grep -q "^+WORK\|^+SMALL" out; confere "rmpart tirou as partições" 1 $?
"$CLI" check d.img >/dev/null; confere "check depois de rmpart" 0 $?

# initialize: on an existing image, only with a confirmation, not over a PS2 disk unless forced.
truncate -s 8G z.img
"$CLI" parts z.img 2>err; confere "parts de uma imagem de zeros" 8 $?
contem "imagem de zeros" err "tessivar-cli initialize z.img"
head -c 4096 /dev/urandom >lixo.img
"$CLI" parts lixo.img 2>err; confere "parts de um arquivo que não é disco" 8 $?
contem "arquivo que não é disco" err "O arquivo selecionado não parece ser um disco de PS2!"
"$CLI" initialize z.img </dev/null 2>err; confere "initialize sem terminal" 1 $?
contem "initialize sem terminal" err "use --yes"
"$CLI" parts z.img 2>/dev/null; confere "initialize sem terminal não gravou" 8 $?
"$CLI" initialize z.img --yes; confere "initialize --yes" 0 $?
"$CLI" check z.img >out; confere "check do disco inicializado" 0 $?
contem "check do disco inicializado" out "mapa APA verificado e 4 partições verificadas"
"$CLI" initialize z.img --yes 2>err; confere "initialize de um disco de PS2" 7 $?
contem "initialize de um disco de PS2" err "use --force"
"$CLI" initialize z.img --yes --force; confere "initialize --force" 0 $?
"$CLI" initialize nao-ha.img --yes 2>/dev/null; confere "initialize de um arquivo que não existe" 3 $?
truncate -s 1G p.img
"$CLI" initialize p.img --yes 2>err; confere "initialize de um disco pequeno" 1 $?
contem "initialize de um disco pequeno" err "o mínimo é 4096 MB"
rm -f z.img p.img lixo.img

mkdir -p src/sub/fundo
head -c 300000 /dev/urandom >src/a.bin
echo "olá" >"src/sub/com espaço.txt"
: >src/sub/fundo/vazio
head -c 8193 /dev/urandom >src/b.bin
"$CLI" put d.img +DADOS:/ src; confere "put de pasta" 0 $?
"$CLI" put d.img +DADOS:/src src/a.bin 2>err; confere "put repetido sem --overwrite" 4 $?
contem "repetido" err "já existe"
head -c 5000 /dev/urandom >src/a.bin
"$CLI" put d.img +DADOS:/src src/a.bin --overwrite; confere "put --overwrite" 0 $?
"$CLI" put d.img +DADOS:/nao-ha src/b.bin 2>/dev/null; confere "put em pasta inexistente" 3 $?
"$CLI" ls d.img +DADOS:/src -l >out; confere "ls -l" 0 $?
contem "ls -l mostra o arquivo" out "f	5000	4,88KB	"
"$CLI" ls d.img +DADOS -R >out; confere "ls -R" 0 $?
contem "ls -R desce" out "+DADOS:/src/sub/fundo:"
"$CLI" get d.img +DADOS:/src copia; confere "get de pasta" 0 $?
diff -r src copia/src >/dev/null; confere "get devolve o que put gravou" 0 $?
"$CLI" get d.img +DADOS:/ raiz; confere "get da raiz" 0 $?
diff -r src raiz/src >/dev/null; confere "get da raiz põe o conteúdo na pasta" 0 $?
"$CLI" put d.img +DADOS:/ nao/existe.bin 2>err; confere "put de um arquivo do PC que não existe" 3 $?
contem "put de um arquivo do PC que não existe" err "nao/existe.bin não pode ser lido"
echo x >um-arquivo
"$CLI" get d.img +DADOS:/src um-arquivo 2>err; confere "get para um arquivo do PC" 4 $?
contem "get para um arquivo do PC" err "um-arquivo não é uma pasta do PC"
# The PC disk filling up under the copy (here the file size limit of the process): a failed write of a
# PC file, nothing partial left.
head -c 300000 /dev/urandom >src/grande.bin && "$CLI" put d.img +DADOS:/src src/grande.bin >/dev/null
rm -rf cheio && mkdir cheio
(trap '' XFSZ; ulimit -f 100; "$CLI" get d.img +DADOS:/src/grande.bin cheio 2>err); confere "get com o disco do PC cheio" 9 $?
contem "get com o disco do PC cheio" err "falha ao gravar"
[ -z "$(ls -A cheio)" ]; confere "get com o disco do PC cheio não deixa nada" 0 $?
"$CLI" rm d.img +DADOS:/src/grande.bin && rm src/grande.bin
# A PC name that exists: refused (status 4) unless --overwrite or --keep-both, as put does.
echo "do usuário" >copia/src/a.bin
"$CLI" get d.img +DADOS:/src copia 2>err; confere "get sobre um nome do PC" 4 $?
contem "get recusado" err "já existe no PC"
[ "$(cat copia/src/a.bin)" = "do usuário" ]; confere "get recusado não toca no arquivo" 0 $?
"$CLI" get d.img +DADOS:/src copia --keep-both; confere "get --keep-both" 0 $?
cmp -s "copia/src/a (2).bin" src/a.bin && [ "$(cat copia/src/a.bin)" = "do usuário" ]
confere "get --keep-both guarda os dois" 0 $?
"$CLI" get d.img +DADOS:/src copia --overwrite; confere "get --overwrite" 0 $?
cmp -s copia/src/a.bin src/a.bin; confere "get --overwrite substitui" 0 $?
"$CLI" get d.img +DADOS:/src copia --overwrite --keep-both 2>/dev/null; confere "get com as duas opções" 2 $?
# A PC link where a folder goes is never followed: nothing is written outside DEST.
rm -rf dest-link fora-link && mkdir dest-link fora-link && ln -s ../fora-link dest-link/src
"$CLI" get d.img +DADOS:/src dest-link --overwrite 2>err; confere "get sobre um link do PC" 4 $?
[ -z "$(ls -A fora-link)" ]; confere "get não escreve pelo link" 0 $?

"$CLI" mkdir d.img +DADOS:/x/y 2>/dev/null; confere "mkdir sem -p" 3 $?
"$CLI" mkdir d.img +DADOS:/x/y -p; confere "mkdir -p" 0 $?
"$CLI" mkdir d.img +DADOS:/x 2>/dev/null; confere "mkdir de pasta existente" 4 $?
"$CLI" mv d.img +DADOS:/src/b.bin c.bin; confere "mv" 0 $?
"$CLI" mv d.img +DADOS:/src/c.bin a.bin 2>err; confere "mv sobre um nome que existe" 4 $?
contem "mv recusado" err "já existe uma entrada chamada a.bin"

# A PC folder with links to itself and to its parent, a dangling link and a FIFO: the links are
# stored as links, never followed; the FIFO is skipped by name.
mkdir -p laco && echo x >laco/x.txt && ln -sfn . laco/a && ln -sfn .. laco/volta && ln -sfn nada laco/quebrado
rm -f laco/fila && mkfifo laco/fila
timeout 20 "$CLI" put d.img +DADOS:/ laco 2>err; confere "put com links" 0 $?
contem "FIFO pulada" err "fila não é um arquivo comum"
"$CLI" ls d.img +DADOS:/laco -l >out
contem "link no ls -l" out "volta -> .."
"$CLI" get d.img +DADOS:/laco copia-laco; confere "get com links" 0 $?
[ "$(readlink copia-laco/laco/a)" = "." ]; confere "get devolve o link" 0 $?
"$CLI" rm d.img +DADOS:/src 2>/dev/null; confere "rm de pasta sem -r" 2 $?
"$CLI" df d.img >antes; confere "df" 0 $?
"$CLI" rm d.img +DADOS:/src -r; confere "rm -r" 0 $?
"$CLI" ls d.img +DADOS >out
grep -q "^src/" out; confere "rm -r tirou a pasta" 1 $?
"$CLI" df d.img >depois
cmp -s antes depois; confere "rm -r libera espaço" 1 $?
"$CLI" rename-part d.img DADOS JOGOS; confere "rename-part" 0 $?
"$CLI" ls d.img +JOGOS:/x >/dev/null; confere "ls depois de renomear" 0 $?
"$CLI" format d.img +JOGOS; confere "format" 0 $?
"$CLI" ls d.img +JOGOS >out; confere "ls depois de formatar" 0 $?
[ -s out ]; confere "partição formatada está vazia" 1 $?

# SIGINT during a put and a get ends them cleanly: status 130, a message, nothing partial on
# either side. The signal comes after a short wait; a command that ends before it is tried again
# with more to copy.
interromper() {  # command...; sets $status
  "$@" 2>err &
  local pid=$!
  sleep 0.05
  kill -INT $pid 2>/dev/null
  wait $pid
  status=$?
}
"$CLI" mkpart d.img SINAL 2048 >/dev/null
for n in 200 800 3200; do
  rm -rf sinal && mkdir sinal
  head -c $((n * 65536)) /dev/urandom | split -b 65536 -a 5 - sinal/f
  interromper "$CLI" put d.img +SINAL:/ sinal
  [ "$status" = 0 ] || break
  "$CLI" rm d.img +SINAL:/sinal -r
done
confere "put interrompido" 130 "$status"
contem "put interrompido diz o que fez" err "interrompido"
"$CLI" check d.img >/dev/null; confere "check depois do put interrompido" 0 $?
rm -rf volta && "$CLI" get d.img +SINAL:/sinal volta >/dev/null 2>&1
for f in volta/sinal/*; do
  cmp -s "$f" "sinal/$(basename "$f")" || { echo "FALHOU: $f ficou pela metade"; falhas=$((falhas + 1)); }
done
truncate -s 512M grande.bin
"$CLI" put d.img +SINAL:/ grande.bin
for tentativa in 1 2 3; do
  rm -rf fora && mkdir fora && echo "do usuário" >fora/grande.bin
  interromper "$CLI" get d.img +SINAL:/grande.bin fora --overwrite
  [ "$status" = 0 ] || break
done
confere "get interrompido" 130 "$status"
[ "$(cat fora/grande.bin)" = "do usuário" ]; confere "get interrompido não toca no arquivo do PC" 0 $?
[ "$(ls -A fora | wc -l)" = 1 ]; confere "get interrompido não deixa arquivo temporário" 0 $?
rm -f grande.bin

# The console-made disk comes back exactly.
if [ -n "$FIXTURES" ] && [ -f "$FIXTURES/sample.img.zst" ]; then
  zstd -q -d --sparse "$FIXTURES/sample.img.zst" -o sample.img
  for p in +SAMPLE +TINY; do
    "$CLI" get sample.img "$p:/" "m/$p"; confere "get $p" 0 $?
  done
  while IFS=$'\t' read -r caminho tamanho hash tipo; do
    if [ "$tipo" = d ]; then
      [ -d "m/$caminho" ] || { echo "FALHOU: pasta $caminho"; falhas=$((falhas + 1)); }
    else
      real=$(sha256sum <"m/$caminho" | cut -d' ' -f1)
      [ "$real" = "$hash" ] && [ "$(stat -c %s "m/$caminho")" = "$tamanho" ] ||
        { echo "FALHOU: arquivo $caminho"; falhas=$((falhas + 1)); }
    fi
  done <"$FIXTURES/sample.manifest"
  [ "$(find m -mindepth 1 | wc -l)" = "$(wc -l <"$FIXTURES/sample.manifest")" ] ||
    { echo "FALHOU: há entradas a mais ou a menos"; falhas=$((falhas + 1)); }
  rm -f sample.img
else
  echo "o disco de exemplo do console não está disponível: sua cópia não foi conferida"
fi

rm -f d.img
[ $falhas -eq 0 ] || exit 1
echo "ok"
