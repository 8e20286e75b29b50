#!/usr/bin/env bash
# A PS2 disk opened without root through udisks2, as on a desktop: a private system bus, udevd
# (unless the machine runs one), polkitd and udisksd, all started here and stopped by their
# process ids at the end; a loop device over a PS2 image; and an unprivileged user, with and
# without a polkit rule that allows org.freedesktop.udisks2.open-device. Then the window (its
# own test binary, as root) on the same bus: the loop device appears, is mounted and is detached.
# Needs root; skipped (exit 77) where the machine cannot run it.
set -u
CLI=$1
JANELA=${2:-}
USUARIO=tessivar-teste

pular() { echo "pulado: $1"; exit 77; }
[ "$(id -u)" -eq 0 ] || pular "precisa de root"
UDEVD=$(command -v systemd-udevd || echo /lib/systemd/systemd-udevd)
UDISKSD=/usr/libexec/udisks2/udisksd
POLKITD=/usr/lib/polkit-1/polkitd
for programa in dbus-daemon losetup runuser useradd userdel udevadm flock "$UDEVD" "$UDISKSD" "$POLKITD"; do
  command -v "$programa" >/dev/null || [ -x "$programa" ] || pular "falta $programa"
done
# Another run of this test (another build on the machine) starts the same services, user and
# rules: one at a time.
exec 9>/run/lock/tessivar-teste-udisks.lock
flock -w 150 9 || pular "outra execução deste teste não terminou"
# A udisksd of the machine manages its drives already: a second one would too.
pgrep -x udisksd >/dev/null && pular "o udisksd do sistema já está rodando"
[ -e /dev/loop-control ] && losetup -f >/dev/null 2>&1 || pular "não há dispositivos loop"

PASTA=$(mktemp -d /tmp/tessivar-udisks-XXXXXX)
chmod 755 "$PASTA"
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$PASTA/bus
REGRA_POLKIT=/etc/polkit-1/rules.d/49-tessivar-teste.rules
REGRA_UDEV=/run/udev/rules.d/90-tessivar-teste.rules
PIDS=()
LOOP=""
UDEV_NOSSO=0
# What udisksd leaves under /run goes with it when it was not there before: its state, and
# libmount's folder while it is empty.
UDISKS_RUN_NOVO=0
[ -e /run/udisks2 ] || UDISKS_RUN_NOVO=1
MOUNT_RUN_NOVO=0
[ -e /run/mount ] || MOUNT_RUN_NOVO=1

limpar() {
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PIDS[i]}" 2>/dev/null
    wait "${PIDS[i]}" 2>/dev/null
  done
  [ -n "$LOOP" ] && losetup -d "$LOOP" 2>/dev/null
  rm -f "$REGRA_POLKIT" "$REGRA_UDEV"
  [ "$UDEV_NOSSO" -eq 1 ] && rm -rf /run/udev
  [ "$UDEV_NOSSO" -eq 0 ] && udevadm control --reload 2>/dev/null
  [ "$UDISKS_RUN_NOVO" -eq 1 ] && rm -rf /run/udisks2
  [ "$MOUNT_RUN_NOVO" -eq 1 ] && rmdir /run/mount 2>/dev/null
  id "$USUARIO" >/dev/null 2>&1 && userdel "$USUARIO" 2>/dev/null
  rm -rf "$PASTA"
}
trap limpar EXIT

falhas=0
confere() {  # description, expected status, actual status
  if [ "$2" != "$3" ]; then echo "FALHOU: $1 (esperado $2, obtido $3)"; falhas=$((falhas + 1)); fi
}
contem() {  # description, file, text
  grep -qF -- "$3" "$2" || { echo "FALHOU: $1: \"$3\" não está em $2"; cat "$2"; falhas=$((falhas + 1)); }
}
# Waits up to 10 s for a command to succeed.
esperar() {
  for _ in $(seq 50); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}

# The bus: the system bus's policies (udisks2's and polkit's among them), on a socket of ours.
cat >"$PASTA/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <auth>EXTERNAL</auth>
  <listen>unix:path=$PASTA/bus</listen>
  <policy context="default">
    <allow user="*"/>
    <deny own="*"/>
    <deny send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Introspectable"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Properties"/>
  </policy>
  <includedir>/usr/share/dbus-1/system.d</includedir>
  <includedir>/etc/dbus-1/system.d</includedir>
</busconfig>
EOF
dbus-daemon --config-file="$PASTA/bus.conf" --nofork --nopidfile 9>&- &
PIDS+=($!)
esperar test -S "$PASTA/bus" || { echo "FALHOU: o barramento não começou"; exit 1; }

if [ ! -S /run/udev/control ]; then
  UDEV_NOSSO=1
  "$UDEVD" >/dev/null 2>&1 9>&- &
  PIDS+=($!)
  esperar test -S /run/udev/control || pular "o udevd não começa nesta máquina"
fi

# A PS2 disk with a partition, behind a loop device. A loop device that root set up counts for
# udisks2 as a system device, which it opens only for open-device-system; the udev rule makes
# it what a plugged-in USB disk is, so that opening it asks for open-device.
"$CLI" init "$PASTA/ps2.img" 4096 >/dev/null || { echo "FALHOU: init"; exit 1; }
"$CLI" mkpart "$PASTA/ps2.img" DADOS 128 >/dev/null || { echo "FALHOU: mkpart"; exit 1; }
LOOP=$(losetup -f --show "$PASTA/ps2.img") || { echo "FALHOU: losetup"; exit 1; }
NOME=${LOOP#/dev/}
mkdir -p /run/udev/rules.d
echo "SUBSYSTEM==\"block\", KERNEL==\"$NOME\", ENV{UDISKS_SYSTEM}=\"0\"" >"$REGRA_UDEV"
udevadm control --reload
udevadm trigger --action=change "$LOOP"
udevadm settle -t 10

"$POLKITD" --no-debug >"$PASTA/polkitd.log" 2>&1 9>&- &
PIDS+=($!)
"$UDISKSD" >"$PASTA/udisksd.log" 2>&1 9>&- &
PIDS+=($!)
esperar sh -c "\"$CLI\" drives --json | grep -q '\"path\":\"$LOOP\"'" ||
  { echo "FALHOU: o udisks2 não mostrou $LOOP"; cat "$PASTA/udisksd.log"; exit 1; }

userdel "$USUARIO" 2>/dev/null
useradd --system --no-create-home --shell /usr/sbin/nologin "$USUARIO" || { echo "FALHOU: useradd"; exit 1; }
# The user runs a copy of the command line: the build folder may be closed to other users.
install -m 755 "$CLI" "$PASTA/tessivar-cli"
como_usuario() {
  (cd "$PASTA" && runuser -u "$USUARIO" -- env DBUS_SYSTEM_BUS_ADDRESS="$DBUS_SYSTEM_BUS_ADDRESS" LANG=C LANGUAGE=pt_BR \
    "$PASTA/tessivar-cli" "$@")
}
# The JSON object of the loop device in `drives --json`.
objeto_do_loop() { grep -o "{\"path\":\"$LOOP\"[^}]*}" "$1"; }
TAMANHO=$(stat -c %s "$PASTA/ps2.img")

# Without the rule: listed with its size, not yet known as a PS2 disk, and not opened.
como_usuario drives --json >"$PASTA/lista" 2>&1; confere "drives sem a regra" 0 $?
objeto_do_loop "$PASTA/lista" >"$PASTA/loop"; confere "o loop na lista sem a regra" 0 $?
contem "tamanho do loop" "$PASTA/loop" "\"size\":$TAMANHO"
contem "PS2 ainda não se sabe" "$PASTA/loop" '"ps2":null'
como_usuario parts "$LOOP" >/dev/null 2>"$PASTA/err"; confere "parts sem a regra" 7 $?
contem "mensagem sem a regra" "$PASTA/err" "precisa da permissão do administrador"
contem "a ação pedida" "$PASTA/err" "org.freedesktop.udisks2.open-device"

# Without udisks2 (no bus), and no right to open the device: the same failure, saying so.
(cd "$PASTA" && runuser -u "$USUARIO" -- env DBUS_SYSTEM_BUS_ADDRESS=unix:path=$PASTA/nada LANG=C LANGUAGE=pt_BR \
  "$PASTA/tessivar-cli" parts "$LOOP") >/dev/null 2>"$PASTA/err"
confere "parts sem o udisks2" 7 $?
contem "mensagem sem o udisks2" "$PASTA/err" "abra-o como root"

# With the rule: the list marks it, reading commands open it read-only and changes read-write.
cat >"$REGRA_POLKIT" <<EOF
polkit.addRule(function(action, subject) {
    if (action.id == "org.freedesktop.udisks2.open-device" && subject.user == "$USUARIO")
        return polkit.Result.YES;
});
EOF
esperar como_usuario parts "$LOOP"; confere "parts com a regra" 0 $?
como_usuario drives --json >"$PASTA/lista" 2>&1
objeto_do_loop "$PASTA/lista" >"$PASTA/loop"; confere "o loop na lista com a regra" 0 $?
contem "marcado como PS2" "$PASTA/loop" '"ps2":true'
como_usuario drives >"$PASTA/lista" 2>&1
contem "linha do loop" "$PASTA/lista" "$LOOP	[PS2] "
udevadm settle -t 10
como_usuario mkpart "$LOOP" NOVA 128 >/dev/null 2>"$PASTA/err"; confere "mkpart com a regra" 0 $?
udevadm settle -t 10
como_usuario parts "$LOOP" >"$PASTA/partes" 2>&1
contem "a partição nova" "$PASTA/partes" "+NOVA"

# The window on this bus follows udisks2's signals.
if [ -n "$JANELA" ]; then
  QT_QPA_PLATFORM=offscreen "$JANELA" >"$PASTA/janela" 2>&1; confere "a janela" 0 $?
  contem "a janela rodou o teste" "$PASTA/janela" "PASS   : TesteDiscosReais::umDiscoQueChegaESaiDaJanelaMontado()"
  [ $falhas -eq 0 ] || cat "$PASTA/janela"
fi

[ $falhas -eq 0 ] && echo "udisks2: tudo certo"
exit $((falhas > 0))
