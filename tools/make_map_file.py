#!/usr/bin/env python3
"""Writes the map file of France shipped in resources/cartes/.

A map file is little-endian with no gaps: the version "4.4" in 5 bytes, the
map name in 30, then 150 department entries of 44 bytes: the name in 30
bytes (Windows-1252, padded with blanks), the label's left and top in twips
(two 32-bit floats), its back style (16-bit) and its colour (32-bit). The
file is 6,635 bytes.

Department n of the map is the department whose number n cities and records
carry: metropolitan departments in code order (Corsica's 2A and 2B after 19),
then the overseas departments. The labels sit on a plain grid over the
picture box until the map is laid out in the map window.

Usage: tools/make_map_file.py [output path]
"""
import struct
import sys
from pathlib import Path

DEPARTEMENTS = [
    "Ain", "Aisne", "Allier", "Alpes-de-Haute-Provence", "Hautes-Alpes", "Alpes-Maritimes", "Ardèche",
    "Ardennes", "Ariège", "Aube", "Aude", "Aveyron", "Bouches-du-Rhône", "Calvados", "Cantal", "Charente",
    "Charente-Maritime", "Cher", "Corrèze", "Corse-du-Sud", "Haute-Corse", "Côte-d'Or", "Côtes-d'Armor",
    "Creuse", "Dordogne", "Doubs", "Drôme", "Eure", "Eure-et-Loir", "Finistère", "Gard", "Haute-Garonne",
    "Gers", "Gironde", "Hérault", "Ille-et-Vilaine", "Indre", "Indre-et-Loire", "Isère", "Jura", "Landes",
    "Loir-et-Cher", "Loire", "Haute-Loire", "Loire-Atlantique", "Loiret", "Lot", "Lot-et-Garonne", "Lozère",
    "Maine-et-Loire", "Manche", "Marne", "Haute-Marne", "Mayenne", "Meurthe-et-Moselle", "Meuse", "Morbihan",
    "Moselle", "Nièvre", "Nord", "Oise", "Orne", "Pas-de-Calais", "Puy-de-Dôme", "Pyrénées-Atlantiques",
    "Hautes-Pyrénées", "Pyrénées-Orientales", "Bas-Rhin", "Haut-Rhin", "Rhône", "Haute-Saône",
    "Saône-et-Loire", "Sarthe", "Savoie", "Haute-Savoie", "Paris", "Seine-Maritime", "Seine-et-Marne",
    "Yvelines", "Deux-Sèvres", "Somme", "Tarn", "Tarn-et-Garonne", "Var", "Vaucluse", "Vendée", "Vienne",
    "Haute-Vienne", "Vosges", "Yonne", "Territoire de Belfort", "Essonne", "Hauts-de-Seine",
    "Seine-Saint-Denis", "Val-de-Marne", "Val-d'Oise",
    "Guadeloupe", "Martinique", "Guyane", "La Réunion", "Mayotte",
]

NB_ENTREES = 150
SYSTEM_WINDOW_COLOUR = 0x80000005 - (1 << 32)  # the editor's default label colour, as a signed Long
# The picture box of the map window, in twips.
BOX_LEFT, BOX_TOP, BOX_WIDTH, BOX_HEIGHT = 120, 240, 10068, 9195


def fixed(text, n):
    data = text.encode("cp1252")[:n]
    return data + b" " * (n - len(data))


def map_file(name, departments):
    assert len(departments) <= NB_ENTREES
    out = bytearray(fixed("4.4", 5) + fixed(name, 30))
    columns = 8
    rows = (len(departments) + columns - 1) // columns
    for n in range(NB_ENTREES):
        if n < len(departments):
            left = BOX_LEFT + 200 + (n % columns) * (BOX_WIDTH - 400) / columns
            top = BOX_TOP + 200 + (n // columns) * (BOX_HEIGHT - 400) / rows
            out += fixed(departments[n], 30) + struct.pack("<ffhi", left, top, 1, SYSTEM_WINDOW_COLOUR)
        else:
            out += fixed("", 30) + struct.pack("<ffhi", 0.0, 0.0, 0, 0)
    assert len(out) == 5 + 30 + NB_ENTREES * 44 == 6635
    return bytes(out)


def main():
    assert len(DEPARTEMENTS) == 101
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "resources" / "cartes" / "france.dat"
    target.write_bytes(map_file("France", DEPARTEMENTS))


if __name__ == "__main__":
    main()
