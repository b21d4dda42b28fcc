# shellcheck shell=bash
# A speech-dispatcher of the test's own, sourced by the end-to-end scripts that hear the game:
# its output module writes each text, after its language, as a line of $work/spoken.txt instead
# of to a loudspeaker. Needs $work; sets speech_server to the service's process and exports
# SPEECHD_ADDRESS, which the game's speech reaches.

# shellcheck disable=SC2034  # read by the scripts that source this one
speech_server=""

# Starts the service (again, at the same socket, after it was killed), its voice taking $1
# seconds for each text (none when not given); status 1 when it did not start within five
# seconds.
start_speech_dispatcher() {
  local voice="echo"
  [ -z "${1:-}" ] || voice="sleep $1; echo"
  : "${work:?the sourcing script sets work}"
  mkdir -p "$work/speechd/modules" "$work/speechd/log" "$work/home"
  cat >"$work/speechd/speechd.conf" <<CONF
LogDir "$work/speechd/log"
AudioOutputMethod "libao"
AddModule "tofile" "sd_generic" "tofile.conf"
DefaultModule tofile
CONF
  cat >"$work/speechd/modules/tofile.conf" <<CONF
GenericExecuteSynth "$voice \\'\$LANGUAGE \$DATA\\' >> $work/spoken.txt"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "de" "de" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "de" "MALE1" "de"
DefaultVoice "en"
CONF
  # libao's null driver: the module wants a sound device it never uses.
  echo "default_driver=null" >"$work/home/.libao"
  rm -f "$work/speechd/socket"
  HOME="$work/home" speech-dispatcher -s -t 60 -C "$work/speechd" -c unix_socket \
    -S "$work/speechd/socket" >"$work/speechd.txt" 2>&1 &
  # shellcheck disable=SC2034
  speech_server=$!
  for _ in $(seq 1 50); do
    [ -S "$work/speechd/socket" ] && break
    sleep 0.1
  done
  export SPEECHD_ADDRESS="unix_socket:$work/speechd/socket"
  [ -S "$work/speechd/socket" ]
}
