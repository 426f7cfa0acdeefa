#!/usr/bin/env bash
# Makes the browser profiles that the browser import tests read, with the real browsers:
# Debian's firefox-esr and chromium each start once in a temporary home, Firefox
# importing a bookmark file (with keywords and tags) at its first start and Chromium
# having an extension make nested folders, and the few files the import reads are
# copied to tests/data/browsers/. Run as root; the tests need only the copies.
#   scripts/make-browser-fixtures.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$here/tests/data/browsers
export DEBIAN_FRONTEND=noninteractive
for p in firefox-esr chromium sqlite3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
    || apt-get install -y -q --no-install-recommends "$p"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Firefox -------------------------------------------------------------------------
fhome=$work/firefox-home
mkdir -p "$fhome"
cat > "$work/import.html" <<'HTML'
<!DOCTYPE NETSCAPE-Bookmark-file-1>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks Menu</H1>
<DL><p>
    <DT><A HREF="https://www.svt.se/" SHORTCUTURL="svt" TAGS="nyheter,tv">SVT Nyheter</A>
    <DT><A HREF="https://sv.wikipedia.org/w/index.php?search=%s" SHORTCUTURL="wp">Wikipedia-sökning</A>
    <DT><A HREF="javascript:alert(1)">Bokmärkesprogram</A>
    <HR>
    <DT><H3>Resor</H3>
    <DL><p>
        <DT><A HREF="https://www.sj.se/" TAGS="tåg">SJ</A>
        <DT><H3>Norden</H3>
        <DL><p>
            <DT><A HREF="https://www.vy.no/">Vy</A>
            <DT><A HREF="https://www.göteborg.se/">Göteborg</A>
        </DL><p>
    </DL><p>
    <DT><H3 PERSONAL_TOOLBAR_FOLDER="true">Bookmarks Toolbar</H3>
    <DL><p>
        <DT><A HREF="https://github.com/" SHORTCUTURL="gh">GitHub</A>
        <DT><A HREF="https://www.dn.se/">Dagens Nyheter</A>
    </DL><p>
    <DT><H3 UNFILED_BOOKMARKS_FOLDER="true">Other Bookmarks</H3>
    <DL><p>
        <DT><A HREF="https://www.smhi.se/" SHORTCUTURL="väder">SMHI</A>
    </DL><p>
</DL><p>
HTML
HOME=$fhome firefox-esr --headless -CreateProfile default-esr >/dev/null 2>&1
pdir=$(dirname "$(find "$fhome" -name prefs.js -o -name times.json | head -1)" 2>/dev/null || true)
[ -d "$pdir" ] || pdir=$(find "$fhome" -maxdepth 4 -type d -name '*.default-esr' | head -1)
cat > "$pdir/user.js" <<JS
user_pref("browser.places.importBookmarksHTML", true);
user_pref("browser.bookmarks.file", "$work/import.html");
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
JS
HOME=$fhome timeout 40 firefox-esr --headless -P default-esr about:blank >/dev/null 2>&1 &
ff=$!
for _ in $(seq 40); do
  sleep 1
  [ -f "$pdir/places.sqlite" ] && [ "$(sqlite3 "file:$pdir/places.sqlite?immutable=1" \
    "SELECT count(*) FROM moz_bookmarks WHERE type=1" 2>/dev/null || echo 0)" -ge 5 ] && break
done
sleep 3
kill -TERM $ff 2>/dev/null || true
wait $ff 2>/dev/null || true
ini=$(find "$fhome" -name profiles.ini | head -1)
mkdir -p "$out/firefox"
rm -f "$out/firefox/"*
cp "$ini" "$out/firefox/profiles.ini"
sqlite3 "$pdir/places.sqlite" "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;" >/dev/null
# The icons and the history are no business of the import: a small file in the repository.
sqlite3 "$pdir/places.sqlite" "DELETE FROM moz_places WHERE id NOT IN (SELECT fk FROM moz_bookmarks WHERE fk IS NOT NULL)
  AND id NOT IN (SELECT place_id FROM moz_keywords); DELETE FROM moz_historyvisits; PRAGMA page_size=1024; VACUUM;"
cp "$pdir/places.sqlite" "$out/firefox/places.sqlite"

# --- Chromium ------------------------------------------------------------------------
chome=$work/chromium-home
ext=$work/extension
mkdir -p "$chome" "$ext"
cat > "$ext/manifest.json" <<'JSON'
{ "manifest_version": 3, "name": "fixture", "version": "1",
  "permissions": ["bookmarks"], "background": { "service_worker": "bg.js" } }
JSON
cat > "$ext/bg.js" <<'JS'
(async () => {
  const bar = "1", other = "2";
  const make = (parentId, title, url) => chrome.bookmarks.create(url ? {parentId, title, url} : {parentId, title});
  await make(bar, "GitHub", "https://github.com/");
  const news = await make(bar, "Nyheter");
  await make(news.id, "SVT Nyheter", "https://www.svt.se/");
  const sport = await make(news.id, "Sport");
  await make(sport.id, "Allsvenskan", "https://www.allsvenskan.se/");
  const deep = await make(sport.id, "Fotboll – Göteborg");
  await make(deep.id, "IFK Göteborg", "https://www.ifkgoteborg.se/");
  await make(other, "Chrome-inställningar", "chrome://settings/");
  await make(other, "SMHI", "https://www.smhi.se/");
})();
JS
HOME=$chome timeout 60 chromium --headless=new --no-sandbox --no-first-run --disable-gpu \
  --user-data-dir="$chome/.config/chromium" \
  --disable-features=DisableLoadExtensionCommandLineSwitch --load-extension="$ext" \
  about:blank >/dev/null 2>&1 &
cr=$!
bm=$chome/.config/chromium/Default/Bookmarks
ls=$chome/.config/chromium/"Local State"
# Local State gets the profile's name some seconds after the start; stopped before
# that, Chromium leaves one without it, and the profile would have no name to show.
for _ in $(seq 40); do
  sleep 1
  [ -f "$bm" ] && grep -q ifkgoteborg "$bm" && [ -f "$chome/.config/chromium/Default/Web Data" ] \
    && grep -q '"info_cache"' "$ls" 2>/dev/null && break
done
sleep 3
kill -TERM $cr 2>/dev/null || true
wait $cr 2>/dev/null || true
mkdir -p "$out/chromium"
rm -f "$out/chromium/"*
cp "$bm" "$out/chromium/Bookmarks"
grep -q '"info_cache"' "$ls" || { echo "Chromium wrote no profile names to Local State" >&2; exit 1; }
cp "$ls" "$out/chromium/Local State"
wd=$chome/.config/chromium/Default/"Web Data"
sqlite3 "$wd" "PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null 2>&1 || true
cp "$wd" "$out/chromium/Web Data"
# Only the search engines are read: the rest of the database goes.
sqlite3 "$out/chromium/Web Data" "$(sqlite3 "$out/chromium/Web Data" \
  "SELECT 'DELETE FROM \"' || name || '\";' FROM sqlite_master WHERE type='table' AND name NOT IN ('keywords','meta')") VACUUM;" || true
chmod 644 "$out"/*/*
ls -l "$out"/*
