#!/usr/bin/python3
# Draws Vellumo's window artwork: the main window picture, its three inset pictures and the window icon.
#
# Run from anywhere (Debian: python3-pil, fonts-wqy-zenhei, fonts-dejavu-core):
#     /usr/bin/python3 tools/artwork/make_artwork.py [--preview DIR]
# It rewrites src/app/res/{main_background,image3,image4,image5}.bmp and src/app/res/vellumo.ico.
# With --preview it also writes DIR/artwork_preview.png (the window face as it will be seen) and
# DIR/artwork_layout.png (the same with every control of the main window outlined).
#
# Everything is drawn from code, with no randomness, so the same Pillow and fonts give the same bytes.
# Shapes are drawn four times larger and reduced with a box filter: straight edges placed on whole
# pixels stay one sharp pixel wide while rounded corners get smooth edges. Text is drawn at its final
# size so FreeType's hinting keeps it crisp; Chinese in WenQuanYi Zen Hei, Latin in DejaVu Sans.

import argparse
import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES_DIR = os.path.join(ROOT, "src", "app", "res")

CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LATIN_BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# The default skin's colour scheme, so the picture and the frame the skin paints belong together.
FACE = (227, 238, 253)
LIGHT = (209, 228, 243)
HIGHLIGHT = (255, 255, 255)
SHADOW = (168, 204, 234)
DARK_SHADOW = (64, 131, 185)
MENU = (240, 245, 251)
MENU_BAR_TEXT = (69, 95, 133)
ACCENT = (52, 112, 170)
ACCENT_LIGHT = (82, 146, 204)
ACCENT_DARK = (36, 88, 140)
BODY = (247, 250, 254)
INK = (38, 58, 90)          # field labels: the menu-bar text, darkened for contrast on the light body
MUTED = (98, 120, 152)      # secondary text
LINK = (0, 64, 128)         # Label5's own font colour
FIELD_EDGE = (120, 158, 198)

SIZE = (674, 480)

# Controls of the main window (left, top, width, height in client pixels). The picture is drawn
# around them: frames one pixel outside the borderless edits, buttons exactly under the hot spots.
CONTROLS = {
    "Label1": (404, 186, 70, 20),
    "Label2": (404, 222, 70, 20),
    "Label3": (405, 269, 70, 20),
    "Label4": (405, 323, 70, 34),
    "Label5": (125, 435, 204, 15),
    "Label6": (352, 99, 49, 13),
    "Image3": (478, 178, 193, 294),
    "Image4": (16, 24, 273, 65),
    "Image5": (352, 376, 129, 97),
    "txtPath1": (153, 186, 224, 19),
    "txtPath2": (153, 223, 224, 19),
    "cmbSize": (155, 269, 225, 21),   # a drop-down list's height follows its font; 21 with the window font
    "r1": (156, 332, 73, 17),
    "r2": (230, 332, 73, 17),
    "r3": (304, 332, 73, 17),
    "ProgressBar1": (127, 402, 327, 16),
}

HEADER_BOTTOM = 118     # last row of the header band; Label6 (y 99..111) sits on its lower edge
LABEL_RIGHT = 144       # field labels end here, a few pixels before the field frames (x 151)
SUPER = 4               # supersampling factor for shapes


def rect_of(name):
    x, y, w, h = CONTROLS[name]
    return x, y, x + w - 1, y + h - 1      # inclusive pixel box


def font(path, px, index=0):
    return ImageFont.truetype(path, px, index=index)


def cjk(px):
    return font(CJK_FONT, px)


def latin(px, bold=False):
    return font(LATIN_BOLD_FONT if bold else LATIN_FONT, px)


# ---------------------------------------------------------------- shapes

def vertical_gradient(w, h, top, bottom):
    grad = Image.new("RGB", (1, h))
    for y in range(h):
        t = y / (h - 1) if h > 1 else 0.0
        grad.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return grad.resize((w, h), Image.NEAREST)


def shape_mask(w, h, radius, inset=0):
    """Coverage mask of a rounded rectangle w x h (inset pixels smaller on each side)."""
    big = Image.new("L", (w * SUPER, h * SUPER), 0)
    if w - 2 * inset > 0 and h - 2 * inset > 0:
        r = max(0, radius - inset) * SUPER
        ImageDraw.Draw(big).rounded_rectangle(
            (inset * SUPER, inset * SUPER, (w - inset) * SUPER - 1, (h - inset) * SUPER - 1),
            radius=r, fill=255)
    return big.resize((w, h), Image.BOX)


def paint(box, fill):
    """Returns a layer for box filled with a colour or a (top, bottom) gradient."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0 + 1, y1 - y0 + 1
    if isinstance(fill[0], tuple):
        return vertical_gradient(w, h, fill[0], fill[1])
    return Image.new("RGB", (w, h), fill)


def rounded_box(base, box, radius, fill=None, outline=None, width=1):
    """Rounded rectangle on an inclusive pixel box, with smooth corners and sharp straight edges."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0 + 1, y1 - y0 + 1
    if outline is not None:
        base.paste(paint(box, outline), (x0, y0), shape_mask(w, h, radius))
        if fill is not None:
            base.paste(paint(box, fill), (x0, y0), shape_mask(w, h, radius, width))
    elif fill is not None:
        base.paste(paint(box, fill), (x0, y0), shape_mask(w, h, radius))


def ellipse(base, box, fill, outline=None, width=1):
    x0, y0, x1, y1 = box
    w, h = x1 - x0 + 1, y1 - y0 + 1

    def mask(inset):
        big = Image.new("L", (w * SUPER, h * SUPER), 0)
        ImageDraw.Draw(big).ellipse(
            (inset * SUPER, inset * SUPER, (w - inset) * SUPER - 1, (h - inset) * SUPER - 1), fill=255)
        return big.resize((w, h), Image.BOX)

    if outline is not None:
        base.paste(Image.new("RGB", (w, h), outline), (x0, y0), mask(0))
        base.paste(Image.new("RGB", (w, h), fill), (x0, y0), mask(width))
    else:
        base.paste(Image.new("RGB", (w, h), fill), (x0, y0), mask(0))


def blend(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


# ---------------------------------------------------------------- text

def is_cjk(ch):
    o = ord(ch)
    return o >= 0x2000 and ch != "\u00d7"


def runs(text):
    out = []
    for ch in text:
        kind = is_cjk(ch)
        if out and out[-1][0] == kind:
            out[-1][1] += ch
        else:
            out.append([kind, ch])
    return out


class Type:
    """A text style: Chinese and Latin faces at one pixel size, drawn on a common baseline."""

    def __init__(self, px, bold=False, cjk_px=None):
        self.cjk = cjk(cjk_px or px)
        self.latin = latin(px, bold)
        self.bold = bold

    def face(self, is_cjk_run):
        return self.cjk if is_cjk_run else self.latin

    def width(self, text):
        return round(sum(self.face(k).getlength(s) for k, s in runs(text)))

    def ink_middle(self):
        """Offset from the baseline to the middle of a Chinese glyph's ink, used to centre text."""
        left, top, right, bottom = self.cjk.getbbox("国", anchor="ls")
        return (top + bottom) / 2

    def draw(self, draw, x, baseline, text, fill):
        for kind, s in runs(text):
            f = self.face(kind)
            draw.text((x, baseline), s, font=f, fill=fill, anchor="ls")
            if self.bold and kind:
                # WenQuanYi has no bold face; a second pass one pixel right gives the weight.
                draw.text((x + 1, baseline), s, font=f, fill=fill, anchor="ls")
            x += f.getlength(s)

    def draw_centred(self, draw, cx, cy, text, fill):
        """Centres the text's advance on cx and a Chinese glyph's ink on cy."""
        baseline = round(cy - self.ink_middle())
        self.draw(draw, round(cx - self.width(text) / 2), baseline, text, fill)

    def draw_right(self, draw, right, cy, text, fill):
        baseline = round(cy - self.ink_middle())
        self.draw(draw, right - self.width(text) + 1, baseline, text, fill)

    def draw_left(self, draw, left, cy, text, fill):
        baseline = round(cy - self.ink_middle())
        self.draw(draw, left, baseline, text, fill)


# ---------------------------------------------------------------- the mark (icon and wordmark)

def draw_mark(size):
    """Our mark: a blue rounded tile holding a white portrait card, with a blue head and shoulders."""
    s = SUPER * 2
    big = Image.new("RGBA", (size * s, size * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    radius = max(2, round(size * 0.22))
    tile = vertical_gradient(size * s, size * s, ACCENT_LIGHT, ACCENT_DARK).convert("RGBA")
    mask = Image.new("L", big.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, size * s - 1, size * s - 1), radius=radius * s, fill=255)
    big.paste(tile, (0, 0), mask)
    # The card lies on whole pixels at the final size so its edges stay sharp even at 16 px.
    cw = max(6, round(size * 0.50))
    ch = max(8, round(size * 0.64))
    cx0 = (size - cw) // 2
    cy0 = (size - ch) // 2
    card = (cx0 * s, cy0 * s, (cx0 + cw) * s - 1, (cy0 + ch) * s - 1)
    d.rectangle(card, fill=(255, 255, 255, 255))
    # Head and shoulders, in the card's upper two thirds like an ID photo.
    mid = (cx0 + cw / 2) * s
    head_r = cw * 0.19 * s
    head_cy = (cy0 + ch * 0.38) * s
    d.ellipse((mid - head_r, head_cy - head_r, mid + head_r, head_cy + head_r), fill=ACCENT + (255,))
    sh_w = cw * 0.70 * s
    sh_top = (cy0 + ch * 0.62) * s
    d.chord((mid - sh_w / 2, sh_top, mid + sh_w / 2, sh_top + sh_w * 0.9), 180, 360, fill=ACCENT + (255,))
    d.rectangle((mid - sh_w / 2, sh_top + sh_w * 0.45 - 1, mid + sh_w / 2, (cy0 + ch) * s - 1),
                fill=ACCENT + (255,))
    # A white inner margin below the shoulders keeps the card reading as a photo print.
    margin = max(1, round(cw * 0.12))
    d.rectangle((cx0 * s, (cy0 + ch - margin) * s, (cx0 + cw) * s - 1, (cy0 + ch) * s - 1),
                fill=(255, 255, 255, 255))
    d.rectangle((cx0 * s, cy0 * s, (cx0 + margin) * s - 1, (cy0 + ch) * s - 1), fill=(255, 255, 255, 255))
    d.rectangle(((cx0 + cw - margin) * s, cy0 * s, (cx0 + cw) * s - 1, (cy0 + ch) * s - 1),
                fill=(255, 255, 255, 255))
    d.rectangle((cx0 * s, cy0 * s, (cx0 + cw) * s - 1, (cy0 + margin) * s - 1), fill=(255, 255, 255, 255))
    small = big.resize((size, size), Image.BOX)
    if size <= 16:
        # At 16 px a reduced head and shoulders turn to mush; draw the figure on whole pixels.
        fig = ImageDraw.Draw(small)
        fig.rectangle((cx0, cy0, cx0 + cw - 1, cy0 + ch - 1), fill=(255, 255, 255, 255))
        mid = cx0 + cw // 2
        ink = ACCENT + (255,)
        fig.rectangle((mid - 1, cy0 + 2, mid, cy0 + 3), fill=ink)            # head
        fig.rectangle((mid - 2, cy0 + 5, mid + 1, cy0 + 5), fill=ink)        # shoulders
        fig.rectangle((mid - 3, cy0 + 6, mid + 2, cy0 + ch - 3), fill=ink)
    return small


# ---------------------------------------------------------------- the main window picture

def draw_button(base, draw, box, text, accent=False):
    x0, y0, x1, y1 = box
    if accent:
        rounded_box(base, (x0, y0 + 1, x1, y1 + 1), 4, fill=blend(ACCENT_DARK, BODY, 0.65))  # soft drop
        rounded_box(base, box, 4, fill=(ACCENT_LIGHT, ACCENT), outline=ACCENT_DARK)
        draw.line((x0 + 3, y0 + 1, x1 - 3, y0 + 1), fill=blend(ACCENT_LIGHT, HIGHLIGHT, 0.35))
        Type(14, bold=True).draw_centred(draw, (x0 + x1 + 1) / 2, (y0 + y1) / 2, text, HIGHLIGHT)
    else:
        rounded_box(base, box, 3, fill=(HIGHLIGHT, LIGHT), outline=FIELD_EDGE)
        Type(12, cjk_px=13).draw_centred(draw, (x0 + x1 + 1) / 2, (y0 + y1) / 2, text, INK)


def draw_field_frame(base, draw, inner):
    """A sunken frame whose inner line lies one pixel outside the given inclusive box."""
    x0, y0, x1, y1 = inner
    draw.rectangle((x0 - 2, y0 - 2, x1 + 2, y1 + 2), outline=LIGHT)           # soft outer halo
    draw.rectangle((x0 - 1, y0 - 1, x1 + 1, y1 + 1), outline=FIELD_EDGE)
    draw.line((x0 - 1, y0 - 1, x1 + 1, y0 - 1), fill=blend(FIELD_EDGE, INK, 0.35))  # darker top: sunken
    draw.rectangle(inner, fill=HIGHLIGHT)


def draw_step(base, draw, cx, cy, number):
    ellipse(base, (cx - 9, cy - 9, cx + 9, cy + 9), fill=ACCENT)
    f = latin(12, bold=True)
    draw.text((cx + 0.5, cy + 0.5), str(number), font=f, fill=HIGHLIGHT, anchor="mm")


def make_background():
    img = Image.new("RGB", SIZE, BODY)
    draw = ImageDraw.Draw(img)
    w, h = SIZE

    # Header band: light from the top, like the skin's title bar above it.
    img.paste(vertical_gradient(w, HEADER_BOTTOM, HIGHLIGHT, FACE), (0, 0))
    # Soft overlapping print shapes at the band's right end, clear of the version caption.
    prints = [((560, -30, 700, 80), 0.55), ((470, 28, 580, 150), 0.35), ((600, 52, 690, 140), 0.45)]
    band = img.crop((0, 0, w, HEADER_BOTTOM))
    for (x0, y0, x1, y1), strength in prints:
        layer = Image.new("RGB", band.size, blend(FACE, SHADOW, strength))
        mask = Image.new("L", (band.width * SUPER, band.height * SUPER), 0)
        ImageDraw.Draw(mask).ellipse((x0 * SUPER, y0 * SUPER, x1 * SUPER, y1 * SUPER), fill=110)
        band.paste(layer, (0, 0), mask.resize(band.size, Image.BOX))
    img.paste(band, (0, 0))
    draw.line((0, HEADER_BOTTOM, w - 1, HEADER_BOTTOM), fill=SHADOW)
    draw.line((0, HEADER_BOTTOM + 1, w - 1, HEADER_BOTTOM + 1), fill=HIGHLIGHT)

    # Section heading above the form.
    heading = Type(15, bold=True)
    heading.draw_left(draw, 28, 142, "批量转换设置", INK)
    Type(12).draw_left(draw, 28 + heading.width("批量转换设置") + 16, 143,
                       "选择文件夹与图片，设定尺寸和格式后开始转换", MUTED)
    draw.line((28, 160, 466, 160), fill=SHADOW)

    label = Type(13)
    rows = [
        ("源文件夹：", rect_of("txtPath1")),
        ("输出文件夹：", rect_of("txtPath2")),
        ("目标尺寸：", rect_of("cmbSize")),
        ("输出格式：", (rect_of("r1")[0], rect_of("r1")[1], rect_of("r3")[2], rect_of("r3")[3])),
    ]
    for number, (text, (x0, y0, x1, y1)) in enumerate(rows, start=1):
        cy = (y0 + y1) / 2
        draw_step(img, draw, 44, round(cy), number)
        label.draw_right(draw, LABEL_RIGHT, cy, text, INK)

    draw_field_frame(img, draw, rect_of("txtPath1"))
    draw_field_frame(img, draw, rect_of("txtPath2"))
    # The radio buttons are white; one frame around the row makes the three read as one choice.
    r1, r3 = rect_of("r1"), rect_of("r3")
    draw_field_frame(img, draw, (r1[0], r1[1], r3[2], r3[3]))
    # The drop-down list draws its own border; a plain white bed avoids a seam if its height differs.
    x0, y0, x1, y1 = rect_of("cmbSize")
    draw.rectangle((x0, y0, x1, y1), fill=HIGHLIGHT, outline=FIELD_EDGE)

    draw_button(img, draw, rect_of("Label1"), "浏览…")
    draw_button(img, draw, rect_of("Label2"), "浏览…")
    draw_button(img, draw, rect_of("Label3"), "自定义…")
    draw_button(img, draw, rect_of("Label4"), "开始转换", accent=True)

    # Progress row: a faint track so the place reads even while the bar is hidden.
    rounded_box(img, rect_of("ProgressBar1"), 3, fill=(blend(LIGHT, BODY, 0.3), MENU),
                outline=blend(SHADOW, BODY, 0.2))

    # Footer: a small information mark before the conversion note link (whose own area stays clear).
    lx, ly, _, ly1 = rect_of("Label5")
    cy = (ly + ly1) // 2
    ellipse(img, (lx - 19, cy - 7, lx - 5, cy + 7), fill=HIGHLIGHT, outline=LINK)
    draw.text((lx - 12 + 0.5, cy + 0.5), "i", font=latin(12, bold=True), fill=LINK, anchor="mm")
    return img


# ---------------------------------------------------------------- the inset pictures

PRESETS = [  # name, width cm, height cm, pixels; as the size list applies them (width first)
    ("1寸", 2.5, 3.5, "94×132"),
    ("2寸", 3.5, 5.3, "132×200"),
    ("小2寸(护照)", 4.8, 3.3, "181×125"),
]


def make_image3(background):
    """Preset sizes drawn to one scale, with their centimetre and pixel sizes."""
    x, y, w, h = CONTROLS["Image3"]
    img = background.crop((x, y, x + w, y + h))
    draw = ImageDraw.Draw(img)
    # Image5 overlaps this picture's three leftmost columns, so the panel starts past them.
    panel = (6, 0, w - 4, h - 1)
    rounded_box(img, panel, 6, fill=(HIGHLIGHT, MENU), outline=SHADOW)
    Type(14, bold=True).draw_left(draw, panel[0] + 12, 17, "常用证件照尺寸", INK)
    draw.line((panel[0] + 12, 31, panel[2] - 12, 31), fill=LIGHT)

    scale = 14.0          # pixels per centimetre in this drawing
    column = round(4.8 * scale)   # the widest outline sets the column the texts start after
    top = 44
    name_type, info_type = Type(13, bold=True), Type(12)
    for name, wcm, hcm, pixels in PRESETS:
        pw, ph = round(wcm * scale), round(hcm * scale)
        px0 = panel[0] + 12 + (column - pw) // 2
        box = (px0, top, px0 + pw - 1, top + ph - 1)
        draw.rectangle(box, fill=blend(FACE, HIGHLIGHT, 0.4), outline=DARK_SHADOW)
        # A head-and-shoulders hint inside, so the outline reads as a photo of that size.
        cx = (box[0] + box[2]) / 2
        short = min(pw, ph)
        hr = short * 0.17
        hcy = box[1] + ph * 0.42
        ellipse(img, (round(cx - hr), round(hcy - hr), round(cx + hr), round(hcy + hr)), fill=SHADOW)
        sw = short * 0.62
        sy = round(hcy + hr + 2)
        body = Image.new("L", (round(sw) * SUPER, (box[3] - sy) * SUPER), 0)
        ImageDraw.Draw(body).ellipse((0, 0, body.width - 1, body.height * 2), fill=255)
        body = body.resize((round(sw), box[3] - sy), Image.BOX)
        img.paste(Image.new("RGB", body.size, SHADOW), (round(cx - sw / 2), sy), body)
        draw.rectangle(box, outline=DARK_SHADOW)

        tx = panel[0] + 12 + column + 10
        mid = top + ph / 2
        assert tx + info_type.width(f"{pixels} 像素") <= panel[2] - 6, "preset text leaves the panel"
        name_type.draw_left(draw, tx, mid - 15, name, INK)
        info_type.draw_left(draw, tx, mid + 1, f"{wcm:g}×{hcm:g} 厘米", MUTED)
        info_type.draw_left(draw, tx, mid + 16, f"{pixels} 像素", MUTED)
        top += ph + 16

    # A centimetre ruler at the same scale shows that the outlines are true to size.
    note = Type(12)
    note.draw_left(draw, panel[0] + 12, top + 2, "图示按同一比例绘制", MUTED)
    rx0 = panel[0] + 12
    ry = top + 22
    draw.line((rx0, ry, rx0 + round(5 * scale), ry), fill=DARK_SHADOW)
    for cm in range(6):
        tx = rx0 + round(cm * scale)
        draw.line((tx, ry - (5 if cm % 5 == 0 else 3), tx, ry), fill=DARK_SHADOW)
    note.draw_left(draw, rx0 + round(5 * scale) + 8, ry - 3, "5 厘米", MUTED)
    assert ry + 6 < panel[3], "the ruler leaves the panel"
    return img


def make_image4(background):
    """Wordmark and subtitle on the header band."""
    x, y, w, h = CONTROLS["Image4"]
    img = background.crop((x, y, x + w, y + h))
    draw = ImageDraw.Draw(img)
    mark = draw_mark(48)
    img.paste(mark, (2, 8), mark)
    draw.text((62, 38), "Vellumo", font=latin(32, bold=True), fill=ACCENT_DARK, anchor="ls")
    Type(14).draw(draw, 63, 59, "证件照 · 冲印照片批量转换", MENU_BAR_TEXT)
    return img


def make_image5(background):
    """Quality badge below the progress row, whose track shows through from the background."""
    x, y, w, h = CONTROLS["Image5"]
    img = background.crop((x, y, x + w, y + h))
    draw = ImageDraw.Draw(img)
    # The progress row crosses this picture at y 26..41; the badge sits below it and clear of
    # the three rightmost columns, which cover the edge of Image3.
    box = (6, 50, w - 8, h - 4)
    rounded_box(img, box, 6, fill=(HIGHLIGHT, MENU), outline=SHADOW)
    ellipse(img, (box[0] + 7, box[1] + 9, box[0] + 31, box[1] + 33), fill=ACCENT)
    draw.text((box[0] + 19.5, box[1] + 21.5), "HD", font=latin(12, bold=True), fill=HIGHLIGHT, anchor="mm")
    draw.text((box[0] + 38, box[1] + 19), "Lanczos-3", font=latin(12, bold=True), fill=ACCENT_DARK,
              anchor="ls")
    Type(12, cjk_px=13).draw(draw, box[0] + 38, box[1] + 36, "高清缩放", INK)
    return img


# ---------------------------------------------------------------- icon file

def ico_bytes(images):
    """A Windows icon with one 32-bit entry (colour plus AND mask) per image."""
    blobs = []
    for im in images:
        w, h = im.size
        im = im.convert("RGBA")
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        px = im.load()
        colour = bytearray()
        for row in range(h - 1, -1, -1):
            for col in range(w):
                r, g, b, a = px[col, row]
                colour += bytes((b, g, r, a))
        stride = ((w + 31) // 32) * 4
        mask = bytearray()
        for row in range(h - 1, -1, -1):
            bits = bytearray(stride)
            for col in range(w):
                if px[col, row][3] == 0:
                    bits[col // 8] |= 0x80 >> (col % 8)
            mask += bits
        blobs.append(header + colour + mask)
    offset = 6 + 16 * len(images)
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    for im, blob in zip(images, blobs):
        w, h = im.size
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


# ---------------------------------------------------------------- main

def write_preview(directory, background, insets):
    os.makedirs(directory, exist_ok=True)
    face = background.copy()
    for name in ("Image3", "Image4", "Image5"):     # the window paints them in this order
        x, y, _, _ = CONTROLS[name]
        face.paste(insets[name], (x, y))
    face.save(os.path.join(directory, "artwork_preview.png"))
    # A rough stand-in for what the controls show on top, to judge the composition.
    mock = face.copy()
    d = ImageDraw.Draw(mock)
    text = Type(12)
    for name, value in (("txtPath1", "D:\\照片\\2024 证件照"), ("txtPath2", "D:\\照片\\输出")):
        x, y, w, h = CONTROLS[name]
        text.draw_left(d, x + 3, y + h / 2, value, (0, 0, 0))
    x, y, w, h = CONTROLS["cmbSize"]
    d.rectangle((x, y, x + w - 1, y + h - 1), fill=HIGHLIGHT, outline=SHADOW)
    d.rectangle((x + w - 18, y + 2, x + w - 3, y + h - 3), fill=FACE)
    text.draw_left(d, x + 3, y + h / 2, "2寸             3.5*5.3厘米", (0, 0, 0))
    for name, caption in (("r1", "自动"), ("r2", "JPG格式"), ("r3", "BMP格式")):
        x, y, w, h = CONTROLS[name]
        ellipse(mock, (x + 1, y + 2, x + 13, y + 14), fill=HIGHLIGHT, outline=FIELD_EDGE)
        text.draw_left(d, x + 17, y + h / 2, caption, (0, 120, 215))
    x, y, w, h = CONTROLS["Label5"]
    text.draw_left(d, x, y + h / 2, "单位（寸、厘米）与像素转换说明", LINK)
    d.line((x, y + h - 2, x + text.width("单位（寸、厘米）与像素转换说明"), y + h - 2), fill=LINK)
    x, y, w, h = CONTROLS["Label6"]
    d.text((x, y + h - 2), "V4.0", font=latin(11, bold=True), fill=(0, 0, 0), anchor="ls")
    mock.save(os.path.join(directory, "artwork_mock.png"))
    layout = face.copy()
    d = ImageDraw.Draw(layout)
    for name, (x, y, w, h) in CONTROLS.items():
        d.rectangle((x, y, x + w - 1, y + h - 1), outline=(255, 0, 200))
    layout.save(os.path.join(directory, "artwork_layout.png"))


def main():
    parser = argparse.ArgumentParser(description="Draws Vellumo's window artwork into src/app/res.")
    parser.add_argument("--preview", metavar="DIR", help="also write preview PNGs into DIR")
    args = parser.parse_args()

    os.makedirs(RES_DIR, exist_ok=True)
    background = make_background()
    insets = {
        "Image3": make_image3(background),
        "Image4": make_image4(background),
        "Image5": make_image5(background),
    }
    background.save(os.path.join(RES_DIR, "main_background.bmp"))
    insets["Image3"].save(os.path.join(RES_DIR, "image3.bmp"))
    insets["Image4"].save(os.path.join(RES_DIR, "image4.bmp"))
    insets["Image5"].save(os.path.join(RES_DIR, "image5.bmp"))
    with open(os.path.join(RES_DIR, "vellumo.ico"), "wb") as f:
        f.write(ico_bytes([draw_mark(16), draw_mark(32), draw_mark(48)]))
    if args.preview:
        write_preview(args.preview, background, insets)
    return 0


if __name__ == "__main__":
    sys.exit(main())
