#!/usr/bin/python3
"""Writes the expected parameter rows of model-built devices as C++ data.

usage: extract_device_rows.py OUTPUT CLASS_ID=TEXT_FILE:FIRST_HEADING[:LAST_HEADING] ...

Reads the row tables (Markdown pipe tables) of the sections from FIRST_HEADING
up to LAST_HEADING (a heading line starting with the given text) of each text
file, and writes one C++ initializer per parameter row: id, name,
abbreviation, kind, minimum, maximum, default, automatable, stored,
smoothing, enumeration strings and converter kinds. Floats are the model's
single-precision constants widened to double, computed here with
numpy.float32, independently of the C++ code.
"""

import re
import sys

import numpy as np


def f32(x):
    return float(np.float32(x))


def clean(cell):
    cell = cell.strip().replace("\u2212", "-")
    return cell


def unquote(cell):
    m = re.match(r'^"(.*)"', cell.strip())
    return m.group(1) if m else None


def identifier(cell):
    """A quoted id, or a bare one in backticks."""
    m = re.fullmatch(r"`(\w+)`", cell.strip())
    return m.group(1) if m else unquote(cell)


def plain_name(cell):
    """A quoted name, or one written bare (formed from the class name)."""
    name = unquote(cell)
    bare = re.sub(r"\s*\(.*\)$", "", cell.strip())
    if name is None and re.fullmatch(r"[A-Z][A-Za-z0-9 ]*", bare):
        name = bare
    return name


def sections(path, first, last):
    """The lines from the heading starting with `first` to the end of the
    section whose heading starts with `last` (or of the first one alone)."""
    out, state = [], "before"
    for line in open(path, encoding="utf-8").read().split("\n"):
        if line.startswith("# "):
            title = line[2:].strip()
            if state == "before" and title.startswith(first):
                state = "inside"
            elif state == "inside" and last is not None and title.startswith(last):
                state = "last"
            elif state != "before" and (last is None or state == "last" or not title.startswith(first)):
                if state == "last" or last is None:
                    break
        if state != "before":
            out.append(line)
    return out


def tables(lines):
    """[(header cells, [row cells], caption)] of every pipe table; the caption
    is the last line of text before it."""
    result, current, caption = [], None, ""
    for line in lines:
        if line.startswith("|"):
            cells = [clean(c) for c in line.strip().strip("|").split("|")]
            if current is None:
                current = (cells, [], caption)
            elif all(re.fullmatch(r":?-+:?", c) for c in cells):
                continue
            else:
                current[1].append(cells)
        else:
            if current is not None:
                result.append(current)
            current = None
            if line.strip():
                caption = line.strip()
    if current is not None:
        result.append(current)
    return result


def column(header, *names):
    lowered = [h.lower() for h in header]
    for name in names:
        for i, h in enumerate(lowered):
            if h == name or h.startswith(name):
                return i
    return None


def number(cell, kind):
    cell = clean(cell)
    m = re.search(r"(?:10\^|exp10f\()(-?[0-9.]+)", cell)
    if m:
        # The exponent is a float constant too.
        value = f32(10.0 ** f32(float(m.group(1))))
    else:
        m = re.match(r"-?[0-9]+(?:\.[0-9]+)?", cell)
        if not m:
            raise ValueError("no number in " + cell)
        value = float(m.group(0))
        if kind == "kFloat":
            value = f32(value)
    return value


KINDS = {"float": "kFloat", "int": "kInt", "bool": "kBool", "enum": "kEnum"}


def kind_of(cell):
    word = clean(cell).split()[0].lower()
    return KINDS[word]


def string_converter(cell, kind):
    c = cell.lower()
    if kind == "kEnum":
        return "StringConverter<enum>"
    if kind == "kBool":
        return "BoolStringConverter"
    if "beat-synced" in c or "synced rate" in c or "beatsyncedrate" in c:
        return "BeatSyncedRateStringConverter"
    if "s&h" in c:
        return "SyncedRateStringConverter"
    if kind == "kInt":
        return "IntStringConverter"
    for key, name in (("amptodb", "AmpToDbStringConverter"), ("amplitude in decibels", "AmpToDbStringConverter"),
                      ("frequency", "FrequencyStringConverter"), ("hz / khz", "FrequencyStringConverter"),
                      ("percent", "PercentStringConverter"),
                      ("time", "TimeStringConverter"), ("degree", "DegreeStringConverter"),
                      ("dbstring", "DbStringConverter"), ("decibels", "DbStringConverter"),
                      ("plain number", "FloatStringConverter"), ("stringconverter<float>", "FloatStringConverter"),
                      ("stringconverter<float, void>", "FloatStringConverter")):
        if key in c:
            return name
    raise ValueError("unknown display " + cell)


def value_converter(cell, kind):
    c = cell.lower()
    if kind == "kEnum":
        return "LinearConverter<enum>"
    if kind == "kBool":
        return "LinearConverter<bool>"
    if "semitoneconverter" in c:
        return "SemitoneConverter"
    if kind == "kInt":
        return "LinearConverter<int>"
    if "gainconverter` over a `log2converter" in c:
        return "GainConverter<Log2Converter>"
    if "gainconverter<expconverter>" in c:
        return "GainConverter<ExpConverter>"
    m = re.match(r"`?gainconverter<(\w+converter)(?:<float>)?>", c)
    if m:
        return "GainConverter<%s>" % value_converter(m.group(1), kind)
    if "gain over linear" in c:
        return "GainConverter<LinearConverter<float>>"
    if "log2" in c or "base-2" in c or "base 2" in c:
        return "Log2Converter"
    if "log10" in c:
        return "Log10Converter"
    if "exp" in c:
        return "ExpConverter"
    if "linear" in c:
        return "LinearConverter<float>"
    raise ValueError("unknown mapping " + cell)


def smoothing(cell):
    c = clean(cell)
    if c.startswith("none") or c == "":
        return 0.0
    m = re.match(r"([0-9.]+) s", c)
    return float(np.float32(np.float32(float(m.group(1)) * 1000.0) / np.float32(1000.0)))


def yes(cell):
    return clean(cell).lower().startswith("yes")


def quoted_items(text):
    """Item texts of '0 "A", 1 "B"' lists, by index."""
    return {int(i): t for i, t in re.findall(r'(\d+) "([^"]*)"', text)}


def items_list(mapping):
    return [mapping[i] for i in range(len(mapping))]


class Row:
    def __init__(self, ident):
        self.id = ident
        self.name = None
        self.short = None
        self.kind = None
        self.min = self.max = self.default = None
        self.automatable = True
        self.stored = True
        self.smoothing = 0.0
        self.enums = []
        self.display = None
        self.mapping = None


def fill_values(row, header, cells):
    get = lambda *names: cells[column(header, *names)] if column(header, *names) is not None else None
    kind_cell = get("kind", "value type", "type")
    if kind_cell and kind_cell.strip():
        row.kind = kind_of(kind_cell)
    row.min = number(get("min"), row.kind)
    row.max = number(get("max"), row.kind)
    row.default = number(get("default"), row.kind)
    row.display = get("display", "string converter")
    row.mapping = get("value mapping", "value converter", "mapping", "scale")
    row.smoothing = smoothing(get("smoothing") or "none")
    if column(header, "automatable, persisted") is not None:
        flags = get("automatable, persisted").split(",")
        row.automatable, row.stored = yes(flags[0]), yes(flags[1])
    else:
        if column(header, "automatable") is not None:
            row.automatable = yes(get("automatable"))
        if column(header, "persisted", "stored") is not None:
            row.stored = yes(get("persisted", "stored"))
        elif column(header, "saved") is not None:
            row.stored = yes(get("saved"))


def parse(lines):
    rows, by_id, by_number, enum_sources = [], {}, {}, []
    text = "\n".join(lines)
    for header, body, caption in tables(lines):
        h = [x.lower() for x in header]
        ident_col = column(header, "identifier", "id")
        if ident_col is not None and column(header, "name") is not None:
            numbered = column(header, "#", "pos")
            for cells in body:
                ident = identifier(cells[ident_col])
                if ident is None:
                    continue
                row = Row(ident)
                row.name = plain_name(cells[column(header, "name")])
                short_col = column(header, "abbreviation", "short name", "short")
                row.short = plain_name(cells[short_col]) if short_col is not None else None
                if row.short is None:
                    row.short = row.name
                if column(header, "min", "minimum") is not None:
                    if "as row" in cells[column(header, "kind", "value type", "type")]:
                        source = by_number[int(re.search(r"as row (\d+)", cells[column(header, "value type")]).group(1))]
                        for field in ("kind", "min", "max", "default", "automatable", "stored", "smoothing",
                                      "display", "mapping"):
                            setattr(row, field, getattr(source, field))
                    elif cells[column(header, "min", "minimum")].strip():
                        fill_values(row, header, cells)
                elif column(header, "kind") is not None:
                    row.kind = kind_of(cells[column(header, "kind")])
                rows.append(row)
                by_id[ident] = row
                if numbered is not None:
                    by_number[int(cells[numbered])] = row
        elif h and h[0] == "identifier" and "min" in h:
            for cells in body:
                fill_values(by_id[unquote(cells[0])], header, cells)
        elif h and h[0] == "#" and "min" in h and ident_col is None:
            for cells in body:
                fill_values(by_number[int(cells[0])], header, cells)
        elif h and h[0] == "pos" and ident_col is None and column(header, "display") is not None:
            # A presentation table keyed by position: display, mapping and smoothing only.
            for cells in body:
                row = by_number.get(int(cells[0]))
                if row is not None:
                    row.display = cells[column(header, "display")]
                    row.mapping = cells[column(header, "mapping")]
                    row.smoothing = smoothing(cells[column(header, "smoothing")])
        elif "items" in h and "row" in h:
            for cells in body:
                enum_sources.append((unquote(cells[0]), quoted_items(cells[column(header, "items")])))
        elif h and h[0] == "row" and "0" in h:
            for cells in body:
                ident = re.search(r"`(\w+)`", cells[0]).group(1)
                enum_sources.append((ident, {i: unquote(c) for i, c in enumerate(cells[1:]) if unquote(c)}))
        elif "value names (index: text)" in h:
            for cells in body:
                leaf = re.search(r"`([\w:]+)`", cells[0]).group(1)
                enum_sources.append(("~" + leaf.replace("::", "_"), quoted_items(cells[2])))
        elif h and h[0] == "parameter" and "item name" in h:
            # One row per enumerator; a blank parameter cell continues the one above.
            name_col, current = column(header, "item name"), None
            for cells in body:
                if cells[0].strip():
                    current = ("~" + re.search(r"`(\w+)`", cells[0]).group(1), {})
                    enum_sources.append(current)
                current[1][int(cells[1])] = unquote(cells[name_col])
        elif ("item name" in h or "display string" in h) and "value" in h:
            items = {int(c[0]): unquote(c[column(header, "item name", "display string")]) for c in body}
            enum_sources.append(("#table", items))
            # A caption naming the row: 'Filter type (`FilterType`, "Voice_Filter_Type"):'.
            named = re.search(r'"(\w+)"', caption)
            if named:
                enum_sources.append((named.group(1), items))
    # Lists given per enumeration: "(parameter `Type`): item names 0 "A", 1 "B"".
    for ident, items in re.findall(r'\(parameter `(\w+)`\): item names((?:,? \d+ "[^"]*")+)', text):
        enum_sources.append((ident, quoted_items(items)))
    # Lists after "Enum strings of row N (`Leaf`, ...)": bullets '- 0: "A"' or table rows '| 0 | "A" |'.
    for ident, block in re.findall(r'Enum strings of row \d+ \(`(\w+)`(.*?)\n\n(?=[A-Z#])', text + "\n\nE", re.S):
        items = re.findall(r'^(?:- (\d+): |\| (\d+) \| )"([^"]*)"', block, re.M)
        enum_sources.append((ident, {int(a or b): t for a, b, t in items}))
    return rows, enum_sources, text


def assign_enums(rows, enum_sources, text):
    for key, mapping in enum_sources:
        if key.startswith("~"):
            targets = [r for r in rows if r.id == key[1:]]
        elif key == "#table":
            continue
        else:
            targets = [r for r in rows if r.id == key]
        for r in targets:
            if r.kind == "kEnum":
                r.enums = items_list(mapping)
    # Lists given in running text: "<enumeration or row> ...: 0 "A", 1 "B"".
    for r in rows:
        if r.kind == "kEnum" and not r.enums:
            r.enums = prose_items(r, text, enum_sources)


def prose_items(row, text, enum_sources):
    leaf = row.id.split("_")[-1]
    candidates = {
        "Mode": r"Item texts of row 11[^:]*:(.*)",
        "Shape": None,
        "Slope": r"Envelope slope[^:]*:(.*)",
        "MonoPoly": r"Mono or poly[^:]*:(.*)",
    }
    if leaf == "Shape":
        return items_list(next(m for key, m in enum_sources if key == "#table"))
    pattern = candidates.get(leaf)
    m = re.search(pattern, text) if pattern else None
    if m is None:
        # The section's one table of items.
        return items_list(next(m for key, m in enum_sources if key == "#table"))
    return items_list(quoted_items(m.group(1)))


def cpp_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"' if s is not None else "std::nullopt"


def cpp_double(x):
    return repr(float(x))


def emit(device, rows):
    out = []
    for r in rows:
        abbreviation = None if r.short == r.name else r.short
        enums = ", ".join(cpp_string(e) for e in r.enums)
        out.append(
            "    {%s, %s, %s, %s, ValueType::%s, %s, %s, %s, %s, %s, %s, {%s}, %s, %s},"
            % (cpp_string(device), cpp_string(r.id), cpp_string(r.name), cpp_string(abbreviation), r.kind,
               cpp_double(r.min), cpp_double(r.max), cpp_double(r.default), "true" if r.automatable else "false",
               "true" if r.stored else "false", cpp_double(r.smoothing), enums,
               cpp_string(string_converter(r.display, r.kind)), cpp_string(value_converter(r.mapping, r.kind))))
    return out


def main():
    output = sys.argv[1]
    lines = ["// Generated by extract_device_rows.py; do not edit.",
             "// device, id, name, abbreviation, kind, minimum, maximum, default, automatable, stored,",
             "// smoothing in seconds, enumeration strings, string converter kind, value converter kind"]
    emitted = set()
    for spec in sys.argv[2:]:
        device, rest = spec.split("=", 1)
        parts = rest.split(":")
        path, first = parts[0], parts[1]
        last = parts[2] if len(parts) > 2 else None
        section = sections(path, first, last)
        rows, enum_sources, text = parse(section)
        # The common "Enabled" parameter heads every list; the tests add it themselves.
        rows = [r for r in rows if r.min is not None and r.id != "Enabled"]
        assign_enums(rows, enum_sources, text)
        # A device spread over two sections may give a row in both; the first holds.
        rows = [r for r in rows if (device, r.id) not in emitted]
        emitted.update((device, r.id) for r in rows)
        lines += emit(device, rows)
    open(output, "w", encoding="utf-8").write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
