#!/usr/bin/env bash
# Runs the plug-in in the simulated host: the 64-bit host from dist/ with the
# 64-bit plug-in, on the bundled model (dist/models; the sample
# 4walls1floorSite model when no bundled one is there: in ../shared/fixtures
# beside the clone, or in the folder YOLM_FIXTURES_DIR names), driven by
# scripts/demo.script, whose first line is replaced by the "open" of that model.
# It runs in the project's own Wine prefix (scripts/wine_prefix.sh), from an
# empty per-user folder of the plug-in, on a copy of the model and its
# category files in the prefix's C:\Models: every run gives the same pictures,
# and none shows a folder of this machine.
# Screenshots, the state dump and the host's messages land in out/.
set -euo pipefail
cd "$(dirname "$0")/.."
yolm_root=$(pwd)
. scripts/wine_prefix.sh

host=dist/qwenta_host_x64.exe
# Wine's 64-bit loader runs the 64-bit host directly (the generic wine would
# start the 32-bit loader and hand the program over).
wine64=wine
[ -x /usr/lib/wine/wine64 ] && wine64=/usr/lib/wine/wine64
plugin=dist/plugins_x64/yolm.dll
for f in "$host" "$plugin"; do
  [ -f "$f" ] || { echo "demo: $f is missing; run make dist" >&2; exit 1; }
done

model=$(find dist/models -maxdepth 1 -name '*.ifc' 2>/dev/null | sort | head -n 1 || true)
[ -n "$model" ] || model="${YOLM_FIXTURES_DIR:-../shared/fixtures}/ifc/4walls1floorSite.ifc"
[ -f "$model" ] || { echo "demo: no model to open" >&2; exit 1; }

wine_prefix_ready
# The model and the category files beside it copied anew, and the plug-in's per-user folder (colour files, custom colours)
# emptied: nothing an earlier run left behind changes this one.
models="$WINEPREFIX/drive_c/Models"
rm -rf "$models" && mkdir -p "$models"
find "$(dirname "$model")" -maxdepth 1 -type f -name "$(basename "${model%.*}")*" -exec cp {} "$models"/ \;
rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Local/Qwenta/plugins/yolm

rm -rf out && mkdir -p out
# The first line of the script stands for the model; line numbers in the
# host's messages are those of scripts/demo.script.
out_win=$(winepath -w "$(pwd)/out" 2>/dev/null)
{ echo "open \"C:\\Models\\$(basename "$model")\""; tail -n +2 scripts/demo.script | sed "s|@OUT@|${out_win//\\/\\\\}|g"; } > out/demo.script
echo "demo: $host with $plugin on $model"
status=0
wine_on_virtual_display timeout 300 \
  "$wine64" "$host" --plugin "$plugin" --script out/demo.script 2> >(tee out/host_messages.txt >&2) || status=$?
if [ "$status" -ne 0 ]; then
  echo "demo: the host ended with $status (see out/host_messages.txt)" >&2
  exit "$status"
fi
# Every file the road leaves must be there.
missing=0
for f in 01_model.png 02_batch_window.png 03_assembly_selected.png 04_assigned.png 05_colour_picked.png \
         06_added_and_renamed.png 07_saved_and_exported.png 08_status_window.png 09_colours_reset.png \
         demo_house_batch.csv demo_house_export.csv state.txt; do
  [ -s "out/$f" ] || { echo "demo: out/$f was not written" >&2; missing=1; }
done
[ "$missing" -eq 0 ] || exit 1
cat > out/README.md <<'TEXT'
# What the demo left here

The plug-in in the simulated host on the bundled model (`data/demo/demo_house.ifc`,
opened from a copy in `C:\Models` of the project's Wine prefix, as the status bar
shows), driven by `scripts/demo.script` from an empty per-user folder; each picture
shows the host's tree and model view, with the plug-in's window in front when one
is open.

| file | what it shows |
|---|---|
| `01_model.png` | the model as opened, in its own colours |
| `02_batch_window.png` | the batch window: the batches read from `demo_house_batch.csv` beside the model, each given a colour in the colour dialog (a new category has none), the model coloured by batch |
| `03_assembly_selected.png` | two parts of the balcony selected: the whole assembly is selected |
| `04_assigned.png` | the balcony assigned to "Los 2" through the context menu: counts and colours follow |
| `05_colour_picked.png` | new colours for "Los 2" and "Los 1", picked in the colour dialog (Enter on a row, a click on a swatch) |
| `06_added_and_renamed.png` | "Los 5" added through the name dialog, then renamed "Los 5 Dach" |
| `07_saved_and_exported.png` | after saving the categories and exporting |
| `08_status_window.png` | the status window: the statuses read from `demo_house_status.csv`, each given a colour in the colour dialog, the model in status colours |
| `09_colours_reset.png` | every element in its own colour again |
| `demo_house_batch.csv` | the saved batch categories (header, one line per element, a line for each batch without elements) |
| `demo_house_export.csv` | the export: GlobalId, batch, name, description, entity, tag, box corner in thousandths |
| `state.txt` | the host's state dump: objects with colours, the ribbon, call counts, answered dialogs, windows |
| `host_messages.txt` | what the host reported |
| `demo.script` | the script as run |
TEXT
echo "demo: done; in out/:"
ls -1 out
