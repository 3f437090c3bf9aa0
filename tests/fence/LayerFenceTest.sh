#!/usr/bin/env bash
# The layer fence against planted violations: a small tree that keeps every
# rule passes, and each include planted into it that breaks a rule fails the
# fence with that rule's line. Runs the fence's rules only (no header
# compiles), on a copy of scripts/layer-fence.sh inside a temporary tree.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fence=$here/../../scripts/layer-fence.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

# put <file> <text>: the file of the tree with the text (builtins only: every
# process started costs more than the fence's own work here).
put() {
  local dir=$tree/$1
  dir=${dir%/*}
  [ -d "$dir" ] || mkdir -p "$dir"
  printf '%s\n' "$2" > "$tree/$1"
}

# The game's folders, from the bottom, as the fence orders them.
game_folders=(common player hud dialogs talk puzzles picturepuzzles bonus chrome investigation developer menus app program)

# The clean tree: one header a layer, the foundation's file-system sources
# with their POSIX headers, the application object with the theme, a header
# in each of the game's folders on the one below, and the game's two files
# that may reach the platform.
reset_tree() {
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/scripts"
  cp "$fence" "$tree/scripts/layer-fence.sh"
  put orn2/String.h '#pragma once'
  put orn2/File.cpp $'#include "orn2/String.h"\n#include <unistd.h>\n#include <sys/stat.h>'
  put orn2/Directory.cpp $'#include <dirent.h>'
  put tessel/core/app/GameApp.h $'#pragma once\n#include "orn2/String.h"'
  put tessel/core/app/GameApp.cpp $'#include "tessel/core/app/GameApp.h"\n#include "tessel/ui/theme/Theme.h"'
  put tessel/graphics/Image.h $'#pragma once\n#include "tessel/core/app/GameApp.h"'
  put tessel/ui/theme/Theme.h $'#pragma once\n#include "tessel/graphics/Image.h"'
  put tessel/sdl/image/Surface.h $'#pragma once\n#include <SDL.h>\n#include "platform/windows/Shell.h"'
  put platform/windows/Shell.h $'#pragma once\n#include <unistd.h>'
  put hoframework/scenes/core/Scene.h $'#pragma once\n#include "tessel/ui/theme/Theme.h"'
  local below=hoframework/scenes/core/Scene.h folder
  for folder in "${game_folders[@]}"; do
    put "corvane2/$folder/Piece.h" $'#pragma once\n'"#include \"$below\""
    below=corvane2/$folder/Piece.h
  done
  put corvane2/app/CorvaneApp.h $'#pragma once\n#include "corvane2/menus/Piece.h"'
  put corvane2/program/CorvaneAppDrivers.cpp $'#include "corvane2/app/CorvaneApp.h"\n#include "tessel/sdl/image/Surface.h"\n#include <SDL.h>\n#include <X11/Xlib.h>'
  put corvane2/program/CorvaneMain.cpp $'#include "corvane2/app/CorvaneApp.h"\n#include "platform/windows/Shell.h"\n#include <sys/file.h>\n#include <SDL.h>\n\nint main(int argc, char** argv)\n{\n    return argc && argv ? 0 : 1;\n}'
}

run_fence() { (cd "$tree" && bash scripts/layer-fence.sh --rules-only) 2>&1; }

reset_tree
if ! output=$(run_fence); then
  echo "FAIL: the clean tree does not pass:"
  echo "$output"
  failures=$((failures + 1))
fi

# plant <file> <include line> <what the failure line must say>...: the clean
# tree with the file put in (in place of the clean one, if it has it), then
# the clean tree again.
plant() {
  local file=$1 line=$2
  shift 2
  local clean=
  [ -f "$tree/$file" ] && clean=$(< "$tree/$file")
  put "$file" "$line"
  local output status=0
  output=$(run_fence) || status=$?
  if [ -n "$clean" ]; then
    printf '%s\n' "$clean" > "$tree/$file"
  else
    rm -f "$tree/$file"
  fi
  if [ "$status" -eq 0 ]; then
    echo "FAIL: $file with '$line' passes the fence"
    failures=$((failures + 1))
    return
  fi
  for expected in "$@"; do
    if ! grep -qF "layer fence: $file:1: $expected: $line" <<< "$output"; then
      echo "FAIL: $file with '$line' does not say: $expected"
      echo "$output"
      failures=$((failures + 1))
    fi
  done
}

plant tessel/graphics/Planted.cpp '#include "../sdl/image/Surface.h"' \
  "tessel/graphics reaches the platform only through tessel/sdl" \
  "an include names its header from the project root, not relative to the file"
plant tessel/graphics/Planted.cpp '#include "../sdl/Surface.h"' \
  "tessel/graphics reaches the platform only through tessel/sdl"
plant tessel/graphics/Planted.cpp '#include "Image.h"' \
  "an include names its header from the project root, not relative to the file"
plant tessel/graphics/Planted.cpp '#include "tessel/ui/theme/Theme.h"' \
  "tessel/graphics includes nothing of tessel/ui"
plant tessel/core/script/Planted.cpp '#include "tessel/ui/theme/Theme.h"' \
  "tessel/core includes tessel/ui only in the application object's sources"
plant tessel/core/app/GameAppPlanted.h '#include "tessel/ui/theme/Theme.h"' \
  "tessel/core includes tessel/ui only in the application object's sources"
plant tessel/core/app/Planted.cpp '#include "../../ui/theme/Theme.h"' \
  "tessel/core includes tessel/ui only in the application object's sources"
plant tessel/ui/Planted.cpp '#include <SDL/SDL.h>' "tessel/ui includes no SDL header"
plant orn2/Planted.cpp '#include <SDL.h>' "orn2 includes no SDL header"
plant orn2/Planted.cpp '#include <unistd.h>' "orn2 includes POSIX-only headers only in its file-system sources"
plant orn2/Planted.h '#include <sys/mman.h>' "orn2 includes POSIX-only headers only in its file-system sources"
plant orn2/Planted.cpp '#include "tessel/core/app/GameApp.h"' "orn2 includes nothing of the layers above it"
plant hoframework/scenes/core/Planted.cpp '#include <SDL_mixer.h>' "hoframework includes no SDL header"
plant hoframework/puzzles/Planted.cpp '#include <pthread.h>' "hoframework includes no POSIX-only header"
plant hoframework/puzzles/Planted.cpp '#include "tessel/sdl/image/Surface.h"' \
  "hoframework includes nothing of tessel/sdl, platform or corvane2"
where="only the sources of corvane2/program"
plant corvane2/app/CorvaneApp.cpp '#include "tessel/sdl/image/Surface.h"' "$where include tessel/sdl or platform"
plant corvane2/investigation/Planted.cpp '#include "platform/windows/Shell.h"' "$where include tessel/sdl or platform"
plant corvane2/program/CorvaneAppDrivers.h '#include <SDL.h>' "$where include SDL headers"
plant corvane2/puzzles/Planted.cpp '#include <unistd.h>' "$where include POSIX-only headers"
plant corvane2/common/Planted.cpp '#include <GL/gl.h>' "corvane2 includes no OpenGL header"
# A program entry outside corvane2/program has no exception.
plant corvane2/menus/Main.cpp '#include <SDL.h>' "$where include SDL headers"
# Each of the game's folders against the one just above it.
for ((i = 0; i < ${#game_folders[@]} - 1; i++)); do
  above=("${game_folders[@]:i+1}")
  plant "corvane2/${game_folders[i]}/Planted.cpp" "#include \"corvane2/${above[0]}/Piece.h\"" \
    "corvane2/${game_folders[i]} includes nothing of the game's folders above it (${above[*]})"
done
# A source outside the game's folders.
put corvane2/shell/Planted.cpp '#include "corvane2/common/Piece.h"'
output=$(run_fence) || true
if ! grep -qF "layer fence: corvane2/shell/Planted.cpp: a source of corvane2 outside the game's folders" <<< "$output"; then
  echo "FAIL: a source outside the game's folders passes the fence"
  failures=$((failures + 1))
fi
rm -rf "$tree/corvane2/shell"
plant platform/windows/Planted.cpp '#include "corvane2/app/CorvaneApp.h"' \
  "platform includes nothing of hoframework or corvane2"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "layer fence: every planted violation fails"
