#!/usr/bin/env python3
"""Writes the 33 carried skins, resources/skins/01.skin ... 33.skin, in the kit's format.

Each theme names a few colours; the rest of its look is derived from them the same way for
every theme, and a theme may set any setting outright. The format is in
platform/skinkit/README.md. Run it again after changing a theme and commit the skins.
"""
import pathlib
import struct
import zlib

# The settings in tag order (tag = position + 1); sizes are in pixels, all others are colours.
SETTINGS = """window_background window_text font_size base_background base_text
button_background button_text button_border button_hover_background button_hover_text
button_pressed_background button_pressed_text button_border_width button_radius
button_font_size label_text label_font_size report_background report_text
list_box_background list_box_text selection_background selection_text list_border
list_border_width list_font_size header_background header_text header_border
menu_bar_background menu_bar_text menu_bar_selected_background menu_bar_selected_text
menu_background menu_text menu_selected_background menu_selected_text menu_border
menu_font_size chart_frame chart_frame_width chart_background chart_plot chart_axis chart_grid
chart_curve chart_point chart_text scroll_bar_track scroll_bar_handle""".split()
SIZES = {"font_size", "button_border_width", "button_radius", "button_font_size",
         "label_font_size", "list_border_width", "list_font_size", "menu_font_size",
         "chart_frame_width"}


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def dark(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2] < 128


# The lists keep their meaning in every theme: green prices in the multi-column list, red
# items in the list box, on black in dark themes and on the panel colour, darkened, in light.
LIST_LOOKS = {
    "black": ("#000000", "#00ff00", "#000000", "#ff0000"),
    "dark": (None, "#33ff66", None, "#ff5050"),
    "light": (None, "#006b1a", None, "#b00000"),
}


def theme(bg, fg, panel, accent, accent_text, border, lists="dark", font=12, radius=3, **own):
    bg, fg, panel, accent, accent_text, border = map(rgb, (bg, fg, panel, accent, accent_text,
                                                          border))
    toward = (255, 255, 255) if dark(accent) else (0, 0, 0)
    report_bg, report_fg, box_bg, box_fg = LIST_LOOKS[lists]
    s = {
        "window_background": bg, "window_text": fg, "font_size": font,
        "base_background": panel, "base_text": fg,
        "button_background": accent, "button_text": accent_text,
        "button_border": mix(accent, (0, 0, 0), 0.3),
        "button_hover_background": mix(accent, toward, 0.15), "button_hover_text": accent_text,
        "button_pressed_background": mix(accent, (0, 0, 0), 0.25),
        "button_pressed_text": accent_text,
        "button_border_width": 1, "button_radius": radius,
        # The button is 80 pixels wide: its six characters fit at 12 pixels at most.
        "button_font_size": min(font, 12),
        # The label's three lines of figures fill its 456 pixels at 12 pixels.
        "label_text": rgb("#ff3b3b") if dark(bg) else rgb("#c00000"),
        "label_font_size": min(font, 12),
        "report_background": rgb(report_bg) if report_bg else panel, "report_text": rgb(report_fg),
        "list_box_background": rgb(box_bg) if box_bg else panel, "list_box_text": rgb(box_fg),
        "selection_background": accent, "selection_text": accent_text,
        "list_border": border, "list_border_width": 1, "list_font_size": font,
        "header_background": mix(panel, fg, 0.12), "header_text": fg, "header_border": border,
        "menu_bar_background": mix(bg, fg, 0.06), "menu_bar_text": fg,
        "menu_bar_selected_background": accent, "menu_bar_selected_text": accent_text,
        "menu_background": panel, "menu_text": fg, "menu_selected_background": accent,
        "menu_selected_text": accent_text, "menu_border": border, "menu_font_size": font,
        "chart_frame": border, "chart_frame_width": 1, "chart_background": mix(bg, panel, 0.5),
        "chart_plot": panel,
        "chart_axis": mix(panel, fg, 0.6), "chart_grid": mix(panel, fg, 0.15),
        "chart_curve": accent, "chart_point": mix(accent, fg, 0.5), "chart_text": fg,
        "scroll_bar_track": mix(panel, bg, 0.5), "scroll_bar_handle": mix(panel, fg, 0.35),
    }
    for name, value in own.items():
        assert name in s, name
        s[name] = rgb(value) if isinstance(value, str) else value  # None: left out
    return s


THEMES = [
    # 1 classic grey: raised grey buttons, navy selection, square corners
    theme("#c0c0c0", "#000000", "#ffffff", "#000080", "#ffffff", "#808080", lists="light",
          radius=0, button_background="#c0c0c0", button_text="#000000",
          button_border="#404040", button_hover_background="#d4d0c8",
          button_hover_text="#000000", button_pressed_background="#a0a0a0",
          button_pressed_text="#000000", menu_bar_background="#c0c0c0"),
    # 2 paper: white and light grey with a blue accent
    theme("#f5f5f5", "#202124", "#ffffff", "#1a73e8", "#ffffff", "#dadce0", lists="light",
          radius=4),
    # 3 midnight blue
    theme("#0f1b2d", "#d6e2f0", "#15243a", "#3d7bd9", "#ffffff", "#29405e", lists="black"),
    # 4 graphite with an orange accent
    theme("#2b2b2b", "#e6e6e6", "#353535", "#ff8c1a", "#1a1a1a", "#4a4a4a"),
    # 5 high contrast, black
    theme("#000000", "#ffffff", "#000000", "#ffff00", "#000000", "#ffffff", lists="black",
          font=14, radius=0, button_border_width=2, list_border_width=2, chart_frame_width=2,
          button_background="#000000", button_text="#ffffff", button_border="#ffffff",
          button_hover_background="#ffff00", button_hover_text="#000000",
          button_pressed_background="#00ffff", button_pressed_text="#000000",
          chart_grid="#404040", chart_curve="#00ffff", chart_point="#ffff00",
          label_text="#ff0000"),
    # 6 high contrast, white
    theme("#ffffff", "#000000", "#ffffff", "#0000c0", "#ffffff", "#000000", lists="light",
          font=14, radius=0, button_border_width=2, list_border_width=2, chart_frame_width=2,
          button_background="#ffffff", button_text="#000000", button_border="#000000",
          button_hover_background="#000000", button_hover_text="#ffffff",
          report_text="#005a00", list_box_text="#a00000", label_text="#a00000"),
    # 7 solarized light
    theme("#fdf6e3", "#586e75", "#eee8d5", "#268bd2", "#fdf6e3", "#d3cbb7", lists="light",
          report_text="#4f6b00", list_box_text="#c0261f", label_text="#c0261f"),
    # 8 solarized dark
    theme("#002b36", "#93a1a1", "#073642", "#b58900", "#002b36", "#0f4a58",
          report_text="#859900", list_box_text="#dc322f", label_text="#dc322f"),
    # 9 forest
    theme("#1c2b1e", "#d8e6d0", "#233626", "#5d9b4a", "#0d160e", "#34503a",
          report_background="#0c140d", list_box_background="#0c140d"),
    # 10 ocean
    theme("#e6f4f5", "#12343b", "#ffffff", "#00838f", "#ffffff", "#a9d3d8", lists="light",
          radius=6),
    # 11 dusk: deep violet with a warm orange
    theme("#2a1b3d", "#f1e4f3", "#34244a", "#ff7e47", "#1b1026", "#4d3a66", radius=8),
    # 12 rose
    theme("#fff0f3", "#4a1f2b", "#ffffff", "#d6336c", "#ffffff", "#f2c2cf", lists="light",
          radius=8),
    # 13 trading terminal: amber controls around the window definition's own black chart and
    # black lists with green and red figures
    theme("#0b0f14", "#d0d6dc", "#12181f", "#f0b90b", "#0b0f14", "#2a333d", lists="black",
          label_text="#ff0000", selection_background="#1f3b57", selection_text="#ffffff",
          header_background="#1a222b", header_text="#f0b90b", menu_bar_background="#12181f",
          button_radius=2, chart_background=None, chart_plot=None, chart_axis=None,
          chart_grid=None, chart_curve=None, chart_point=None, chart_text=None),
    # 14 nord
    theme("#2e3440", "#e5e9f0", "#3b4252", "#88c0d0", "#2e3440", "#4c566a",
          report_text="#a3be8c", list_box_text="#bf616a", label_text="#d08770"),
    # 15 vampire: dark purple-grey with pink and violet
    theme("#282a36", "#f8f8f2", "#343746", "#bd93f9", "#282a36", "#44475a",
          report_text="#50fa7b", list_box_text="#ff5555", chart_curve="#ff79c6",
          label_text="#ff5555"),
    # 16 parchment
    theme("#f1e7d0", "#4b3621", "#faf3e0", "#8b5a2b", "#faf3e0", "#cdb891", lists="light",
          font=13, radius=2),
    # 17 mint
    theme("#eefaf4", "#1e3d32", "#ffffff", "#2fb380", "#ffffff", "#b7e4cf", lists="light",
          radius=10),
    # 18 lavender
    theme("#f3f0fa", "#2f2545", "#ffffff", "#7c5cc4", "#ffffff", "#d3c8ec", lists="light",
          radius=6),
    # 19 copper
    theme("#211a16", "#ecdcd0", "#2c231e", "#c87533", "#1a120c", "#4a3a2f"),
    # 20 arctic
    theme("#eef5fb", "#1b2a38", "#ffffff", "#5aa9e6", "#0b1a26", "#c5dcee", lists="light",
          radius=4, font=13),
    # 21 amber monochrome terminal
    theme("#000000", "#ffb000", "#0a0700", "#ffb000", "#000000", "#664600", lists="black",
          radius=0, chart_curve="#ffb000", chart_point="#ffd060", chart_text="#ffb000",
          header_text="#ffb000"),
    # 22 green phosphor terminal
    theme("#000800", "#33ff33", "#001200", "#33ff33", "#000800", "#0f6b0f", lists="black",
          radius=0, font=13, chart_curve="#33ff33", chart_point="#aaffaa",
          list_box_text="#ff4040", label_text="#ff4040"),
    # 23 slate
    theme("#5b6b7a", "#f2f5f7", "#4a5866", "#f2c14e", "#222a31", "#3d4955"),
    # 24 crimson night
    theme("#1a0c10", "#f0dadf", "#251318", "#c8102e", "#ffffff", "#4a2229", lists="black",
          selection_background="#5a1a26"),
    # 25 sandstone
    theme("#e8d9bf", "#3d2f1f", "#f5ecdb", "#b5651d", "#ffffff", "#c9b28e", lists="light",
          radius=5, font=13),
    # 26 steel blue, with a blue menu bar
    theme("#d9e3ee", "#10243a", "#ffffff", "#2f5f8f", "#ffffff", "#9db3c9", lists="light",
          menu_bar_background="#2f5f8f", menu_bar_text="#ffffff",
          menu_bar_selected_background="#1d3f63", menu_bar_selected_text="#ffffff"),
    # 27 olive
    theme("#3b3d27", "#e9e8d2", "#474a30", "#a8b545", "#1f2012", "#5d6140"),
    # 28 sky
    theme("#f0f8ff", "#102840", "#ffffff", "#2196f3", "#ffffff", "#bcdcf5", lists="light",
          radius=12, font=13),
    # 29 charcoal and cyan
    theme("#1e2124", "#dfe3e6", "#272b2f", "#00bcd4", "#0c1214", "#3a4046", lists="black"),
    # 30 plum
    theme("#3a1f3d", "#f4e6f5", "#472a4a", "#e0a526", "#2a1430", "#64406a"),
    # 31 deep teal
    theme("#0e2a2a", "#d3efec", "#143636", "#2ec4b6", "#0a1f1f", "#245252",
          report_text="#6dff8f", list_box_text="#ff6b6b"),
    # 32 black and gold
    theme("#0d0d0d", "#e8dcc0", "#161616", "#d4af37", "#0d0d0d", "#5c4b1a", lists="black",
          font=13, radius=1, button_border_width=2, header_text="#d4af37"),
    # 33 minimal grey
    theme("#eeeeee", "#333333", "#fafafa", "#616161", "#ffffff", "#cccccc", lists="light",
          radius=0, font=11, list_border_width=0, chart_frame_width=0),
]


def skin_bytes(settings):
    body = b""
    given = [(tag, name) for tag, name in enumerate(SETTINGS, 1) if settings[name] is not None]
    for tag, name in given:
        value = settings[name]
        body += bytes([tag]) + (bytes([value]) if name in SIZES else bytes(value))
    header = b"MSKN" + struct.pack("<BBHI", 1, len(given), 12 + len(body), zlib.crc32(body))
    return header + body


def main():
    assert len(THEMES) == 33 and all(len(t) == len(SETTINGS) for t in THEMES)
    skins = [skin_bytes(t) for t in THEMES]
    assert len(set(skins)) == 33, "two themes are alike"
    folder = pathlib.Path(__file__).resolve().parent.parent / "resources" / "skins"
    folder.mkdir(parents=True, exist_ok=True)
    for n, data in enumerate(skins, 1):
        (folder / f"{n:02d}.skin").write_bytes(data)


if __name__ == "__main__":
    main()
