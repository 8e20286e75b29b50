# Shared by the mount's test and benchmark (sourced): mounting in the foreground of the calling
# shell's background, waiting for the mount, unmounting and waiting for the daemon. Expects M (the
# mount point) and sets pid (the daemon's id, empty when none).
pid=""

esperar_montagem() {  # waits up to 10 s for the mount point to become a mount; false when it does not
  for _ in $(seq 100); do mountpoint -q "$M" && return 0; sleep 0.1; done
  return 1
}
montar_em_plano() {  # program and its arguments; the program mounts at $M in the foreground
  # With job control the daemon keeps SIGINT, as in a terminal (a script's background jobs ignore it).
  set -m
  "$@" &
  pid=$!
  set +m
  esperar_montagem
}
desmontar_e_esperar() {  # unmounts $M and waits for the daemon; its exit status
  fusermount3 -u "$M" || return 1
  local s=0
  wait "$pid" || s=$?
  pid=""
  return "$s"
}
# Nothing stays mounted and no daemon of ours stays behind.
largar_montagem() {
  mountpoint -q "$M" && fusermount3 -u "$M"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$pid" ] && wait "$pid" 2>/dev/null
  pid=""
}
