#!/usr/bin/env bash
# Regenerates the game's pictures from the scenes in this folder.
#   render.sh            render everything and write pictures/ and data/icons/
#   render.sh pictures   only the nine JPEG pictures
#   render.sh icons      only the icon (program.ico and the desktop PNGs)
#   render.sh sheet      contact sheet of the committed pictures -> out/sheet.png
#   render.sh preview S  quick low-quality render of scene S -> out/S.png
# Needs povray, ImageMagick and python3 (scripts/install-deps.sh --artwork).
# Renders run under nice with two threads: the machine is shared.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$here/out"
pictures="$root/pictures"
icons="$root/data/icons"
threads=${THREADS:-2}
mkdir -p "$out"

# render SCENE WIDTH HEIGHT [extra povray options]
render() {
    local scene=$1 w=$2 h=$3
    shift 3
    nice povray +L"$here" -D +W"$w" +H"$h" +Q9 +A0.2 +AM2 +R3 +WT"$threads" \
        +FN +O"$out/$scene.png" "$here/$scene.pov" "$@" 2>"$out/$scene.log" ||
        { tail -20 "$out/$scene.log"; exit 1; }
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

pictures() {
    local start=$SECONDS
    # The game-over picture and symbol 0 are one render at two sizes.
    render gameover 800 400
    jpeg "$out/gameover.png" 800 400 "$pictures/gameover.jpg"
    jpeg "$out/gameover.png" 137 68 "$pictures/symbol0.jpg"
    # Symbols render at four times their size and are reduced.
    for n in 1 2 3 4 5; do
        render "symbol$n" 548 272
        jpeg "$out/symbol$n.png" 137 68 "$pictures/symbol$n.jpg"
    done
    render game 800 400
    jpeg "$out/game.png" 800 400 "$pictures/game.jpg"
    render start 630 546
    jpeg "$out/start.png" 210 182 "$pictures/start.jpg"
    echo "pictures rendered in $((SECONDS - start)) s"
}

# Every picture at its real size; beside each symbol the 133 x 61 that a reel
# shows, and the large pictures also as the windows stretch them.
sheet() {
    local tiles=() font=()
    # ImageMagick's default label font is often missing; DejaVu usually is not.
    if [[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ]]; then
        font=(-font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
    fi
    for n in 0 1 2 3 4 5; do
        convert "$pictures/symbol$n.jpg" "$out/tile-s$n.png"
        convert "$pictures/symbol$n.jpg" -crop 133x61+0+0 +repage "$out/tile-r$n.png"
        tiles+=("$out/tile-s$n.png" "$out/tile-r$n.png")
    done
    montage "${font[@]}" -pointsize 10 -label '%t' "${tiles[@]}" -tile 4x -geometry +6+6 -background '#c0c0c0' "$out/sheet-symbols.png"
    convert "$pictures/game.jpg" -resize '392x168!' "$out/tile-game-shown.png"
    convert "$pictures/gameover.jpg" -resize '312x152!' "$out/tile-gameover-shown.png"
    convert "$pictures/start.jpg" -resize '409x297!' "$out/tile-start-shown.png"
    convert "$pictures/program.ico" "$out/tile-icon.png"
    montage "${font[@]}" -pointsize 10 -label '%t' "$pictures/start.jpg" "$out/tile-start-shown.png" \
        "$out/tile-game-shown.png" "$out/tile-gameover-shown.png" "$out/tile-icon.png" \
        "$icons"/zvonkopad-{32,48,64,128,256}.png \
        -tile 4x -geometry +6+6 -background '#c0c0c0' "$out/sheet-large.png"
    convert "$out/sheet-symbols.png" "$out/sheet-large.png" -background '#c0c0c0' -gravity west -append "$out/sheet.png"
    montage "${font[@]}" -pointsize 10 -label '%t' "$pictures/game.jpg" "$pictures/gameover.jpg" \
        -tile 1x -geometry +4+4 -background '#c0c0c0' "$out/sheet-full.png"
    echo "$out/sheet.png"
}

case "${1:-all}" in
    all)
        pictures
        icons
        ;;
    pictures) pictures ;;
    icons) icons ;;
    sheet) sheet ;;
    preview)
        render "$2" "${3:-548}" "${4:-272}" Declare=Preview=1 +A0.4 +R2
        echo "$out/$2.png"
        ;;
    *)
        sed -n '2,8p' "$0"
        exit 2
        ;;
esac
