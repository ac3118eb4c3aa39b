"""Answers from CLDR labels, the answer rules, and keyboard letter sets."""

import hashlib
import json
import random
import re
import unicodedata
from pathlib import Path

# Letters a player of each language may meet on a tile. German capitals write
# the sharp s as SS, so no tile ever depends on how a program upper-cases it.
ALPHABETS = {
    "en": set("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
    "de": set("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ"),
    "fr": set("ABCDEFGHIJKLMNOPQRSTUVWXYZÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ"),
    "es": set("ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÑÓÚÜ"),
    "it": set("ABCDEFGHIJKLMNOPQRSTUVWXYZÀÈÉÌÒÙ"),
    "pt": set("ABCDEFGHIJKLMNOPQRSTUVWXYZÁÂÃÀÇÉÊÍÓÔÕÚ"),
    "nl": set("ABCDEFGHIJKLMNOPQRSTUVWXYZÉËÏÖ"),
    # Q, V and X are not letters of Polish; words that need them are loans.
    "pl": set("ABCDEFGHIJKLMNOPRSTUWYZĄĆĘŁŃÓŚŹŻ"),
}

# Letter frequencies in percent (common published tables, rounded), used to draw
# filler tiles that look like the language.
FREQUENCIES = {
    "en": "E12.7 T9.1 A8.2 O7.5 I7.0 N6.7 S6.3 H6.1 R6.0 D4.3 L4.0 C2.8 U2.8 M2.4 W2.4 F2.2 G2.0 Y2.0 P1.9 B1.5 V1.0 K0.8 J0.2 X0.2 Q0.1 Z0.1",
    "de": "E16.4 N9.8 I7.6 S7.3 R7.0 A6.5 T6.2 D5.1 H4.8 U4.2 L3.4 C2.7 G3.0 M2.5 O2.6 B1.9 W1.9 F1.7 K1.4 Z1.1 P0.8 V0.8 Ü0.6 Ä0.6 Ö0.3 J0.3 Y0.1 X0.1 Q0.1",
    "fr": "E14.7 A7.6 S7.9 I7.5 T7.2 N7.1 R6.6 U6.3 L5.5 O5.8 D3.7 C3.3 P3.0 M3.0 É1.9 V1.8 Q1.4 F1.1 B0.9 G0.9 H0.7 J0.5 À0.5 X0.4 È0.3 Y0.3 Z0.1",
    "es": "E13.7 A12.5 O8.7 S8.0 R6.9 N6.7 I6.3 D5.9 L5.0 C4.7 T4.6 U3.9 M3.2 P2.5 B1.4 G1.0 V0.9 Y0.9 Q0.9 H0.7 F0.7 Z0.5 J0.4 Ñ0.3 Á0.5 É0.4 Í0.7 Ó0.8 Ú0.2 X0.2",
    "it": "E11.8 A11.7 I11.3 O9.8 N6.9 L6.5 R6.4 T5.6 S5.0 C4.5 D3.7 P3.1 U3.0 M2.5 V2.1 G1.6 H1.5 F1.2 B0.9 Q0.5 Z0.5 È0.3 À0.2 Ò0.1 Ù0.1 Ì0.1",
    "pt": "A14.6 E12.6 O10.7 S7.8 R6.5 I6.2 N5.0 D5.0 M4.7 U4.6 T4.3 C3.9 L2.8 P2.5 V1.7 G1.3 H1.3 Q1.2 B1.0 F1.0 Ã0.7 Z0.5 Ç0.5 J0.4 Á0.4 Ê0.4 É0.3 X0.2 Ó0.2 Í0.2 Õ0.1 Â0.1 Ú0.1",
    "nl": "E18.9 N10.0 A7.5 T6.8 I6.5 R6.4 O6.1 D5.9 S3.7 L3.6 G3.4 V2.9 H2.4 K2.3 M2.2 U2.0 B1.6 P1.6 W1.5 J1.5 Z1.4 C1.2 F0.8",
    "pl": "A8.9 I8.2 O7.8 E7.7 Z5.6 N5.5 R4.7 W4.7 S4.3 T4.0 C4.0 Y3.8 K3.5 D3.3 P3.1 M2.8 U2.5 J2.3 L2.1 Ł1.8 B1.5 G1.4 Ę1.1 H1.1 Ą1.0 Ó0.9 Ż0.8 Ś0.7 Ć0.4 F0.3 Ń0.2 Ź0.1",
}

MAX_TILES = 14
MIN_LETTERS = 3
MAX_LETTERS = 12
SEPARATORS = " -"
BANNED_WORDS = {"en": {"FACE", "WITH"}, "de": {"GESICHT", "MIT"}, "fr": {"VISAGE", "AVEC"}, "es": {"CARA", "CON"},
                "it": {"FACCINA", "FACCIA", "CON"}, "pt": {"ROSTO", "CARINHA", "COM"},
                "nl": {"GEZICHT", "GEZICHTJE", "MET"}, "pl": {"TWARZ", "BUŹKA", "Z", "ZE"}}


def slugify(text):
    text = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode().lower()
    text = text.replace("&", "and")
    return re.sub(r"[^a-z0-9]+", "-", text).strip("-")


def upper(language, text):
    text = unicodedata.normalize("NFC", text.strip())
    text = text.replace("’", "'")
    return "".join("SS" if c == "ß" else c.upper() for c in text)


def letters_of(word):
    return [c for c in word if c not in SEPARATORS]


def check_answer(language, word):
    """Returns None when the word is a good answer, else the reason it is not."""
    if not word:
        return "no word"
    if ":" in word:
        return "has a colon"
    # Hyphenated compounds (ARC-EN-CIEL) are one word; spaces separate words.
    spaced = word.split(" ")
    if len(spaced) > 2 or any(p == "" for p in re.split(r"[ -]", word)):
        return "more than two words"
    if any(p in BANNED_WORDS[language] for p in re.split(r"[ -]", word)):
        return "names a face or uses 'with'"
    bad = [c for c in letters_of(word) if c not in ALPHABETS[language]]
    if bad:
        return "letters outside the alphabet: " + "".join(sorted(set(bad)))
    n = len(letters_of(word))
    if n < MIN_LETTERS or n > MAX_LETTERS:
        return f"{n} letters"
    return None


class Labels:
    """CLDR labels of the emoji data by picture file name, per language."""

    def __init__(self, emojibase_dir, languages, picture_names):
        self.by_language = {}
        self.tags_by_language = {}
        english = json.loads((Path(emojibase_dir) / "en" / "data.json").read_text())
        hex_by_slug = {}
        for entry in english:
            slug = slugify(entry["label"])
            for name in (slug, slug + "-default"):
                if name in picture_names:
                    hex_by_slug.setdefault(name, entry["hexcode"])
        self.hex_by_slug = hex_by_slug
        for language in languages:
            data = json.loads((Path(emojibase_dir) / language / "data.json").read_text())
            self.by_language[language] = {e["hexcode"]: e["label"] for e in data}
            self.tags_by_language[language] = {e["hexcode"]: e.get("tags", []) for e in data}

    def label(self, language, picture):
        code = self.hex_by_slug.get(picture)
        if code is None:
            return None
        return self.by_language[language].get(code)

    def names(self, language, picture):
        """Every CLDR name of a picture: the label, its keywords, and the single words of both."""
        code = self.hex_by_slug.get(picture)
        if code is None:
            return set()
        phrases = [self.by_language[language].get(code) or ""] + self.tags_by_language[language].get(code, [])
        found = set()
        for phrase in phrases:
            phrase = upper(language, phrase)
            if phrase:
                found.add(phrase)
                found.update(w for w in re.split(r"[ ,-]", phrase) if w)
        return found

    def keywords(self, language, picture):
        """The CLDR keywords of a picture in their own order, upper case."""
        code = self.hex_by_slug.get(picture)
        if code is None:
            return []
        return [upper(language, t) for t in self.tags_by_language[language].get(code, [])]


def seeded_random(*parts):
    digest = hashlib.sha256("/".join(parts).encode()).digest()
    return random.Random(int.from_bytes(digest[:8], "big"))


def tile_count(letter_count):
    return min(MAX_TILES, max(letter_count + 3, 8))


def filler_letters(language, word_letters, count, rng):
    table = [(item[0], float(item[1:])) for item in FREQUENCIES[language].split()]
    letters, weights = zip(*table)
    picked = []
    for _ in range(count):
        # Avoid piling up three of a kind, which reads as a clue rather than noise.
        for _attempt in range(20):
            c = rng.choices(letters, weights)[0]
            if (word_letters + picked).count(c) < 2:
                break
        picked.append(c)
    return picked


def letter_set(language, level_id, word, keep_first=False):
    """The keyboard of one word: its letters plus fillers, shuffled with a fixed seed.

    keep_first keeps the word's letters ahead of the fillers with the first letter
    in place, for the lesson level whose first tiles are highlighted.
    """
    rng = seeded_random(language, level_id, word)
    needed = letters_of(word)
    fillers = filler_letters(language, needed, tile_count(len(needed)) - len(needed), rng)
    if keep_first:
        rest = needed[1:]
        for _ in range(50):
            rng.shuffle(rest)
            if rest != needed[1:] or len(set(rest)) <= 1:
                break
        rng.shuffle(fillers)
        return "".join([needed[0]] + rest + fillers)
    tiles = needed + fillers
    for _ in range(100):
        rng.shuffle(tiles)
        if "".join(tiles[: len(needed)]) != "".join(needed):
            break
    return "".join(tiles)
