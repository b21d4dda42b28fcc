#!/usr/bin/env python3
"""Builds the program's translations from po/: every catalogue is checked and compiled by
msgfmt, read back, and written as C++ tables (platform/core/catalogues.h) and, for the page, as
a JavaScript table of the page's own texts.

Usage: make_catalogues.py CPP_OUT JS_OUT TEMPLATE PO_FILE...
"""
import gettext
import os
import re
import subprocess
import sys
import tempfile
import zlib


def read_catalogue(po_path):
    """The catalogue's translations {english: text}, without the header and untranslated or
    fuzzy entries (msgfmt leaves those out)."""
    with tempfile.TemporaryDirectory() as folder:
        mo_path = os.path.join(folder, "catalogue.mo")
        subprocess.run(["msgfmt", "--check", "-o", mo_path, po_path], check=True)
        with open(mo_path, "rb") as mo:
            catalogue = gettext.GNUTranslations(mo)._catalog
    return {k: v for k, v in catalogue.items() if isinstance(k, str) and k != "" and v != ""}


def c_literal(data):
    """A C string literal of the bytes (a str is written as UTF-8); every escape has three
    octal digits, so no digit after one is taken into it."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    out = []
    for byte in data:
        char = chr(byte)
        if char in '"\\?':
            out.append("\\" + char)
        elif 32 <= byte < 127:
            out.append(char)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def packed_entries(entries):
    """A catalogue as the program keeps it: every English text and its translation, sorted by the
    English bytewise, each ended by a zero byte, compressed by zlib. The program unpacks only the
    catalogue of the language it speaks, so the browser's download carries the others small."""
    data = b"".join(english.encode("utf-8") + b"\0" + entries[english].encode("utf-8") + b"\0"
                    for english in sorted(entries, key=lambda k: k.encode("utf-8")))
    return data, zlib.compress(data, 9)


def write_cpp(path, catalogues):
    lines = ["// Made by tools/lang/make_catalogues.py from po/; do not edit.",
             '#include "platform/core/catalogues.h"', "", "namespace {"]
    sizes = {}
    for code, entries in catalogues:
        data, packed = packed_entries(entries)
        sizes[code] = (len(packed), len(data), len(entries))
        lines.append("const unsigned char k_%s[] =" % code)
        for start in range(0, len(packed), 60):
            lines.append("    %s" % c_literal(packed[start:start + 60]))
        lines[-1] += ";"
    lines.append("}  // namespace")
    lines.append("")
    lines.append("const Catalogue kCatalogues[] = {")
    for code, _ in catalogues:
        lines.append('    {"%s", k_%s, %d, %d, %d},' % ((code, code) + sizes[code]))
    lines.append("};")
    lines.append("const size_t kCatalogueCount = %d;" % len(catalogues))
    write_if_changed(path, "\n".join(lines) + "\n")


def template_sources(pot_path):
    """{english: [the files it comes from]} of the template's "#:" lines."""
    sources = {}
    with open(pot_path, encoding="utf-8") as pot:
        for block in pot.read().split("\n\n"):
            refs = []
            msgid = None
            for line in block.splitlines():
                if line.startswith("#: "):
                    refs.extend(ref.rsplit(":", 1)[0] if ref[-1].isdigit() else ref
                                for ref in line[3:].split())
                elif line.startswith("msgid "):
                    msgid = json_string(line[6:])
                elif msgid is not None and line.startswith('"'):
                    msgid += json_string(line)
                elif line.startswith("msgstr"):
                    break
            if msgid:
                sources[msgid] = refs
    return sources


def json_string(quoted):
    import json
    return json.loads(quoted)


def write_js(path, catalogues, english_texts):
    import json
    table = {}
    for code, entries in catalogues:
        table[code.replace("_", "-")] = {e: entries[e] for e in english_texts if e in entries}
    body = json.dumps(table, ensure_ascii=False, sort_keys=True, indent=1)
    write_if_changed(path, "// Made by tools/lang/make_catalogues.py from po/; do not edit.\n"
                     "export const TRANSLATIONS = " + body + ";\n")


def page_text_faults(code, entries, english_texts):
    """The page's translations that lose what the page fills in or shows bold: each {name} of
    the English text once, and as many ** as it has."""
    faults = []
    for english in english_texts:
        text = entries.get(english)
        if text is None:
            continue
        if sorted(re.findall(r"\{\w+\}", text)) != sorted(re.findall(r"\{\w+\}", english)):
            faults.append("%s: %r does not keep the {names} of %r" % (code, text, english))
        if text.count("**") != english.count("**"):
            faults.append("%s: %r does not keep the ** of %r" % (code, text, english))
    return faults


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    cpp_out, js_out, pot_path = argv[1:4]
    sources = template_sources(pot_path)
    # The program carries the texts of its own code, the page those of its script.
    program = {e for e, refs in sources.items() if any(r.endswith((".cpp", ".h")) for r in refs)}
    page = sorted(e for e, refs in sources.items() if any(r.endswith(".js") for r in refs))
    catalogues = []
    for po_path in sorted(argv[4:]):
        code = os.path.splitext(os.path.basename(po_path))[0]
        catalogues.append((code, read_catalogue(po_path)))
    write_cpp(cpp_out, [(c, {e: t for e, t in entries.items() if e in program})
                        for c, entries in catalogues])
    faults = [f for code, entries in catalogues for f in page_text_faults(code, entries, page)]
    if faults:
        sys.exit("make_catalogues: " + "\n".join(faults))
    write_js(js_out, catalogues, page)


if __name__ == "__main__":
    main(sys.argv)
