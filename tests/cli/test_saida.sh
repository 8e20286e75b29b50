#!/usr/bin/env bash
# The command line in each language (its help, the parser's messages, a failure, df and check of
# a damaged disk), its tables on a terminal and into a pipe, and its JSON read back by Python.
set -u
# shellcheck source=tests/cli/apoio.sh
source "$(dirname "${BASH_SOURCE[0]}")/apoio.sh"
CLI=$1
TMP=$2
rm -rf "$TMP" && mkdir -p "$TMP"
cd "$TMP" || exit 1
# The language comes from --lang or from the environment alone.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C
nao_contem() {  # description, file, text
  ! grep -qF -- "$3" "$2" || { echo "FALHOU: $1: \"$3\" está em $2:"; cat "$2"; falhas=$((falhas + 1)); }
}
json() {  # description, file, Python code that asserts on `d`, the document read from the file
  python3 -c "import json, re, sys
d = json.load(open(sys.argv[1]))
$3" "$2" || { echo "FALHOU: $1"; cat "$2"; falhas=$((falhas + 1)); }
}
# Runs the command on a pseudo-terminal, its stdout in the file `terminal`.
no_terminal() {
  script -qec "$(printf '%q ' "$@")" /dev/null >terminal
  local status=$?
  tr -d '\r' <terminal >terminal.txt && mv terminal.txt terminal
  return $status
}

# The help's frame and its texts.
"$CLI" --lang pt --help >out; confere "--help em português" 0 $?
for t in "Uso: tessivar-cli [OPÇÕES] COMANDO" "Opções:" "Comandos:" "Mostra esta ajuda e sai" "Lista as partições de um disco"; do
  contem "--help em português" out "$t"
done
"$CLI" --lang en --help >out; confere "--help em inglês" 0 $?
for t in "Usage: tessivar-cli [OPTIONS] COMMAND" "Options:" "Commands:" "Print this help and exit" "List a disk's partitions"; do
  contem "--help em inglês" out "$t"
done
nao_contem "--help em inglês" out "partições"
"$CLI" mkpart --help --lang pt >out
contem "ajuda de um comando em português" out "Argumentos:"
contem "ajuda de um comando em português" out "SIZE_MB NÚMERO OBRIGATÓRIO    Múltiplo de 128"
LANG=en_US.UTF-8 "$CLI" mkpart --help >out
contem "ajuda de um comando no idioma do ambiente" out "Arguments:"
contem "ajuda de um comando no idioma do ambiente" out "SIZE_MB NUMBER REQUIRED       A multiple of 128"

# The parser's messages, and the language asked for against the environment's.
"$CLI" --lang pt parts 2>err; confere "parts sem disco" 2 $?
contem "parts sem disco em português" err "tessivar-cli: falta DISK"
contem "parts sem disco em português" err "Veja --help para mais informações."
LANG=pt_BR.UTF-8 "$CLI" parts --lang en 2>err; confere "parts sem disco" 2 $?
contem "--lang depois do comando vale sobre o ambiente" err "tessivar-cli: DISK is required"
LANG=pt_BR.UTF-8 "$CLI" mkpart d.img N 128 --kind xx 2>err; confere "--kind ruim" 2 $?
contem "--kind ruim em português" err "--kind: xx não é um dos valores aceitos ({user,app,pops})"
"$CLI" --lang en init x.img muito 2>err; confere "tamanho que não é número" 2 $?
contem "tamanho que não é número em inglês" err "SIZE_MB does not take the value muito"
"$CLI" --lang fr parts x.img 2>err; confere "--lang desconhecido" 2 $?
contem "--lang desconhecido" err "fr is not one of {pt,en}"

# A failure of the core, the same exit status in either language.
LANG=pt_BR.UTF-8 "$CLI" parts nao-existe.img 2>err; confere "disco que não existe (pt)" 3 $?
contem "falha em português" err "tessivar-cli: Falha no acesso ao dispositivo !"
contem "falha em português" err "nao-existe.img: arquivo ou pasta inexistente"
"$CLI" parts nao-existe.img 2>err; confere "disco que não existe (en)" 3 $?
contem "falha em inglês (LANG=C)" err "tessivar-cli: Cannot open the disk!"
contem "falha em inglês (LANG=C)" err "nao-existe.img: no such file or directory"

# A disk with a user partition, a file whose name is not UTF-8, and a folder.
nome_ruim=$'n\xff\xfe.bin'
printf 'conteúdo' >"$nome_ruim"
"$CLI" init d.img 8192 >/dev/null && "$CLI" mkpart d.img A 256 >/dev/null &&
  "$CLI" put d.img +A:/ "$nome_ruim" >/dev/null && "$CLI" mkdir d.img +A:/x/y -p ||
  { echo "FALHOU: preparar o disco"; exit 1; }

# Tables: a header and aligned columns on a terminal, tabs and no header into a pipe.
no_terminal "$CLI" --lang pt parts d.img; confere "parts num terminal" 0 $?
contem "cabeçalho do parts" terminal "NOME         SETOR       BYTES  SUB-PARTIÇÕES  TAMANHO  TIPO"
contem "colunas do parts" terminal "__common   2097152  1073741824              0    1,0GB  sistema"
"$CLI" --lang pt parts d.img >out
nao_contem "parts num cano" out "NOME"
contem "parts num cano" out "+A	4194304	268435456	0	256MB	usuário"
no_terminal "$CLI" --lang en df d.img
contem "cabeçalho do df" terminal "PARTITION       TOTAL     USED        FREE   SIZE   AVAILABLE"
no_terminal "$CLI" --lang en ls -l d.img A
contem "cabeçalho do ls -l" terminal "KIND  BYTES    SIZE  CREATED           MODIFIED          NAME"
contem "nome escapado no terminal" terminal '  n\xFF\xFE.bin'
"$CLI" --lang en ls -l d.img A >out
contem "ls -l num cano" out "f	9	0.01KB	"

# df and check of a damaged disk: one byte of +A's header changed, outside every field.
"$CLI" --lang pt df d.img >antes
cp d.img dano.img
printf '\001' | dd of=dano.img bs=1 seek=$((4194304 * 512 + 100)) conv=notrunc status=none
"$CLI" --lang pt df dano.img >out 2>err; confere "df do disco danificado (pt)" 8 $?
contem "df em português" out "__common	1073741824	4366336	1069375488	1,0GB	1.019,84MB"
contem "df em português" out "+A	indisponível: o cabeçalho APA de +A tem a soma de verificação errada"
contem "df em português" err "A partição +A não pode ser montada"
"$CLI" --lang en df dano.img >out 2>err; confere "df do disco danificado (en)" 8 $?
contem "df em inglês" out "__common	1073741824	4366336	1069375488	1.0GB	1,019.84MB"
contem "df em inglês" out "+A	unavailable: the APA header of +A has a wrong checksum"
contem "df em inglês" err "Partition +A cannot be mounted"
"$CLI" --lang pt check dano.img >out; confere "check do disco danificado (pt)" 1 $?
contem "check em português" out "setor 4194304 (+A): soma de verificação do cabeçalho APA errada"
contem "check em português" out "1 problema encontrado (mapa APA verificado e 5 partições verificadas)."
"$CLI" --lang en check dano.img >out; confere "check do disco danificado (en)" 1 $?
contem "check em inglês" out "sector 4194304 (+A): wrong APA header checksum"
contem "check em inglês" out "1 problem found (APA map and 5 partitions checked)."

# JSON: one document, sizes in bytes, times in ISO 8601, names byte for byte.
"$CLI" parts d.img --all --json >out; confere "parts --json" 0 $?
json "parts --json" out "
p = {x['name']: x for x in d['partitions']}
assert d['size'] == 8192 << 20 and list(p)[-1] == '+A', d
assert p['+A']['sector'] == 4194304 and p['+A']['size'] == 256 << 20 and p['+A']['kind'] == 'user'
assert p['__net']['kind'] == 'system' and p['__net']['pieces'] == [{'sector': 262144, 'size': 128 << 20}]
assert d['others'][0] == {'name': '__mbr', 'sector': 0, 'size': 128 << 20, 'role': 'map'}, d['others']"
"$CLI" df dano.img --json >out 2>/dev/null; confere "df --json" 8 $?
json "df --json" out "
p = {x['name']: x for x in d['partitions']}
c = p['__common']
assert c['available'] and c['total'] == 1 << 30 and c['used'] + c['free'] == c['total'], c
assert not p['+A']['available'] and p['+A']['reason']['code'] == 'ParticaoSomaErrada', p['+A']"
"$CLI" ls d.img A -l -R --json >out; confere "ls -l -R --json" 0 $?
json "ls -l -R --json" out "
assert d['partition'] == '+A' and d['path'] == '/'
e = {x['name'].encode('utf-8', 'surrogateescape'): x for x in d['entries']}
f = e[b'n\xff\xfe.bin']
assert f['type'] == 'file' and f['size'] == 9, f
assert re.fullmatch(r'\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d', f['modified']), f
assert e[b'x']['entries'][0]['name'] == 'y' and e[b'x']['entries'][0]['entries'] == [], e[b'x']"
"$CLI" ls d.img A:/x --json >out; confere "ls --json" 0 $?
json "ls --json" out "assert d == {'partition': '+A', 'path': '/x', 'entries': [{'name': 'y', 'type': 'folder'}]}, d"
"$CLI" check d.img --json >out; confere "check --json do disco limpo" 0 $?
json "check --json do disco limpo" out "assert d['clean'] and d['problems'] == 0 and d['partitions'] == 5 and d['findings'] == [], d"
"$CLI" --lang pt check dano.img --json >out; confere "check --json do disco danificado" 1 $?
json "check --json do disco danificado" out "
assert not d['clean'] and d['problems'] == 1, d
p = d['findings'][0]
assert p['rule'] == 'ApaSoma' and p['severity'] == 'problem', p
assert p['place'] == {'kind': 'sectors', 'sector': 4194304, 'sectors': 1, 'partition': '+A'}, p['place']
assert p['found']['code'] == 'ApaSomaErrada' and p['found']['values']['value'] + 1 == p['found']['values']['expected'], p
assert p['text'].startswith('setor 4194304 (+A): soma de verificação'), p['text']"

cp dano.img reparo.img
"$CLI" --lang en check reparo.img --repair --json >out; confere "check --repair --json" 0 $?
json "check --repair --json" out "
r = d['repair']
assert d['problems'] == 1 and r['repaired'] == 1 and r['undo_file'] == 'reparo.img.tessivar-undo', r
l = r['lines'][0]
assert l['repaired'] and l['done']['code'] == 'ReparadoSomaApa' and l['place']['sector'] == 4194304, l
assert l['text'].startswith('repaired: sector 4194304 (+A): '), l['text']
assert r['after']['clean'] and r['after']['problems'] == 0, r['after']"

[ $falhas -eq 0 ] || exit 1
echo "ok"
