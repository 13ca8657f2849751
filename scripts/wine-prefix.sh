# Sourced by scripts/test.d/20-windows.sh and scripts/bench.sh: the wine prefix
# of the Windows build (build/mingw/wineprefix) made ready for the tool.
#  - Tahoma (Debian's fonts-wine) in the prefix's font folder, which wine reads.
#  - Serial ports: wine maps the machine's serial devices to low COM numbers on
#    its own, at every start of the prefix. Every COM1..COM42 is pinned in
#    HKLM\Software\Wine\Ports: COM40 to the link $TACHO_EMULATOR_LINK (which the
#    tests point at the device emulator's pseudo-terminal), every other one to
#    an empty folder, which no program can open as a port (an empty entry would
#    leave an openable port without a device behind it); the machine's devices
#    get numbers above 42, where the tool never looks.
#  - LogPixels 96 unless the caller asks for another (wine_set_dpi).
#  - Top-level windows managed by the X window manager, as on a desktop, unless
#    TACHO_WINE_MANAGED=N. Under Xvfb there is no window manager, and wine waits
#    2 s for one at every hidden or closed managed window: the test stages,
#    which open and close a window per test, ask for unmanaged ones. Each call
#    writes the setting, so a prefix shared with the screenshots and the
#    benchmark never keeps another caller's choice.
#  - 64-bit, with the 32-bit part that the 32-bit build's programs need.
# Needs: WINEPREFIX, wine (the loader), winelog (a file for wine's messages).

: "${TACHO_EMULATOR_COM:=40}"
export TACHO_EMULATOR_LINK="$WINEPREFIX/emulator-com$TACHO_EMULATOR_COM"

wine_prefix_ready() {
  # A prefix made before 32-bit wine was installed cannot start the 32-bit
  # build's programs, and wineboot -u does not mend that: it is made anew.
  if [ -f "$WINEPREFIX/system.reg" ] && [ -x /usr/lib/wine/wine ] &&
     [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
    echo "wine prefix $WINEPREFIX has no 32-bit part: making it anew"
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    local t=$(date +%s%N)
    # wineboot makes dosdevices/ itself; a folder made before it breaks the prefix.
    wineboot -i 2>>"$winelog"
    wineserver -w
    echo "wine prefix created in $(( ($(date +%s%N) - t) / 1000000 )) ms"
  fi
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" f
  for f in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf; do
    if [ -f "$f" ] && [ ! -f "$fonts/${f##*/}" ]; then cp "$f" "$fonts/"; fi
  done

  local reg="$WINEPREFIX/tacho-ports.reg" n no_port="$WINEPREFIX/no-port"
  mkdir -p "$no_port"
  {
    printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\r\n'
    for n in $(seq 1 42); do
      if [ "$n" = "$TACHO_EMULATOR_COM" ]; then
        printf '"COM%s"="%s"\r\n' "$n" "$TACHO_EMULATOR_LINK"
      else
        printf '"COM%s"="%s"\r\n' "$n" "$no_port"
      fi
    done
    # Smoothed text, as a Windows desktop draws it.
    printf '\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n' "${1:-96}"
    printf '"FontSmoothing"="2"\r\n"FontSmoothingType"=dword:00000002\r\n"FontSmoothingOrientation"=dword:00000001\r\n'
    printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="%s"\r\n' "${TACHO_WINE_MANAGED:-Y}"
  } >"$reg"
  # A server kept running (wine_keep_server) would make the wait below endless.
  wineserver -k 2>/dev/null || true
  "$wine" regedit /S "$(winepath_of "$reg")" 2>>"$winelog"
  # The ports and the dpi take effect when the prefix starts next.
  wineserver -w
  "$wine" cmd /c exit 2>>"$winelog" || true

  local l target bad=
  for l in "$WINEPREFIX"/dosdevices/com*; do
    [ -L "$l" ] || continue
    n=${l##*/com}
    ((n > 42)) && continue  # beyond the ports the tool tries
    target=$(readlink "$l")
    if [ "$l" = "$WINEPREFIX/dosdevices/com$TACHO_EMULATOR_COM" ] && [ "$target" = "$TACHO_EMULATOR_LINK" ]; then continue; fi
    [ "$target" = "$no_port" ] && continue
    echo "wine still maps ${l##*/} to $target"
    bad=1
  done
  [ -z "$bad" ] || { echo "refusing to run: a COM number leads to a device of this machine"; return 1; }
}

# Keeps one wineserver running until `wineserver -k`. Without it the server ends
# a few seconds after its last program, and a program started just then finds
# it going away ("recvmsg: Connection reset by peer") and exits with status 1
# before it has run a line: the programs a test starts one after another meet
# that now and then.
wine_keep_server() {
  wineserver -k 2>/dev/null || true
  # Its output away from the caller's pipes, which it would otherwise hold open.
  wineserver -p </dev/null >>"$winelog" 2>&1
}

# The prefix's dpi for the programs started next: 96, or 144 for the scaled run.
wine_set_dpi() {
  wine_prefix_ready "$1"
}

winepath_of() { echo "Z:${1//\//\\}"; }
