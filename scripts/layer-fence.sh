#!/usr/bin/env bash
# The layer fence: what each layer may include, and that every header of the
# system compiles on its own. ./test.sh runs it after the build; a layer that
# does not exist yet is skipped. Usage: scripts/layer-fence.sh [build-folder]
# (the build's compile_commands.json supplies the include folders of the
# dependencies; without it only the project root is searched).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
failed=0

report() { echo "layer fence: $*" >&2; failed=1; }

# Own sources and headers below the folders given (those that exist).
sources() {
  local dirs=()
  for d in "$@"; do [ -d "$d" ] && dirs+=("$d"); done
  [ ${#dirs[@]} -eq 0 ] && return 0
  find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) | sort
}

# The program entry (the file that defines main or WinMain) and the game
# application's driver set-up may reach the platform; nothing else of the
# game may.
is_entry() { grep -qE '^[[:space:]]*(extern "C" )?(int|INT)[[:space:]]+(main|WinMain|SDL_main)[[:space:]]*\(' "$1"; }
is_platform_door() { [ "$1" = corvane2/shell/CorvaneAppDrivers.cpp ] || is_entry "$1"; }

# rule <what the rule says> <include pattern (ERE)> <folders...>: any include
# line of the folders' files naming a match breaks the rule.
rule() {
  local what=$1 pattern=$2
  shift 2
  local file hits
  while read -r file; do
    [ -z "$file" ] && continue
    case "$file" in corvane2/*) is_platform_door "$file" && continue ;; esac
    hits=$(grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$file" || true)
    [ -z "$hits" ] && continue
    while IFS= read -r hit; do
      report "$file:${hit%%:*}: $what: ${hit#*:}"
    done <<< "$hits"
  done < <(sources "$@")
}

posix='(unistd|fcntl|dirent|strings|pthread|dlfcn|poll|termios|pwd|grp|semaphore|spawn|syslog|libgen|glob|fnmatch|wordexp|sched|utime|ucontext|execinfo|netdb|sys/[[:alnum:]_/]+|netinet/[[:alnum:]_]+|arpa/[[:alnum:]_]+)\.h[>"]'
sdl='SDL[/_.]|SDL\.h'
x11='X11/'
windows='([Ww]indows|[Ww]inbase|[Ww]inuser|d3d8|d3dx8|objbase|ole2)\.h'
gl='GL/'

rule "orn2 includes nothing of the layers above it" '(tessel|hoframework|corvane2|platform)/' orn2
rule "tessel includes nothing of hoframework or corvane2" '(hoframework|corvane2)/' tessel
for layer in tessel/core tessel/graphics tessel/ui; do
  rule "$layer reaches the platform only through tessel/sdl" '(platform|tessel/sdl)/' "$layer"
  rule "$layer includes no POSIX-only header" "$posix" "$layer"
  rule "$layer includes no SDL header" "$sdl" "$layer"
  rule "$layer includes no X11 header" "$x11" "$layer"
  rule "$layer includes no Windows header" "$windows" "$layer"
  rule "$layer includes no OpenGL header" "$gl" "$layer"
done
rule "tessel/sdl draws through the Direct3D 8 layer, not OpenGL" "$gl" tessel/sdl
rule "hoframework includes nothing of tessel/sdl, platform or corvane2" '(tessel/sdl|platform|corvane2)/' hoframework
rule "only the program entry and the driver set-up of corvane2 include platform" 'platform/' corvane2
rule "only the program entry and the driver set-up of corvane2 include tessel/sdl" 'tessel/sdl/' corvane2
rule "only the program entry and the driver set-up of corvane2 include SDL" "$sdl" corvane2
rule "platform includes nothing of hoframework or corvane2" '(hoframework|corvane2)/' platform

# Every header compiles on its own (and twice over: its guard works), with
# the include folders the build uses for the system's own code.
flags=(-std=c++17 -fsyntax-only -Wall -Wextra -Werror "-I$root")
if [ -f "$build/compile_commands.json" ]; then
  while read -r flag dir; do
    case "$dir" in "$root"/tests* | "$root"/bench* | "$root") continue ;; esac
    flags+=("$flag" "$dir")
  done < <(grep -oE -- '(-I|-isystem )[^ "]+' "$build/compile_commands.json" | sed -E 's/^-I/-I /' | sort -u)
elif [ -d tessel/sdl ] && command -v pkg-config >/dev/null; then
  for pkg in sdl SDL_image SDL_mixer SDL_ttf ogg vorbis theora; do
    read -r -a more <<< "$(pkg-config --cflags "$pkg" 2>/dev/null || true)"
    flags+=("${more[@]}")
  done
fi
export CXX=${CXX:-c++}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
check_header() {
  local out=$1 header=$2
  shift 2
  local log="$out/${header//\//_}"
  printf '#include "%s"\n#include "%s"\n' "$header" "$header" | "$CXX" "$@" -x c++ - >"$log.log" 2>&1 && return 0
  { echo "layer fence: $header does not compile on its own:"; head -20 "$log.log"; } >"$log.failed"
}
export -f check_header
sources orn2 tessel hoframework corvane2 platform | grep -E '\.(h|hpp)$' \
  | xargs -r -P "$(nproc)" -I{} bash -c 'check_header "$@"' _ "$out" {} "${flags[@]}"
for f in "$out"/*.failed; do
  [ -e "$f" ] || continue
  cat "$f" >&2
  failed=1
done

if [ "$failed" -ne 0 ]; then
  echo "layer fence: FAILED" >&2
  exit 1
fi
echo "layer fence: passed"
