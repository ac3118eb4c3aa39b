"""Builds every shipped content file under assets/ from the two pinned packages."""

import argparse
import datetime
import hashlib
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tarfile
import zipfile
from pathlib import Path

from . import audio, curation, data, render, words
from .ui_terms import UI_TERMS
from .ui_terms_more import UI_TERMS_MORE

# Pinned versions and the SHA-256 of the tarballs we reviewed; a different file stops the build.
PACKAGES = {
    "fluentui-emoji": ("1.3.0", "ec892e607e854859b812c7d827801756adc19955b0ef56d4ae8afcddd19492c5"),
    "emojibase-data": ("17.0.0", "d01d0e2ca4e22cb402679532155342c71e2e871f25c32223c013b8b166ebdf5a"),
}
LANGUAGES = curation.LANGUAGES
MIN_LEVELS, MAX_LEVELS = 10, 30
NO_NAME = "-"
PHOTO_PREFIX = "Assets/Media/Images/Levels/"
ZIP_TIME = (1980, 1, 1, 0, 0, 0)
FONT_DIR = Path("/usr/share/fonts/truetype/quicksand")
ICONS = {
    "coin": "coin", "star": "star", "gift": "wrapped-gift", "lock": "locked", "unlock": "unlocked",
    "gear": "gear", "shop": "shopping-bags", "lightbulb": "light-bulb", "eraser": "wastebasket",
    "magic-wand": "magic-wand", "shuffle": "shuffle-tracks-button", "video": "video-camera",
    "back": "left-arrow", "close": "cross-mark", "calendar": "spiral-calendar", "wheel": "ferris-wheel",
    "sound": "speaker-high-volume", "sound-off": "muted-speaker", "music": "musical-notes",
    "vibration": "vibration-mode", "play": "play-button", "check": "check-mark-button", "heart": "red-heart",
    "trophy": "trophy", "hourglass": "hourglass-not-done", "bell": "bell", "refill": "counterclockwise-arrows-button",
}
# The house ad's picture frame is square; its art is drawn at the frame's own size.
DAILY_AD_ART = "images/ads/daily.png"
DAILY_AD_SIZE = 720
TUTORIAL_ALBUM = {
    "id": "Tutorial", "price": 0, "badge": None, "vfx": "FloatingCircles",
    "names": ("First steps", "Erste Schritte", "Premiers pas", "Primeros pasos",
              "Primi passi", "Primeiros passos", "Eerste stappen", "Pierwsze kroki"),
    "short": ("Lesson", "Einstieg", "Leçon", "Lección", "Lezione", "Lição", "Les", "Lekcja"),
    "gradient": ("#80CBC4", "#00796B"),
}


def log(message):
    print(message, file=sys.stderr)


def safe_extract(tar, target):
    """Unpacks plain files and folders only, each inside target (Debian 12's Python has no filter)."""
    root = target.resolve()
    for member in tar.getmembers():
        path = (target / member.name).resolve()
        if not (member.isfile() or member.isdir()) or root not in path.parents:
            raise RuntimeError(f"unexpected entry in the package: {member.name}")
        if member.isdir():
            path.mkdir(parents=True, exist_ok=True)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        with tar.extractfile(member) as source:
            path.write_bytes(source.read())


def fetch_sources(cache):
    """npm pack the pinned packages once into the cache and unpack them."""
    cache.mkdir(parents=True, exist_ok=True)
    dirs = {}
    for name, (version, sha256) in PACKAGES.items():
        tarball = cache / f"{name}-{version}.tgz"
        if not tarball.exists():
            subprocess.run(["npm", "pack", f"{name}@{version}", "--silent"], cwd=cache, check=True,
                           stdout=subprocess.DEVNULL)
        digest = hashlib.sha256(tarball.read_bytes()).hexdigest()
        if digest != sha256:
            raise RuntimeError(f"{tarball} has SHA-256 {digest}, expected {sha256}")
        target = cache / f"{name}-{version}"
        if not target.exists():
            tmp = cache / f".{name}-unpack"
            shutil.rmtree(tmp, ignore_errors=True)
            with tarfile.open(tarball) as tar:
                safe_extract(tar, tmp)
            (tmp / "package").rename(target)
            shutil.rmtree(tmp, ignore_errors=True)
        manifest = json.loads((target / "package.json").read_text())
        if manifest["version"] != version:
            raise RuntimeError(f"{name}: expected {version}, found {manifest['version']}")
        dirs[name] = target
    return dirs


def parse_override(text, languages):
    if text is None:
        return {}
    parts = text.split("|")
    if len(parts) != len(languages):
        raise ValueError(f"override needs {len(languages)} parts: {text}")
    return {language: part for language, part in zip(languages, parts) if part}


def native_answer(labels, language, picture, chosen):
    """A language's answer from its own CLDR names: the hand choice, else the label, else a keyword."""
    names = labels.names(language, picture)
    if chosen == NO_NAME:
        return None, "has no good name"
    if chosen:
        word = words.upper(language, chosen)
        if word not in names:
            return None, f"'{word}' is none of its CLDR names: {', '.join(sorted(names))}"
        return word, words.check_answer(language, word)
    label = labels.label(language, picture)
    if label is None:
        return None, "has no label"
    word = words.upper(language, label)
    if not words.check_answer(language, word):
        return word, None
    head = [w for w in re.split(r"[ -]", word) if w]
    keywords = labels.keywords(language, picture)
    for keyword in [k for k in keywords if k in head] + keywords:
        if not words.check_answer(language, keyword):
            return keyword, None
    return None, f"'{word}' {words.check_answer(language, word)}"


def resolve_level(item, labels, renderer):
    picture, override = (item, None) if isinstance(item, str) else item
    if picture in curation.REJECTED:
        return None, f"{picture}: rejected by review ({curation.REJECTED[picture]})"
    if not renderer.has(picture):
        return None, f"{picture}: no such picture"
    overrides = parse_override(override, curation.CURATED_LANGUAGES)
    native = parse_override(curation.NATIVE.get(picture), curation.NATIVE_LANGUAGES)
    answers = {}
    for language in LANGUAGES:
        if language in curation.NATIVE_LANGUAGES:
            word, reason = native_answer(labels, language, picture, native.get(language))
            if reason:
                return None, f"{picture}: {language} {reason}"
            answers[language] = word
            continue
        text = overrides.get(language) or labels.label(language, picture)
        if text is None:
            return None, f"{picture}: no {language} label"
        word = words.upper(language, text)
        reason = words.check_answer(language, word)
        if reason:
            return None, f"{picture}: {language} '{word}' {reason}"
        answers[language] = word
    return {"picture": picture, "answers": answers}, None


def resolve_albums(labels, renderer):
    albums, dropped = [], []
    for album in curation.ALBUMS:
        levels, seen = [], {language: set() for language in LANGUAGES}
        pictures = set()
        for item in album["levels"]:
            level, reason = resolve_level(item, labels, renderer)
            if level and level["picture"] in pictures:
                level, reason = None, f"{level['picture']}: listed twice"
            if level:
                clash = [lang for lang in LANGUAGES if level["answers"][lang] in seen[lang]]
                if clash:
                    level, reason = None, f"{level['picture']}: answer repeats in the album ({', '.join(clash)})"
            if not level:
                dropped.append(f"{album['id']}: {reason}")
                continue
            pictures.add(level["picture"])
            for lang in LANGUAGES:
                seen[lang].add(level["answers"][lang])
            levels.append(level)
        if len(levels) > MAX_LEVELS:
            for extra in levels[MAX_LEVELS:]:
                dropped.append(f"{album['id']}: {extra['picture']}: album full")
            levels = levels[:MAX_LEVELS]
        levels = difficulty_order(levels)
        if len(levels) < MIN_LEVELS:
            raise RuntimeError(f"album {album['id']} has only {len(levels)} levels")
        albums.append({**album, "resolved": levels})
    return albums, dropped


def letter_count(word):
    return len(words.letters_of(word))


def difficulty_order(levels):
    """Short words first: by the longest answer over the languages, then the mean length.

    Ties keep the album list's order, which puts the commoner pictures first.
    """
    def key(indexed):
        index, level = indexed
        lengths = [letter_count(level["answers"][language]) for language in LANGUAGES]
        return (max(lengths), sum(lengths) / len(lengths), index)
    return [level for _, level in sorted(enumerate(levels), key=key)]


def length_report(albums):
    """Lines of the answer length per level position, over every album and language."""
    lines = ["level  letters: min  mean  max   (over albums and languages)"]
    for position in range(max(len(a["resolved"]) for a in albums)):
        lengths = [letter_count(a["resolved"][position]["answers"][language])
                   for a in albums if position < len(a["resolved"]) for language in LANGUAGES]
        lines.append(f"{position + 1:>5}  {min(lengths):>12}  {sum(lengths) / len(lengths):>4.1f}  {max(lengths):>3}")
    return lines


def daily_ids():
    day = datetime.date(2024, 1, 1)
    ids = []
    while day.year == 2024:
        ids.append(day.strftime("%m%d"))
        day += datetime.timedelta(days=1)
    return ids


def plan_dailies(albums):
    """Two pictures from two different albums per day, every pair used once."""
    pool = [(album["id"], level) for album in albums for level in album["resolved"]]
    rng = words.seeded_random("daily-puzzles")
    order = list(range(len(pool)))
    rng.shuffle(order)
    used_pairs, plan, cursor = set(), [], 0
    for identifier in daily_ids():
        while True:
            a = pool[order[cursor % len(order)]]
            b = pool[order[(cursor + 1) % len(order)]]
            cursor += 2
            if cursor % len(order) < 2:
                rng.shuffle(order)
            key = tuple(sorted((a[1]["picture"], b[1]["picture"])))
            same_word = any(a[1]["answers"][lang] == b[1]["answers"][lang] for lang in LANGUAGES)
            if a[0] != b[0] and key not in used_pairs and not same_word:
                break
        used_pairs.add(key)
        plan.append((identifier, [a[1], b[1]]))
    return plan


def level_terms(language, level_key, answers, keep_first=False):
    word_list = [a[language] for a in answers]
    letters = [words.letter_set(language, level_key, w, keep_first) for w in word_list]
    return {f"_words/{level_key}": ",".join(word_list), f"_letters/{level_key}": ",".join(letters)}


def write_json(path, value, sort_keys=False):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, ensure_ascii=False, indent=2, sort_keys=sort_keys) + "\n", encoding="utf-8")


def write_terms(assets, albums, tutorial, dailies):
    if set(UI_TERMS) != set(UI_TERMS_MORE):
        missing = sorted(set(UI_TERMS) ^ set(UI_TERMS_MORE))
        raise RuntimeError(f"interface terms not in both tables: {', '.join(missing)}")
    for index, language in enumerate(LANGUAGES):
        if index < len(curation.CURATED_LANGUAGES):
            ui = {term: texts[index] for term, texts in UI_TERMS.items()}
        else:
            ui = {term: texts[index - len(curation.CURATED_LANGUAGES)] for term, texts in UI_TERMS_MORE.items()}
        levels = {}
        for album in [tutorial] + albums:
            lower = album["id"].lower()
            ui[f"albums/{lower}"] = album["names"][index]
            # One name per album: the short term is the name itself.
            ui[f"albums/{lower}-short"] = album["names"][index]
            for number, level in enumerate(album["resolved"], start=1):
                levels.update(level_terms(language, f"{lower}-{number}", [level["answers"]],
                                          keep_first=album is tutorial))
        for identifier, pair in dailies:
            levels.update(level_terms(language, f"daily-{identifier}", [p["answers"] for p in pair]))
        write_json(assets / "i18n" / language / "ui.json", ui, sort_keys=True)
        write_json(assets / "i18n" / language / "levels.json", levels, sort_keys=True)


def write_photos(assets, renderer, albums, tutorial, dailies):
    entries = {}
    for album in [tutorial] + albums:
        for number, level in enumerate(album["resolved"], start=1):
            image = render.level_photo(renderer, level["picture"], album["gradient"][0], number)
            entries[f"{PHOTO_PREFIX}{album['id'].lower()}-{number}.jpg"] = render.to_jpeg(image)
    for day, (identifier, pair) in enumerate(dailies):
        base = render.rgb_to_hex(render.hue_shift(render.hex_to_rgb(data.DAILY_GRADIENT[0]), (day * 37) % 360))
        image = render.daily_photo(renderer, pair[0]["picture"], pair[1]["picture"], base[:7], day)
        entries[f"{PHOTO_PREFIX}{identifier}.jpg"] = render.to_jpeg(image)
    target = assets / "bundles" / "photos"
    target.parent.mkdir(parents=True, exist_ok=True)
    buffer = io.BytesIO()
    # Stored, not deflated: JPEGs do not shrink, and the loader reads them straight out.
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as bundle:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, ZIP_TIME)
            info.external_attr = 0o644 << 16
            bundle.writestr(info, entries[name])
    target.write_bytes(buffer.getvalue())
    return entries


def theme_art(album_id, forbidden):
    """The album's theme art, checked against the pictures it must not show."""
    art = curation.ART[album_id]
    shown = sorted(set(art) & forbidden)
    if shown:
        raise RuntimeError(f"art of {album_id} shows its own answers: {', '.join(shown)}")
    return art


def write_album_art(assets, renderer, albums, tutorial, dailies):
    """Covers, backdrops and house-ad art from theme art; returns the record of what went where."""
    record = {"Albums": [], "Daily": {}}
    for album in [tutorial] + albums:
        lower = album["id"].lower()
        pictures = [level["picture"] for level in album["resolved"]]
        art = theme_art(album["id"], set(pictures))
        start, end = album["gradient"]
        big = render.cover(renderer, art, start, end, 512)
        render.save_png(big, assets / "images" / "albums" / f"{lower}_big.png")
        render.save_png(big.resize((256, 256), render.Image.LANCZOS), assets / "images" / "albums" / f"{lower}_small.png")
        render.save_png(render.background(renderer, art, start, end), assets / "images" / "backgrounds" / f"{lower}.png")
        # The house ad of an album shows its big cover, square like the ad's frame.
        record["Albums"].append({
            "Id": album["id"], "Levels": pictures,
            "Art": {f"images/albums/{lower}_big.png": art[:3], f"images/albums/{lower}_small.png": art[:3],
                    f"images/backgrounds/{lower}.png": art},
        })
    every_level = {level["picture"] for album in [tutorial] + albums for level in album["resolved"]}
    every_level |= {picture["picture"] for _, pair in dailies for picture in pair}
    art = theme_art("Daily", every_level)
    render.save_png(render.background(renderer, art, *data.DAILY_GRADIENT),
                    assets / "images" / "backgrounds" / "daily.png")
    render.save_png(render.cover(renderer, art, *data.DAILY_GRADIENT, DAILY_AD_SIZE),
                    assets / DAILY_AD_ART)
    record["Daily"] = {"Levels": sorted(every_level),
                       "Art": {"images/backgrounds/daily.png": art, DAILY_AD_ART: art[:3]}}
    return record


def write_icons(assets, renderer):
    for name, picture in ICONS.items():
        render.save_png(render.icon(renderer, picture), assets / "images" / "icons" / f"{name}.png")


def write_fonts(assets):
    target = assets / "fonts"
    target.mkdir(parents=True, exist_ok=True)
    for font in sorted(FONT_DIR.glob("Quicksand-*.ttf")):
        shutil.copyfile(font, target / font.name)
    (target / "OFL.txt").write_text(ofl_text(), encoding="utf-8")


def ofl_text():
    lines = Path("/usr/share/doc/fonts-quicksand/copyright").read_text().splitlines()
    body, inside = [], False
    for line in lines:
        if line.startswith("License: OFL-1.1"):
            inside = True
            continue
        if inside:
            if line and not line.startswith(" "):
                break
            text = line[1:] if line.startswith(" ") else line
            body.append("" if text == "." else text)
    return ("Copyright 2011 The Quicksand Project Authors (https://github.com/andrew-paglinawan/QuicksandFamily)\n\n"
            "This Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n"
            + "\n".join(body).strip() + "\n")


def write_licences(assets, sources):
    template = (Path(__file__).parent / "licenses_template.md").read_text()
    text = template.format(
        fluent_version=PACKAGES["fluentui-emoji"][0],
        emojibase_version=PACKAGES["emojibase-data"][0],
        fluent_license=(sources["fluentui-emoji"] / "LICENSE").read_text().strip(),
        emojibase_license=(sources["emojibase-data"] / "LICENSE").read_text().strip(),
        ofl=ofl_text().strip(),
    )
    (assets / "LICENSES.md").write_text(text, encoding="utf-8")


def write_contact_sheets(contact_dir, assets, albums, tutorial, photos, dropped, sheet_album):
    contact_dir.mkdir(parents=True, exist_ok=True)
    font = assets / "fonts" / "Quicksand-Bold.ttf"
    covers = [render.Image.open(assets / "images" / "albums" / f"{a['id'].lower()}_big.png")
              for a in [tutorial] + albums]
    labels = [f"{a['id']} ({len(a['resolved'])})" for a in [tutorial] + albums]
    covers.append(render.Image.open(assets / DAILY_AD_ART))
    labels.append("daily ad")
    render.contact_sheet(covers, labels, 6, 220, font, "Album covers").save(contact_dir / "covers.png")
    backdrops = [render.Image.open(assets / "images" / "backgrounds" / f"{a['id'].lower()}.png")
                 for a in [tutorial] + albums]
    backdrops.append(render.Image.open(assets / "images" / "backgrounds" / "daily.png"))
    render.contact_sheet(backdrops, [a["id"] for a in [tutorial] + albums] + ["Daily"], 8, 180, font,
                         "Backdrops", tile_height=320).save(contact_dir / "backdrops.png")
    album = next(a for a in albums if a["id"] == sheet_album)
    lower = album["id"].lower()
    tiles = [render.Image.open(io.BytesIO(photos[f"{PHOTO_PREFIX}{lower}-{n}.jpg"]))
             for n in range(1, len(album["resolved"]) + 1)]
    names = [f"{n}. {lvl['answers']['en']} / {lvl['answers']['pl']}" for n, lvl in enumerate(album["resolved"], 1)]
    render.contact_sheet(tiles, names, 6, 220, font, f"Album {album['id']}").save(contact_dir / f"{lower}.png")
    dailies = [render.Image.open(io.BytesIO(photos[f"{PHOTO_PREFIX}{d}.jpg"])) for d in ["0101", "0229", "1224", "1231"]]
    render.contact_sheet(dailies, ["0101", "0229", "1224", "1231"], 4, 220, font, "Daily puzzles").save(
        contact_dir / "daily.png")
    icons = [render.Image.open(p) for p in sorted((assets / "images" / "icons").glob("*.png"))]
    icon_names = [p.stem for p in sorted((assets / "images" / "icons").glob("*.png"))]
    tiles = []
    for image in icons:
        tile = render.Image.new("RGBA", image.size, (235, 235, 240, 255))
        tile.alpha_composite(image)
        tiles.append(tile)
    render.contact_sheet(tiles, icon_names, 8, 140, font, "Icons").save(contact_dir / "icons.png")
    (contact_dir / "dropped.txt").write_text("\n".join(dropped) + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    repo = Path(__file__).resolve().parents[3]
    parser.add_argument("--assets", type=Path, default=repo / "assets")
    cache_default = Path(os.environ.get("XDG_CACHE_HOME", Path.home() / ".cache")) / "peekaword-content"
    parser.add_argument("--cache", type=Path, default=cache_default)
    parser.add_argument("--contact", type=Path, default=Path("/work/contact"))
    parser.add_argument("--sheet-album", default="Animals")
    parser.add_argument("--skip-audio", action="store_true", help="leave the sound files as they are")
    args = parser.parse_args()

    sources = fetch_sources(args.cache)
    renderer = render.Renderer(sources["fluentui-emoji"] / "icons" / "modern", args.cache)
    picture_names = {p.stem for p in renderer.svg_dir.glob("*.svg")}
    labels = words.Labels(sources["emojibase-data"], LANGUAGES, picture_names)

    albums, dropped = resolve_albums(labels, renderer)
    tutorial_level, reason = resolve_level(curation.TUTORIAL, labels, renderer)
    if not tutorial_level:
        raise RuntimeError(reason)
    tutorial = {**TUTORIAL_ALBUM, "resolved": [tutorial_level]}
    dailies = plan_dailies(albums)

    assets = args.assets
    write_fonts(assets)
    write_terms(assets, albums, tutorial, dailies)
    entries = [data.album_entry(tutorial, 1, is_tutorial=True)]
    entries += [data.album_entry(a, len(a["resolved"])) for a in albums]
    write_json(assets / "data" / "content_data.json", data.content_data(entries))
    write_json(assets / "data" / "game_settings.json", data.game_settings())
    write_json(assets / "data" / "shop_catalogue.json", data.shop_catalogue())
    photos = write_photos(assets, renderer, albums, tutorial, dailies)
    record = write_album_art(assets, renderer, albums, tutorial, dailies)
    # Next to the pipeline, not shipped: the content test reads it.
    write_json(assets.parent / "tools" / "content" / "artwork.json", record)
    write_icons(assets, renderer)
    if not args.skip_audio:
        audio.build_audio(assets)
    write_licences(assets, sources)
    write_contact_sheets(args.contact, assets, albums, tutorial, photos, dropped, args.sheet_album)

    total = sum(len(a["resolved"]) for a in albums)
    for album in albums:
        log(f"{album['id']:<12} {len(album['resolved']):>3} levels, price {album['price']}")
    log(f"{len(albums)} albums, {total} levels, {len(dailies)} daily puzzles, {len(dropped)} pictures dropped")
    for line in length_report(albums):
        log("  " + line)
    for line in dropped:
        log("  dropped " + line)


if __name__ == "__main__":
    main()
