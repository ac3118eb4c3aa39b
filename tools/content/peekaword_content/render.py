"""Pictures: level photos, daily photos, covers, backgrounds, icons and contact sheets.

The emoji SVGs are rendered by rsvg-convert (ImageMagick's SVG reader draws
their gradients wrongly) and composited with Pillow.
"""

import colorsys
import io
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont

PHOTO_SIZE = 512


def hex_to_rgb(value):
    value = value.lstrip("#")
    return tuple(int(value[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(rgb, alpha=255):
    return "#{:02X}{:02X}{:02X}{:02X}".format(*[max(0, min(255, round(c))) for c in rgb], alpha)


def tint(rgb, amount):
    """Mixes a colour with white; amount 1 gives white."""
    return tuple(c + (255 - c) * amount for c in rgb)


def shade(rgb, amount):
    return tuple(c * (1 - amount) for c in rgb)


def hue_shift(rgb, degrees):
    h, l, s = colorsys.rgb_to_hls(*[c / 255 for c in rgb])
    r, g, b = colorsys.hls_to_rgb((h + degrees / 360) % 1, l, s)
    return (r * 255, g * 255, b * 255)


class Renderer:
    def __init__(self, svg_dir, cache_dir):
        self.svg_dir = Path(svg_dir)
        self.cache_dir = Path(cache_dir) / "png"
        self.cache_dir.mkdir(parents=True, exist_ok=True)

    def has(self, name):
        return (self.svg_dir / f"{name}.svg").exists()

    def emoji(self, name, size):
        out = self.cache_dir / f"{name}@{size}.png"
        if not out.exists():
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-a",
                            str(self.svg_dir / f"{name}.svg"), "-o", str(out)], check=True)
        image = Image.open(out).convert("RGBA")
        if image.size != (size, size):
            canvas = Image.new("RGBA", (size, size), (0, 0, 0, 0))
            canvas.paste(image, ((size - image.width) // 2, (size - image.height) // 2))
            image = canvas
        return image


def vertical_gradient(size, top, bottom):
    w, h = size
    column = Image.new("RGB", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return column.resize((w, h))


def diagonal_gradient(size, start, end):
    w, h = size
    small = Image.new("RGB", (64, 64))
    for y in range(64):
        for x in range(64):
            t = (x + y) / 126
            small.putpixel((x, y), tuple(round(a + (b - a) * t) for a, b in zip(start, end)))
    return small.resize((w, h), Image.BILINEAR)


def glow(size, colour, strength):
    """A soft round light in the middle, so the subject stands out."""
    w, h = size
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).ellipse((w * 0.12, h * 0.12, w * 0.88, h * 0.88), fill=int(255 * strength))
    mask = mask.filter(ImageFilter.GaussianBlur(w * 0.12))
    layer = Image.new("RGB", (w, h), tuple(round(c) for c in colour))
    return layer, mask


def paste_with_shadow(canvas, sprite, x, y, blur=10, offset=8, opacity=0.28):
    alpha = sprite.getchannel("A")
    shadow = Image.new("RGBA", sprite.size, (40, 30, 60, 0))
    shadow.putalpha(alpha.point(lambda a: int(a * opacity)))
    pad = blur * 3
    padded = Image.new("RGBA", (sprite.width + pad * 2, sprite.height + pad * 2), (0, 0, 0, 0))
    padded.paste(shadow, (pad, pad))
    padded = padded.filter(ImageFilter.GaussianBlur(blur))
    canvas.alpha_composite(padded, (x - pad, y - pad + offset))
    canvas.alpha_composite(sprite, (x, y))


def photo_background(base_rgb, variant):
    top = tint(hue_shift(base_rgb, (variant % 5 - 2) * 6), 0.80)
    bottom = tint(hue_shift(base_rgb, (variant % 7 - 3) * 5), 0.62)
    image = vertical_gradient((PHOTO_SIZE, PHOTO_SIZE), top, bottom).convert("RGBA")
    layer, mask = glow((PHOTO_SIZE, PHOTO_SIZE), tint(base_rgb, 0.93), 0.85)
    image.paste(layer, (0, 0), mask)
    return image


def to_jpeg(image):
    buffer = io.BytesIO()
    image.convert("RGB").save(buffer, "JPEG", quality=85, optimize=True)
    return buffer.getvalue()


def level_photo(renderer, picture, base_hex, variant):
    canvas = photo_background(hex_to_rgb(base_hex), variant)
    size = 372
    sprite = renderer.emoji(picture, size)
    paste_with_shadow(canvas, sprite, (PHOTO_SIZE - size) // 2, (PHOTO_SIZE - size) // 2 - 6)
    return canvas


def daily_photo(renderer, left, right, base_hex, variant):
    canvas = photo_background(hex_to_rgb(base_hex), variant)
    size = 236
    a = renderer.emoji(left, size)
    b = renderer.emoji(right, size)
    paste_with_shadow(canvas, a, 22, 120, blur=8, offset=6)
    paste_with_shadow(canvas, b, PHOTO_SIZE - size - 22, 156, blur=8, offset=6)
    return canvas


def cover(renderer, pictures, start_hex, end_hex, size):
    start, end = hex_to_rgb(start_hex), hex_to_rgb(end_hex)
    canvas = diagonal_gradient((size, size), tint(start, 0.15), end).convert("RGBA")
    layer, mask = glow((size, size), tint(start, 0.55), 0.6)
    canvas.paste(layer, (0, 0), mask)
    side = int(size * 0.36)
    for picture, (fx, fy) in zip(pictures[1:3], [(0.08, 0.12), (0.56, 0.10)]):
        sprite = renderer.emoji(picture, side)
        paste_with_shadow(canvas, sprite, int(size * fx), int(size * fy), blur=max(2, size // 80), offset=size // 100)
    main = int(size * 0.58)
    sprite = renderer.emoji(pictures[0], main)
    paste_with_shadow(canvas, sprite, (size - main) // 2, int(size * 0.36), blur=max(3, size // 50), offset=size // 64)
    return canvas


def background(renderer, pictures, start_hex, end_hex, size=(540, 960)):
    start, end = hex_to_rgb(start_hex), hex_to_rgb(end_hex)
    canvas = vertical_gradient(size, tint(start, 0.55), tint(end, 0.35)).convert("RGBA")
    w, h = size
    side = w // 5
    # A faint wallpaper of the album's theme art, in a fixed staggered grid running off every edge.
    index = 0
    for row in range(0, 7):
        for col in range(0, 4):
            x = int(col * w / 3.4 + (row % 2) * w / 6.8) - side // 3
            y = int(row * h / 6.2) - side // 4
            sprite = renderer.emoji(pictures[index % len(pictures)], side)
            sprite.putalpha(sprite.getchannel("A").point(lambda a: int(a * 0.12)))
            composite_clipped(canvas, sprite, x, y)
            index += 1
    return canvas


def composite_clipped(canvas, sprite, x, y):
    """Draws sprite with its top-left corner at (x, y), cutting off what falls outside the canvas."""
    left, top = max(0, -x), max(0, -y)
    right, bottom = min(sprite.width, canvas.width - x), min(sprite.height, canvas.height - y)
    if left >= right or top >= bottom:
        return
    canvas.alpha_composite(sprite.crop((left, top, right, bottom)), (x + left, y + top))


def icon(renderer, picture, size=128):
    return renderer.emoji(picture, size)


def save_png(image, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, "PNG", optimize=True)


def contact_sheet(tiles, labels, columns, tile_size, font_path, title, tile_height=None):
    tile_height = tile_height or tile_size
    rows = (len(tiles) + columns - 1) // columns
    label_height = 40
    sheet = Image.new("RGB", (columns * tile_size, rows * (tile_height + label_height) + 60), (250, 250, 250))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(str(font_path), 20)
    big = ImageFont.truetype(str(font_path), 32)
    draw.text((12, 12), title, fill=(20, 20, 20), font=big)
    for i, (tile, label) in enumerate(zip(tiles, labels)):
        x = (i % columns) * tile_size
        y = 60 + (i // columns) * (tile_height + label_height)
        sheet.paste(tile.convert("RGB").resize((tile_size - 8, tile_height - 8)), (x + 4, y + 4))
        draw.text((x + 6, y + tile_height + 4), label, fill=(30, 30, 30), font=font)
    return sheet
