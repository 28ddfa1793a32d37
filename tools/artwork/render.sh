#!/usr/bin/env bash
# Regenerates the game's pictures from the scenes in this folder.
#   render.sh            render everything and write pictures/ and data/icons/
#   render.sh pictures   only the nine JPEG pictures, at 1x and @2x
#   render.sh pictures 1x|2x   only one of the two sets
#   render.sh icons      only the icon (program.ico and the desktop PNGs)
#   render.sh sheet      contact sheet of the committed pictures -> out/sheet.png
#   render.sh preview S  quick low-quality render of scene S -> out/S.png
# Needs povray, ImageMagick and python3 (scripts/install-deps.sh --artwork).
# Renders run under nice, JOBS scenes at a time with THREADS threads each
# (4 x 2 by default): the machine is shared.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$here/out"
pictures="$root/pictures"
icons="$root/data/icons"
threads=${THREADS:-2}
jobs=${JOBS:-4}
mkdir -p "$out"

# render SCENE WIDTH HEIGHT NAME [extra povray options] -> out/NAME.png
render() {
    local scene=$1 w=$2 h=$3 name=$4
    shift 4
    nice povray +L"$here" -D +W"$w" +H"$h" +Q9 +A0.2 +AM2 +R3 +WT"$threads" \
        +FN +O"$out/$name.png" "$here/$scene.pov" "$@" 2>"$out/$name.log" ||
        { tail -20 "$out/$name.log"; exit 1; }
}

# jpeg SOURCE.png WIDTH HEIGHT DEST.jpg: a baseline, three-component JPEG of
# exactly that size; -type TrueColor keeps grey pictures in colour.
jpeg() {
    convert "$1" -colorspace sRGB -filter Lanczos -resize "$2x$3!" -type TrueColor \
        -strip -interlace none -sampling-factor 4:2:0 -quality 90 "$4"
}

icons() {
    mkdir -p "$icons"
    python3 "$here/icon.py" "$pictures/program.ico" "$icons"
}

# task SCENE SCALE: one scene rendered and written at SCALE (1 or 2); the @2x
# files have twice the size in each direction and come from the same scene,
# so Qt's own @2x rule picks them on a screen of device pixel ratio 2.
task() {
    local scene=$1 s=$2 suffix=""
    ((s == 1)) || suffix="@${s}x"
    case "$scene" in
        gameover)
            # The game-over picture and symbol 0 are one render at two sizes.
            render gameover $((800 * s)) $((400 * s)) "gameover$suffix"
            jpeg "$out/gameover$suffix.png" $((800 * s)) $((400 * s)) "$pictures/gameover$suffix.jpg"
            jpeg "$out/gameover$suffix.png" $((137 * s)) $((68 * s)) "$pictures/symbol0$suffix.jpg"
            ;;
        symbol?)
            # Symbols render at four times their size and are reduced.
            render "$scene" $((548 * s)) $((272 * s)) "$scene$suffix"
            jpeg "$out/$scene$suffix.png" $((137 * s)) $((68 * s)) "$pictures/$scene$suffix.jpg"
            ;;
        game)
            render game $((800 * s)) $((400 * s)) "game$suffix"
            jpeg "$out/game$suffix.png" $((800 * s)) $((400 * s)) "$pictures/game$suffix.jpg"
            ;;
        start)
            render start $((630 * s)) $((546 * s)) "start$suffix"
            jpeg "$out/start$suffix.png" $((210 * s)) $((182 * s)) "$pictures/start$suffix.jpg"
            ;;
        *)
            echo "no scene $scene" >&2
            exit 2
            ;;
    esac
}

# pictures [1x|2x]: both sets unless one is named; the largest renders first
# so that the last scenes to finish are short ones.
pictures() {
    local start=$SECONDS scales=() list=() s scene
    case "${1:-both}" in
        1x) scales=(1) ;;
        2x) scales=(2) ;;
        both) scales=(2 1) ;;
        *)
            echo "pictures: 1x or 2x, not $1" >&2
            exit 2
            ;;
    esac
    for s in "${scales[@]}"; do
        for scene in start gameover game symbol1 symbol2 symbol3 symbol4 symbol5; do
            list+=("$scene $s")
        done
    done
    printf '%s\n' "${list[@]}" |
        THREADS=$threads xargs -P "$jobs" -L 1 "$0" task
    echo "pictures (${1:-1x and 2x}) rendered in $((SECONDS - start)) s with $jobs x $threads threads"
}

# Every picture at its real size, the @2x set beside the 1x set. Beside each
# symbol the part that a reel shows (133 x 61, 266 x 122 at 2x), and the
# large pictures also as the windows stretch them at 1x and at 2x.
sheet() {
    local tiles=() font=() n
    # ImageMagick's default label font is often missing; DejaVu usually is not.
    if [[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ]]; then
        font=(-font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
    fi
    mkdir -p "$out/tiles"
    # tile SOURCE NAME [convert options]: a tile out/tiles/NAME.png, labelled NAME.
    tile() {
        local source=$1 name=$2
        shift 2
        convert "$source" "$@" +repage "$out/tiles/$name.png"
        tiles+=("$out/tiles/$name.png")
    }
    for n in 0 1 2 3 4 5; do
        tile "$pictures/symbol$n.jpg" "symbol$n"
        tile "$pictures/symbol$n.jpg" "symbol$n-reel" -crop 133x61+0+0
        tile "$pictures/symbol$n@2x.jpg" "symbol$n@2x"
        tile "$pictures/symbol$n@2x.jpg" "symbol$n@2x-reel" -crop 266x122+0+0
    done
    montage "${font[@]}" -pointsize 10 -label '%t' "${tiles[@]}" -tile 4x -geometry +6+6 -background '#c0c0c0' "$out/sheet-symbols.png"
    tiles=()
    tile "$pictures/start.jpg" start
    tile "$pictures/start.jpg" start-shown -resize '409x297!'
    tile "$pictures/start@2x.jpg" start@2x
    tile "$pictures/start@2x.jpg" start@2x-shown -resize '818x594!'
    tile "$pictures/game.jpg" game-shown -resize '392x168!'
    tile "$pictures/gameover.jpg" gameover-shown -resize '312x152!'
    tile "$pictures/game@2x.jpg" game@2x-shown -resize '784x336!'
    tile "$pictures/gameover@2x.jpg" gameover@2x-shown -resize '624x304!'
    tile "$pictures/program.ico" icon
    for n in 32 48 64 128 256; do
        tiles+=("$icons/zvonkopad-$n.png")
    done
    montage "${font[@]}" -pointsize 10 -label '%t' "${tiles[@]}" \
        -tile 4x -geometry +6+6 -background '#c0c0c0' "$out/sheet-large.png"
    convert "$out/sheet-symbols.png" "$out/sheet-large.png" -background '#c0c0c0' -gravity west -append "$out/sheet.png"
    montage "${font[@]}" -pointsize 10 -label '%t' "$pictures/game.jpg" "$pictures/game@2x.jpg" \
        "$pictures/gameover.jpg" "$pictures/gameover@2x.jpg" \
        -tile 2x -geometry +4+4 -background '#c0c0c0' "$out/sheet-full.png"
    echo "$out/sheet.png"
}

case "${1:-all}" in
    all)
        pictures
        icons
        ;;
    pictures) pictures "${2:-both}" ;;
    task) task "$2" "$3" ;;
    icons) icons ;;
    sheet) sheet ;;
    preview)
        render "$2" "${3:-548}" "${4:-272}" "$2" Declare=Preview=1 +A0.4 +R2
        echo "$out/$2.png"
        ;;
    *)
        sed -n '2,11p' "$0"
        exit 2
        ;;
esac
