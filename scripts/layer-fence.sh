#!/usr/bin/env bash
# The layer fence: what each layer may include, the few "one way" decisions
# of the tests, and that every header of the system compiles on its own.
# ./test.sh runs it after the build; a layer that does not exist yet is
# skipped. Usage: scripts/layer-fence.sh [--rules-only] [build-folder]
# (the build's compile_commands.json supplies the include folders of the
# dependencies; without it only the project root is searched; --rules-only
# skips the header compiles, for the fence's own test).
#
# The layers, from the bottom:
# - orn2 includes nothing of the layers above it, no SDL, X11, Windows or
#   OpenGL header, and POSIX-only headers only in its file-system sources
#   (orn2/File.cpp, orn2/Directory.cpp), which wrap the operating system for
#   everything above.
# - tessel/core, tessel/graphics and tessel/ui reach the platform only through
#   tessel/sdl: no platform/, tessel/sdl, SDL, X11, POSIX-only, Windows or
#   OpenGL header. tessel/graphics includes nothing of tessel/ui; tessel/core
#   includes tessel/ui only in the application object's sources
#   (tessel/core/app/GameApp*.cpp, GameModeTooltips.cpp, MethodShortcuts.cpp:
#   the application holds the theme, its fonts and the warnings dialog), and
#   never in a header. tessel/sdl draws through the Direct3D 8 layer, not
#   OpenGL. Nothing of tessel includes hoframework or corvane2.
# - hoframework stands on the engine alone: no tessel/sdl, platform/,
#   corvane2, SDL, X11, POSIX-only, Windows or OpenGL header.
# - corvane2 reaches the platform (tessel/sdl, platform/, SDL, X11,
#   POSIX-only and Windows headers) only in the sources of corvane2/program:
#   the program entry (CorvaneMain.cpp) and the game application's driver
#   set-up (CorvaneAppDrivers.cpp, where CorvaneApp creates the SDL platform
#   and its drivers and places its window). No corvane2 header reaches the
#   platform, and nothing of corvane2 includes OpenGL.
# - The game's folders stand in one order, from the bottom: common, player,
#   hud, dialogs, talk, puzzles, picturepuzzles, bonus, chrome,
#   investigation, developer, menus, app, program. Each includes nothing of
#   the folders after it, so no two folders include each other; every
#   corvane2 source is in one of them.
# - platform includes nothing of hoframework or corvane2.
# - Every include of the layers names its header by its path from the
#   project root ("tessel/sdl/image/Surface.h"), never relative to the
#   including file ("../sdl/Surface.h"). A relative include is checked
#   against the rules as the file it reaches, and reported as well.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rules_only=0
if [ "${1:-}" = --rules-only ]; then
  rules_only=1
  shift
fi
build=${1:-build}
failed=0

report() { echo "layer fence: $*" >&2; failed=1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Own sources and headers below the folders given (those that exist).
sources() {
  local dirs=()
  for d in "$@"; do [ -d "$d" ] && dirs+=("$d"); done
  [ ${#dirs[@]} -eq 0 ] && return 0
  find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) | sort
}

# Every include line of the layers, once: file, line, delimiter, the name as
# written, the project path it reaches, the line's text (tab-separated). A
# quoted name is looked up beside the including file first, as the compiler
# does; a name that starts with "./" or "../" is taken relative to the file
# whether or not it exists, so that a wrong relative include is still judged
# by where it points.
includes=$out/includes.tsv
sources orn2 tessel hoframework corvane2 platform | {
  mapfile -t files
  [ ${#files[@]} -eq 0 ] && exit 0
  awk '
    function normalise(path,    n, parts, i, out, k) {
      n = split(path, parts, "/")
      k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".")
          continue
        if (parts[i] == ".." && k > 0 && out[k] != "..") {
          k--
          continue
        }
        out[++k] = parts[i]
      }
      path = ""
      for (i = 1; i <= k; i++)
        path = path (i > 1 ? "/" : "") out[i]
      return path
    }
    function exists(path,    line, r) {
      r = (getline line < path)
      close(path)
      return r >= 0
    }
    FNR == 1 {
      dir = FILENAME
      if (!sub(/\/[^\/]*$/, "", dir))
        dir = "."
    }
    /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
      if (!match($0, /[<"][^>"]*[>"]/))
        next
      delim = substr($0, RSTART, 1)
      name = substr($0, RSTART + 1, RLENGTH - 2)
      if (delim == "\"" && (name ~ /^\.\.?\// || exists(dir "/" name)))
        reached = normalise(dir "/" name)
      else
        reached = normalise(name)
      text = $0
      gsub(/\t/, " ", text)
      print FILENAME "\t" FNR "\t" delim "\t" name "\t" reached "\t" text
    }
  ' "${files[@]}"
} > "$includes"

# rule <what the rule says> <reached-path pattern (ERE)> <exempt files (ERE,
# may be empty)> <folders...>: any include of the folders' files (but the
# exempt ones) that reaches a path matching the pattern breaks the rule. The
# rules are gathered, then checked together in one pass (check_rules).
rules=$out/rules.tsv
: > "$rules"
rule() {
  local what=$1 pattern=$2 exempt=$3
  shift 3
  printf '%s\t%s\t%s\t%s\n' "$what" "^($pattern)" "${exempt:+^($exempt)\$}" "$*" >> "$rules"
}

# Every include line against every rule; the hits reported rule by rule. The
# rules come from a file, not from -v values, in which awk would read
# escapes.
check_rules() {
  awk -F '\t' '
    FNR == NR {
      what[NR] = $1
      pattern[NR] = $2
      exempt[NR] = $3
      nfolders[NR] = split($4, f, " ")
      for (i = 1; i <= nfolders[NR]; i++)
        folder[NR, i] = f[i]
      nrules = NR
      next
    }
    {
      for (r = 1; r <= nrules; r++) {
        inside = 0
        for (i = 1; i <= nfolders[r]; i++)
          if (index($1, folder[r, i] "/") == 1)
            inside = 1
        if (!inside || (exempt[r] != "" && $1 ~ exempt[r]) || $5 !~ pattern[r])
          continue
        hits[r] = hits[r] $1 ":" $2 ": " what[r] ": " $6 "\n"
      }
    }
    END {
      for (r = 1; r <= nrules; r++)
        printf "%s", hits[r]
    }
  ' "$rules" "$includes" > "$out/hits"
  while IFS= read -r hit; do report "$hit"; done < "$out/hits"
}

posix_names='unistd|fcntl|dirent|strings|pthread|dlfcn|poll|termios|pwd|grp|semaphore|spawn|syslog|libgen|glob|fnmatch|wordexp|sched|utime|ucontext|execinfo|netdb|regex|iconv|langinfo|nl_types|mqueue|aio|ftw|search|utmpx|err|link|byteswap|endian|malloc|features|getopt|ifaddrs'
posix="($posix_names)\\.h\$|(sys|netinet|arpa|net|linux|asm|bits)/"
sdl='SDL[/_.]|SDL\.h$'
x11='X11/'
windows='([Ww]indows|[Ww]inbase|[Ww]inuser|[Ww]indef|d3d8|d3dx8|objbase|ole2)\.h$'
gl='GL/'

rule "orn2 includes nothing of the layers above it" '(tessel|hoframework|corvane2|platform)/' '' orn2
rule "orn2 includes POSIX-only headers only in its file-system sources" "$posix" 'orn2/(File|Directory)\.cpp' orn2
rule "orn2 includes no SDL header" "$sdl" '' orn2
rule "orn2 includes no X11 header" "$x11" '' orn2
rule "orn2 includes no Windows header" "$windows" '' orn2
rule "orn2 includes no OpenGL header" "$gl" '' orn2

rule "tessel includes nothing of hoframework or corvane2" '(hoframework|corvane2)/' '' tessel
for layer in tessel/core tessel/graphics tessel/ui; do
  rule "$layer reaches the platform only through tessel/sdl" '(platform|tessel/sdl)/' '' "$layer"
  rule "$layer includes no POSIX-only header" "$posix" '' "$layer"
  rule "$layer includes no SDL header" "$sdl" '' "$layer"
  rule "$layer includes no X11 header" "$x11" '' "$layer"
  rule "$layer includes no Windows header" "$windows" '' "$layer"
  rule "$layer includes no OpenGL header" "$gl" '' "$layer"
done
rule "tessel/graphics includes nothing of tessel/ui" 'tessel/ui/' '' tessel/graphics
rule "tessel/core includes tessel/ui only in the application object's sources" 'tessel/ui/' \
  'tessel/core/app/(GameApp[[:alnum:]]*|GameModeTooltips|MethodShortcuts)\.cpp' tessel/core
rule "tessel/sdl draws through the Direct3D 8 layer, not OpenGL" "$gl" '' tessel/sdl

rule "hoframework includes nothing of tessel/sdl, platform or corvane2" '(tessel/sdl|platform|corvane2)/' '' hoframework
rule "hoframework includes no POSIX-only header" "$posix" '' hoframework
rule "hoframework includes no SDL header" "$sdl" '' hoframework
rule "hoframework includes no X11 header" "$x11" '' hoframework
rule "hoframework includes no Windows header" "$windows" '' hoframework
rule "hoframework includes no OpenGL header" "$gl" '' hoframework

corvane2_exempt='corvane2/program/[^/]*\.(cpp|c)'
corvane2_where="only the sources of corvane2/program"
rule "$corvane2_where include tessel/sdl or platform" '(tessel/sdl|platform)/' "$corvane2_exempt" corvane2
rule "$corvane2_where include POSIX-only headers" "$posix" "$corvane2_exempt" corvane2
rule "$corvane2_where include SDL headers" "$sdl" "$corvane2_exempt" corvane2
rule "$corvane2_where include X11 headers" "$x11" "$corvane2_exempt" corvane2
rule "$corvane2_where include Windows headers" "$windows" "$corvane2_exempt" corvane2
rule "corvane2 includes no OpenGL header" "$gl" '' corvane2

# The game's folders, from the bottom: each includes nothing of those after
# it.
game_folders=(common player hud dialogs talk puzzles picturepuzzles bonus chrome investigation developer menus app program)
for ((i = 0; i < ${#game_folders[@]} - 1; i++)); do
  above=("${game_folders[@]:i+1}")
  above_re=$(IFS='|'; echo "${above[*]}")
  rule "corvane2/${game_folders[i]} includes nothing of the game's folders above it (${above[*]})" \
    "corvane2/($above_re)/" '' "corvane2/${game_folders[i]}"
done

rule "platform includes nothing of hoframework or corvane2" '(hoframework|corvane2)/' '' platform
check_rules

# Every source of the game in one of its folders.
folders_re=$(IFS='|'; echo "${game_folders[*]}")
sources corvane2 | grep -vE "^corvane2/($folders_re)/" > "$out/hits" || true
while IFS= read -r hit; do report "$hit: a source of corvane2 outside the game's folders (${game_folders[*]})"; done < "$out/hits"

# Includes from the project root: a quoted name that climbs ("../") or steps
# in place ("./"), or that names no file from the root.
awk -F '\t' '
  $3 == "\"" && ($4 ~ /(^|\/)\.\.?\// || $4 != $5) {
    print $1 ":" $2 ": an include names its header from the project root, not relative to the file: " $6
  }
' "$includes" > "$out/hits"
while IFS= read -r hit; do report "$hit"; done < "$out/hits"
awk -F '\t' '$3 == "\"" && $4 == $5 { print $1 "\t" $2 "\t" $4 "\t" $6 }' "$includes" | while IFS=$'\t' read -r file line name text; do
  [ -f "$name" ] || echo "$file:$line: an include names a header of the project from its root: $text"
done > "$out/hits"
while IFS= read -r hit; do report "$hit"; done < "$out/hits"

# One way in the tests: the temporary folder, and lists turned into
# std::vector, come from tests/support.
if [ -d tests ]; then
  grep -rnE --include='*.cpp' --include='*.h' '\bmkdtemp[[:space:]]*\(' tests | grep -v '^tests/support/' > "$out/hits" || true
  while IFS= read -r hit; do report "${hit%%:*}:$(cut -d: -f2 <<< "$hit"): the tests make temporary folders with tests/support's TempFolder"; done < "$out/hits"
  grep -rnE --include='*.cpp' --include='*.h' 'system[[:space:]]*\([^)]*rm -' tests > "$out/hits" || true
  while IFS= read -r hit; do report "${hit%%:*}:$(cut -d: -f2 <<< "$hit"): the tests remove files through TempFolder, not a shell"; done < "$out/hits"
  grep -rnE --include='*.cpp' --include='*.h' '^[^/]*std::vector<[^;]*>[[:space:]]+toVector[[:space:]]*\(' tests | grep -v '^tests/support/' > "$out/hits" || true
  while IFS= read -r hit; do report "${hit%%:*}:$(cut -d: -f2 <<< "$hit"): toVector comes from tests/support/ToVector.h"; done < "$out/hits"
fi

# Every header compiles on its own (and twice over: its guard works), with
# the include folders the build uses for the system's own code. Each check is
# a small source of its own under the build folder, compiled through the
# compiler cache when there is one: a header that did not change (nor what
# it includes) is not compiled again. The sources are rewritten only when
# they change, so the cache can trust their age.
if [ "$rules_only" -eq 0 ]; then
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
  export FENCE_LAUNCHER=
  command -v ccache >/dev/null && FENCE_LAUNCHER=ccache
  checks="$build/layer-fence"
  [ -d "$build" ] || checks="$out/checks"
  mkdir -p "$out/headers" "$checks"
  check_header() {
    local out=$1 checks=$2 header=$3
    shift 3
    local name=${header//\//_}
    local source="$checks/$name.cpp" text old=
    printf -v text '#include "%s"\n#include "%s"\n' "$header" "$header"
    [ -f "$source" ] && IFS= read -r -d '' old < "$source"
    [ "$old" = "$text" ] || printf '%s' "$text" > "$source"
    $FENCE_LAUNCHER "$CXX" "$@" "$source" >"$out/$name.log" 2>&1 && return 0
    { echo "layer fence: $header does not compile on its own:"; head -20 "$out/$name.log"; } >"$out/$name.failed"
  }
  # check_headers <out> <checks> <flags...> -- <headers...>: a batch, in
  # one shell.
  check_headers() {
    local out=$1 checks=$2
    shift 2
    local flags=()
    while [ "$1" != -- ]; do
      flags+=("$1")
      shift
    done
    shift
    local header
    for header; do check_header "$out" "$checks" "$header" "${flags[@]}"; done
  }
  export -f check_header check_headers
  sources orn2 tessel hoframework corvane2 platform | grep -E '\.(h|hpp)$' \
    | xargs -r -P "$(nproc)" -n 16 bash -c 'check_headers "$@"' _ "$out/headers" "$checks" "${flags[@]}" --
  for f in "$out"/headers/*.failed; do
    [ -e "$f" ] || continue
    cat "$f" >&2
    failed=1
  done
fi

if [ "$failed" -ne 0 ]; then
  echo "layer fence: FAILED" >&2
  exit 1
fi
echo "layer fence: passed"
