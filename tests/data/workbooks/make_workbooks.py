#!/usr/bin/env python3
"""Makes the workbook fixtures with LibreOffice, the way a user's spreadsheet program saves them.

    python3 make_workbooks.py        (needs soffice: Debian's libreoffice-calc-nogui)

The sheets are written as a flat OpenDocument spreadsheet (typed cells: dates, numbers,
texts, a two-line text), then LibreOffice saves them as .xlsx and .xls. The second pair keeps
its dates in the 1904 date system. The tests read the files this script leaves here.
"""
import os
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))

FILL_HEAD = ["Date", "Compteur", "Prix du Litre", "Nombre de Litres", "Montant du plein",
             "Plein du réservoir", "Consommation (Litre/100 kms)", "Kms Parcourus", "Commentaires"]
MAINT_HEAD = ["Date", "Compteur", "Maintenance", "Montant", "Commentaires"]

# (date, odometer, price, volume, amount, full, consumption, distance, comment)
KANGOO_FILLS = [
    ("2025-03-02", 12000, 1.859, 40.5, 75.29, "Oui", "Premier plein", "", "Autoroute A6"),
    ("2025-03-20", 12450, 1.799, 20, 35.98, "Non", "Plein incomplet (   20,00 Litres)", "", ""),
    ("2025-04-01", 12800, 1.829, 25.2, 46.09, "Oui", "    5,65", "800", "Station Total\nPression pneus"),
    ("2025-04-15", "douze mille", 1.8, 30, 54, "Oui", "", "", "compteur illisible"),
    ("2025-05-01", 13500, 1.779, 38, 67.6, "Oui", "    5,43", "700", ""),
    None,  # an empty row ends the sheet
    ("2025-06-01", 14000, 1.7, 10, 17, "Oui", "", "", "after the end"),
]
KANGOO_MAINT = [
    ("2025-03-10", 12100, "Vidange (Filtres : Huile, Air)", 89.9, "Garage Martin"),
    ("2025-04-05", 12900, "Dépense : Péage", 12.4, ""),
    ("2025-04-20", 13100, "", 45, "Essuie-glaces"),
]
VAN_FILLS = [("2024-07-01", 500, 1.9, 50, 95, "Yes", "First fill-up", "", "")]


def cell(value):
    if value is None or value == "":
        return "<table:table-cell/>"
    if isinstance(value, (int, float)):
        return f'<table:table-cell office:value-type="float" office:value="{value}"/>'
    if isinstance(value, tuple):  # a date
        return (f'<table:table-cell table:style-name="ce1" office:value-type="date" '
                f'office:date-value="{value[0]}"/>')
    paragraphs = "".join(f"<text:p>{escape(line)}</text:p>" for line in value.split("\n"))
    return f'<table:table-cell office:value-type="string">{paragraphs}</table:table-cell>'


def table(name, head, rows):
    out = [f'<table:table table:name="{escape(name)}">']
    out.append("<table:table-row>" + "".join(cell(h) for h in head) + "</table:table-row>")
    for row in rows:
        if row is None:
            out.append("<table:table-row><table:table-cell/></table:table-row>")
            continue
        values = [(row[0],)] + list(row[1:])
        out.append("<table:table-row>" + "".join(cell(v) for v in values) + "</table:table-row>")
    out.append("</table:table>")
    return "\n".join(out)


def document(null_date):
    settings = ""
    if null_date:
        settings = (f'<table:calculation-settings><table:null-date table:date-value="{null_date}"/>'
                    "</table:calculation-settings>")
    tables = "\n".join([
        table("Kangoo_Pleins", FILL_HEAD, KANGOO_FILLS),
        table("Kangoo_Entretiens", MAINT_HEAD, KANGOO_MAINT),
        '<table:table table:name="Notes"><table:table-row>'
        + cell("Carnet tenu à la main") + "</table:table-row></table:table>",
        table("Van_Fill-up", FILL_HEAD, VAN_FILLS),
    ])
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:date-style style:name="N1"><number:day number:style="long"/><number:text>/</number:text>
<number:month number:style="long"/><number:text>/</number:text><number:year number:style="long"/></number:date-style>
<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
</office:automatic-styles>
<office:body><office:spreadsheet>
{settings}
{tables}
</office:spreadsheet></office:body></office:document>
"""


def main():
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        sys.exit("soffice not found: install libreoffice-calc-nogui")
    with tempfile.TemporaryDirectory() as work:
        profile = "file://" + os.path.join(work, "profile")
        for base, null_date in (("libreoffice", None), ("libreoffice-1904", "1904-01-01")):
            source = os.path.join(work, base + ".fods")
            with open(source, "w", encoding="utf-8") as f:
                f.write(document(null_date))
            for kind in ("xlsx", "xls"):
                subprocess.run([soffice, "-env:UserInstallation=" + profile, "--headless",
                                "--convert-to", kind, "--outdir", HERE, source],
                               check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
