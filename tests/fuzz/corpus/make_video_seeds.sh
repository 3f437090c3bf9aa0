#!/usr/bin/env bash
# Writes the seed videos of TheoraVideoFuzz with the makeogv tool (built with
# the project: build/tools/makeogv): tiny Theora videos in each chroma layout,
# with mono, stereo and no sound, a file cut inside its headers, one cut
# among its pages, and one whose header claims a frame too large to play.
# Usage: tests/fuzz/corpus/make_video_seeds.sh [path/to/makeogv]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)/TheoraVideoFuzz
makeogv=${1:-$(dirname "$0")/../../../build/tools/makeogv}
mkdir -p "$here"
small=(--size 16x16 --frames 3 --fps 10 --quality 10)
"$makeogv" "${small[@]}" --sound 8000:1 "$here/mono-8000.ogv"
"$makeogv" "${small[@]}" --sound 11025:2 --chroma 422 "$here/stereo-11025-422.ogv"
"$makeogv" "${small[@]}" --chroma 444 "$here/silent-444.ogv"
"$makeogv" --size 32x16 --frames 4 --fps 10 --quality 10 --pattern busy "$here/silent-busy-32x16.ogv"
"$makeogv" "${small[@]}" --sound 8000:1 --cut-headers "$here/cut-in-headers.ogv"
"$makeogv" "${small[@]}" --sound 8000:1 --cut 6300 "$here/cut-in-pages.ogv"
"$makeogv" "${small[@]}" --claim-blocks 300x2 "$here/claims-4800-wide.ogv"
